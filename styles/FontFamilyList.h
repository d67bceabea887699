#pragma once
// A CSS font-family list as the font selection dialog edits it: font names in order and one
// generic family that browsers fall back to.
#include <vector>

#include "platform/CString.h"

// 1 sans-serif, 2 serif, 3 monospace, 4 cursive, 5 fantasy; 0 for any other text (exact on the
// lower-case text).
int GetGenericFamily(const CString& name);
// The keyword of a code 1-5; empty for 0 and unknown codes.
CString GetGenericFamilyKeyword(int code);

struct FontFamilyList {
    std::vector<CString> fonts;  // trimmed, quotes removed; empty names between commas stay
    int generic = 0;             // the first generic family of the text; later ones are dropped
};

FontFamilyList ParseFontFamilyList(const CString& text);
// Names with a blank in quotes, generic keywords among the names skipped, commas without blanks,
// the generic family last. Names lose the characters that could end the CSS they go into.
CString JoinFontFamilyList(const std::vector<CString>& fonts, int generic);
// A typed font name: trimmed, without < > " ; { } (they would break out of the style sheet).
CString CleanFontName(const CString& name);
