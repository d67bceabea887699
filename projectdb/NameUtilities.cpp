/*
 * Builds ids and names from text, without state: GUID text from the platform's sixteen bytes, file
 * and folder names reduced by ReduceToSafeName, greedy Roman numerals, and two percent-escaping
 * schemes. Both schemes run through the same Escape and Unescape and differ only in the
 * punctuation they keep, so adding a character to a kept set changes both directions at once.
 */
#include "projectdb/NameUtilities.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Cp1252.h"

namespace {

constexpr std::string_view kSafeNameChars =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
constexpr std::string_view kUrlKeptChars = ";/?:@&=+$,#.-_!~*\"'()[]{}<>^";
constexpr std::string_view kNameKeptChars = " _#{}[]|-()";
constexpr char kHexUpper[] = "0123456789ABCDEF";

bool IsAsciiLetter(unsigned char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsAsciiDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
bool Contains(std::string_view set, char ch) { return set.find(ch) != std::string_view::npos; }

// Letters spelt out in ASCII for names, in this order: a, a, o, A, A, O.
struct Transliteration {
    char from;
    char to;
};
// Checked before the allowed set, so a listed byte survives as its ASCII letter even though the
// byte itself is not in kSafeNameChars.
constexpr Transliteration kTransliterations[] = {
    {'\xE5', 'a'}, {'\xE4', 'a'}, {'\xF6', 'o'}, {'\xC5', 'A'}, {'\xC4', 'A'}, {'\xD6', 'O'},
};

std::string ReduceToSafeName(std::string_view text, std::string_view extra) {
    std::string allowed(kSafeNameChars);
    allowed += extra;
    std::string result;
    result.reserve(text.size());
    for (char ch : text) {
        for (const Transliteration& t : kTransliterations) {
            // A byte that `extra` allows is kept as it is rather than spelt out.
            if (ch == t.from && !Contains(extra, ch)) {
                ch = t.to;
                break;
            }
        }
        // DEL stays as it always has; NUL goes even when `extra` holds one, since it would cut the
        // name short at the file system.
        if (ch == '\x7F' || (ch != '\0' && Contains(allowed, ch)))
            result += ch;
    }
    // Trimming runs after filtering, so it only matters when `extra` lets white space through;
    // e.g. " a b " with extra " " gives "a b".
    size_t first = 0;
    size_t last = result.size();
    while (first < last && cp1252::IsSpace(result[first]))
        ++first;
    while (last > first && cp1252::IsSpace(result[last - 1]))
        --last;
    return result.substr(first, last - first);
}

bool IsKept(unsigned char ch, std::string_view kept) {
    return IsAsciiDigit(ch) || IsAsciiLetter(ch) || Contains(kept, static_cast<char>(ch));
}

// Each byte that is not kept becomes three characters, high nibble then low; e.g. a space (0x20)
// gives "%20" in the URL scheme but stays as it is in the name scheme, whose kept set has one.
CString Escape(const CString& text, std::string_view kept) {
    std::string result;
    result.reserve(text.view().size());
    for (char ch : text.view()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsKept(byte, kept)) {
            result += ch;
        } else {
            result += '%';
            result += kHexUpper[byte >> 4];
            result += kHexUpper[byte & 0x0F];
        }
    }
    return CString(std::move(result));
}

// Only upper-case digits count, matching what Escape writes, so "%3a" is copied unchanged.
int UpperHexValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// One pass, so that a '%' produced by %25 never joins the following characters into a new escape
// (which would turn a stored "%253A" into ':' instead of "%3A").
CString Unescape(const CString& text, std::string_view kept) {
    const std::string_view in = text.view();
    std::string result;
    result.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // The test makes sure both hex digits exist; a '%' among the last two characters is copied
        // as is.
        if (in[i] == '%' && i + 2 < in.size()) {
            const int high = UpperHexValue(in[i + 1]);
            const int low = UpperHexValue(in[i + 2]);
            if (high >= 0 && low >= 0) {
                const auto byte = static_cast<unsigned char>(high * 16 + low);
                // A byte Escape would have kept, or NUL, is left as its three characters: "%41"
                // stays "%41" rather than becoming 'A', which keeps unescape(escape(x)) exact.
                if (byte != 0 && !IsKept(byte, kept)) {
                    result += static_cast<char>(byte);
                    i += 2;
                    continue;
                }
            }
        }
        result += in[i];
    }
    return CString(std::move(result));
}

}  // namespace

CString NewGuidString() {
    const GuidBytes g = platform_clock::NewGuid();
    bool allZero = true;
    for (uint8_t b : g)
        allZero = allZero && b == 0;
    if (allZero)
        return CString();
    // The first three fields are little-endian integers, as the GUID structure stores them.
    const unsigned long data1 = static_cast<unsigned long>(g[0]) | static_cast<unsigned long>(g[1]) << 8 |
                                static_cast<unsigned long>(g[2]) << 16 | static_cast<unsigned long>(g[3]) << 24;
    // As with data1, the two bytes swap: stored 34 12 gives 0x1234. Bytes 8 to 15 are printed in
    // stored order.
    const unsigned data2 = static_cast<unsigned>(g[4]) | static_cast<unsigned>(g[5]) << 8;
    const unsigned data3 = static_cast<unsigned>(g[6]) | static_cast<unsigned>(g[7]) << 8;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                  g[8], g[9], g[10], g[11], g[12], g[13], g[14], g[15]);
    return CString(buffer);
}

CString MakeSafeFileName(const CString& text, const CString& extra) {
    return CString(ReduceToSafeName(text.view(), extra.view()));
}

// E.g. "3 Dogs" loses its space to give "3Dogs", then becomes "a3Dogs"; "_x" becomes "a_x"; an
// empty result stays empty.
CString MakeSafeFolderName(const CString& text) {
    std::string name = ReduceToSafeName(text.view(), {});
    if (!name.empty() && !IsAsciiLetter(static_cast<unsigned char>(name[0])))
        name.insert(name.begin(), 'a');
    return CString(std::move(name));
}

CString FormatRomanNumeral(int number, bool upper) {
    struct Numeral {
        int value;
        const char* upper;
        const char* lower;
    };
    static constexpr Numeral kNumerals[] = {
        {1000, "M", "m"}, {900, "CM", "cm"}, {500, "D", "d"}, {400, "CD", "cd"}, {100, "C", "c"},
        {90, "XC", "xc"}, {50, "L", "l"},    {40, "XL", "xl"}, {10, "X", "x"},    {9, "IX", "ix"},
        {5, "V", "v"},    {4, "IV", "iv"},   {1, "I", "i"},
    };
    std::string result;
    // Largest value first, each taken as often as it fits: 1994 gives M (994 left), CM (94), XC
    // (4), IV, so "MCMXCIV"; 0 and negative numbers skip every loop.
    for (const Numeral& n : kNumerals) {
        while (number >= n.value) {
            result += upper ? n.upper : n.lower;
            number -= n.value;
        }
    }
    return CString(std::move(result));
}

CString UrlEscape(const CString& text) { return Escape(text, kUrlKeptChars); }
CString UrlUnescape(const CString& text) { return Unescape(text, kUrlKeptChars); }
CString EscapeName(const CString& text) { return Escape(text, kNameKeptChars); }
CString UnescapeName(const CString& text) { return Unescape(text, kNameKeptChars); }
