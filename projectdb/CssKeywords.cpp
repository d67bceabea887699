/*
 * Maps the integer codes stored in styles to CSS keyword text and back through fixed tables
 * indexed by code. Format gives the entry for a code, or an empty string when the code lies
 * outside the table. Parse scans codes upward and returns the first whose keyword occurs anywhere
 * in the text, so a substring is enough and earlier entries win. When nothing matches, Parse gives
 * 0. Text transform, attachment and cursor can only be formatted.
 */
#include "projectdb/CssKeywords.h"

#include <array>
#include <span>

namespace {

// Keywords indexed by code; an empty entry is a code without a keyword.
using Table = std::span<const char* const>;

// Indexed like CCDBStyleSize::Unit: code 2 (kPt) gives "pt", and code 8 gives "%".
constexpr std::array<const char*, 9> kUnits = {"", "px", "pt", "mm", "cm", "in", "em", "ex", "%"};
constexpr std::array<const char*, 5> kTextTransform = {"", "capitalize", "lowercase", "uppercase", "none"};
constexpr std::array<const char*, 5> kTextAlign = {"", "left", "center", "right", "justify"};
constexpr std::array<const char*, 5> kVerticalAlign = {"", "text-top", "middle", "text-bottom", "baseline"};
constexpr std::array<const char*, 4> kPositionX = {"", "left", "center", "right"};
constexpr std::array<const char*, 4> kPositionY = {"", "top", "center", "bottom"};
constexpr std::array<const char*, 5> kRepeat = {"", "no-repeat", "repeat-x", "repeat-y", "repeat"};
constexpr std::array<const char*, 3> kAttachment = {"", "fixed", "scroll"};
// Code 0 is "none" here, not empty, so Format(0) gives "none", and a text of "none" parses to 0 as
// unmatched text does. The style default of 1 gives "solid".
constexpr std::array<const char*, 9> kBorderStyle = {"none", "solid", "dashed", "dotted", "double", "groove", "ridge", "inset", "outset"};
constexpr std::array<const char*, 16> kCursor = {"",         "auto",      "crosshair", "help",      "move",     "pointer",
                                                 "text",     "wait",      "n-resize",  "ne-resize", "e-resize", "se-resize",
                                                 "s-resize", "sw-resize", "w-resize",  "nw-resize"};

CString Format(Table table, int32_t code) {
    // A negative or too large code gives an empty string, the same as a code without a keyword.
    if (code < 0 || static_cast<size_t>(code) >= table.size()) return CString();
    return CString(table[static_cast<size_t>(code)]);
}

int32_t Parse(Table table, const CString& text) {
    for (size_t code = 0; code < table.size(); ++code)
        if (*table[code] && text.Find(table[code]) >= 0) return static_cast<int32_t>(code);
    // 0 is also the code of an empty entry, or of "none" for border styles.
    return 0;
}

}  // namespace

CString FormatCssUnit(int32_t code) { return Format(kUnits, code); }
int32_t ParseCssUnit(const CString& text) { return Parse(kUnits, text); }

CString FormatTextTransform(int32_t code) { return Format(kTextTransform, code); }
CString FormatTextAlign(int32_t code) { return Format(kTextAlign, code); }
CString FormatVerticalAlign(int32_t code) { return Format(kVerticalAlign, code); }
CString FormatBackgroundPositionX(int32_t code) { return Format(kPositionX, code); }
CString FormatBackgroundPositionY(int32_t code) { return Format(kPositionY, code); }
CString FormatBackgroundRepeat(int32_t code) { return Format(kRepeat, code); }
CString FormatBackgroundAttachment(int32_t code) { return Format(kAttachment, code); }
CString FormatBorderStyle(int32_t code) { return Format(kBorderStyle, code); }
CString FormatCursor(int32_t code) { return Format(kCursor, code); }

int32_t ParseTextAlign(const CString& text) { return Parse(kTextAlign, text); }
int32_t ParseVerticalAlign(const CString& text) { return Parse(kVerticalAlign, text); }
int32_t ParseBackgroundPositionX(const CString& text) { return Parse(kPositionX, text); }
int32_t ParseBackgroundPositionY(const CString& text) { return Parse(kPositionY, text); }
int32_t ParseBackgroundRepeat(const CString& text) { return Parse(kRepeat, text); }
int32_t ParseBorderStyle(const CString& text) { return Parse(kBorderStyle, text); }
