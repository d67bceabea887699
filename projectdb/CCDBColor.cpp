/*
 * Reads and writes colour records, compares colours and converts between RGBA and "#RRGGBB" text.
 * A record holds the kind and the reference, then the four channel bytes, each widened to int32.
 * The hex helpers carry only red, green and blue, and alpha marks whether a colour is present.
 */
#include "projectdb/CCDBColor.h"

#include "persist/CPSArchive.h"

PS_IMPLEMENT_PERSISTENT(CCDBColor)

void SerializeRGBA(CPSArchive& ar, CIColorRGBA& rgba) {
    if (ar.IsLoading()) {
        int32_t r = 0, g = 0, b = 0, a = 0;
        ar >> r >> g >> b >> a;
        // Casting to uint8_t wraps values outside 0..255 modulo 256, so a stored 300 loads as 44.
        rgba = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
    } else {
        ar << int32_t{rgba.r} << int32_t{rgba.g} << int32_t{rgba.b} << int32_t{rgba.a};
    }
}

void CCDBColor::Serialize(CPSArchive& ar) {
    if (ar.IsLoading())
        ar >> m_kind >> m_ref;
    else
        ar << m_kind << m_ref;
    // The bytes are written for every kind, so a site or document colour keeps its RGBA across a
    // save and load.
    SerializeRGBA(ar, m_rgba);
}

bool operator==(const CCDBColor& a, const CCDBColor& b) {
    if (a.m_kind != b.m_kind) return false;
    switch (a.m_kind) {
        case CCDBColor::kNone:
            return true;
        case CCDBColor::kFixed:
            // Alpha is not compared, so {10,20,30,0} equals {10,20,30,255}.
            return a.m_rgba.r == b.m_rgba.r && a.m_rgba.g == b.m_rgba.g && a.m_rgba.b == b.m_rgba.b;
        case CCDBColor::kSiteColor:
        case CCDBColor::kDocPrimary:
        case CCDBColor::kDocSecondary:
            return a.m_ref.CompareNoCase(b.m_ref) == 0;
        default:
            // An unknown kind equals nothing, not even a colour of the same kind.
            return false;
    }
}

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    // A character that is not a hex digit counts as 0.
    return 0;
}

uint8_t HexByte(const CString& text, int first) {
    // For "#1A…" this gives 1*16 + 10 = 26.
    return static_cast<uint8_t>(HexDigit(text[first]) * 16 + HexDigit(text[first + 1]));
}

}  // namespace

CIColorRGBA ParseHexColor(const CString& text) {
    // Checking for exactly seven characters also makes sure that indexes 1 through 6 exist.
    if (text.GetLength() != 7) return {255, 255, 255, 0};
    return {HexByte(text, 1), HexByte(text, 3), HexByte(text, 5), 255};
}

CString FormatHexColor(const CIColorRGBA& rgba) {
    // Alpha 0 gives the empty text, so any rejected input to ParseHexColor formats back as empty.
    if (rgba.a == 0) return CString();
    return CString::Formatted("#%02X%02X%02X", rgba.r, rgba.g, rgba.b);
}
