/*
 * Implements the Windows-1252 helpers: a case table built at compile time, a 32-entry map from
 * bytes 0x80-0x9F to Unicode, and UTF-8 encoding and decoding around them. ToUtf8 maps each byte
 * to a code point and encodes it. FromUtf8 and FromUtf8WithReferences share ConvertFromUtf8, which
 * decodes and checks each sequence and maps the code point back to a byte through ByteOf. Bytes
 * outside 0x80-0x9F equal their code points, so only that range needs a table.
 */
#include "platform/Cp1252.h"

#include <array>
#include <string>
#include <cstdint>

namespace cp1252 {
namespace {

// The case pairs within 0x80-0x9F; unlike the 0xC0-0xDE block, they are not 32 apart.
constexpr uint8_t kScaronUpper = 0x8A, kScaronLower = 0x9A;
constexpr uint8_t kOeUpper = 0x8C, kOeLower = 0x9C;
constexpr uint8_t kZcaronUpper = 0x8E, kZcaronLower = 0x9E;
constexpr uint8_t kYdiaeresisUpper = 0x9F, kYdiaeresisLower = 0xFF;

struct CaseTables {
    std::array<uint8_t, 256> upper{};
    std::array<uint8_t, 256> lower{};
    // Every byte starts as its own case, then pair() links each upper/lower pair in both tables.
    // The constructor is constexpr, so kCase is filled at compile time.
    constexpr CaseTables() {
        for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<uint8_t>(i);
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<uint8_t>(up);
            lower[up] = static_cast<uint8_t>(low);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        // 0xC0-0xDE pair with 0xE0-0xFE by adding 32, skipping the sign at 0xD7.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);  // 0xD7/0xF7 are the multiplication and division signs
        pair(kScaronUpper, kScaronLower);
        pair(kOeUpper, kOeLower);
        pair(kZcaronUpper, kZcaronLower);
        pair(kYdiaeresisUpper, kYdiaeresisLower);
    }
};
constexpr CaseTables kCase;

// Unicode code points of 0x80-0x9F; the unassigned bytes keep their own value.
constexpr std::array<uint16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0xA0-0xFF equal their Unicode code points, so only 0x80-0x9F go through the table.
uint32_t CodePointOf(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte; }

// The reverse of CodePointOf, searching the 32 entries in order; -1 means there is no byte, for
// example for U+0100. U+0081 maps back to 0x81 because kHigh keeps it in its own place. U+0080
// finds no entry, because that slot holds another character.
int ByteOf(uint32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == codePoint) return 0x80 + i;
    return -1;
}

}  // namespace

// Encodes by range: below 0x80 one byte, below 0x800 two, below 0x10000 three, else four. For
// example, U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate is no character
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char ToUpper(char ch) { return static_cast<char>(kCase.upper[static_cast<uint8_t>(ch)]); }
char ToLower(char ch) { return static_cast<char>(kCase.lower[static_cast<uint8_t>(ch)]); }

bool IsAlpha(char ch) {
    uint8_t b = static_cast<uint8_t>(ch);
    return kCase.upper[b] != b || kCase.lower[b] != b || b == 0xDF;  // ß has no upper-case form
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

std::string ToUtf8(std::string_view text) {
    std::string out;
    // Each input byte becomes one to three output bytes; the reserve covers only pure ASCII.
    out.reserve(text.size());
    for (char ch : text) AppendUtf8(out, CodePointOf(static_cast<uint8_t>(ch)));
    return out;
}

namespace {

CString ConvertFromUtf8(std::string_view utf8, bool references) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        uint8_t lead = static_cast<uint8_t>(utf8[i]);
        // extra is the number of continuation bytes, read from the lead byte's high bits. A stray
        // continuation byte (10xxxxxx) or a lead of 0xF8 or above gives -1.
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // Also rejects a sequence cut off by the end of the input.
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes.
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            uint8_t next = static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Rejects overlong forms, values above U+10FFFF and encoded surrogates. For example, C0 80
        // decodes to 0, which is below the two-byte minimum of 0x80.
        static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += '?';
            ++i;  // resynchronise on the next byte
            continue;
        }
        // A code point with a byte becomes that byte; otherwise it becomes a reference such as
        // "&#256;", or '?'.
        int byte = ByteOf(cp);
        if (byte >= 0)
            out += static_cast<char>(byte);
        else if (references)
            out += "&#" + std::to_string(cp) + ";";
        else
            out += '?';
        // Only a valid sequence is consumed whole; the rejected cases above advance by one byte.
        i += static_cast<size_t>(extra) + 1;
    }
    return CString(std::move(out));
}

}  // namespace

CString FromUtf8(std::string_view utf8) { return ConvertFromUtf8(utf8, false); }

CString FromUtf8WithReferences(std::string_view utf8) { return ConvertFromUtf8(utf8, true); }

}  // namespace cp1252
