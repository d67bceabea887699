/*
 * Converts between a CSS font-family string and a list of names plus a generic-family code, with
 * one keyword table serving both directions. Parsing and joining both test names with
 * GetGenericFamily, so a generic keyword never ends up among the names. The joined string also
 * passes each name through CleanFontName.
 */
#include "styles/FontFamilyList.h"

#include "platform/SplitString.h"

namespace {

const char* const kGenericKeywords[] = {"sans-serif", "serif", "monospace", "cursive", "fantasy"};

}  // namespace

int GetGenericFamily(const CString& name) {
    CString lower = name;
    lower.MakeLower();
    // Each code is its table position plus one, so the table's order fixes codes 1 to 5.
    for (int code = 1; code <= 5; ++code)
        if (lower == kGenericKeywords[code - 1]) return code;
    return 0;
}

CString GetGenericFamilyKeyword(int code) {
    return code >= 1 && code <= 5 ? CString(kGenericKeywords[code - 1]) : CString();
}

FontFamilyList ParseFontFamilyList(const CString& text) {
    CString unquoted = text;
    // Quotes go before splitting, so a quoted name holding a comma becomes two names: "\"A, B\""
    // gives "A" and "B".
    unquoted.Remove('"');
    std::vector<CString> pieces;
    SplitString(pieces, unquoted, ",");
    FontFamilyList list;
    bool genericSeen = false;
    for (CString piece : pieces) {
        piece.Trim();
        const int code = GetGenericFamily(piece);
        // "Arial, serif, monospace" gives fonts [Arial] and generic 2; monospace is dropped.
        if (code == 0) {
            list.fonts.push_back(piece);
        } else if (!genericSeen) {
            list.generic = code;
            genericSeen = true;
        }
    }
    return list;
}

CString CleanFontName(const CString& name) {
    CString clean;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char ch = name[i];
        if (ch != '<' && ch != '>' && ch != '"' && ch != ';' && ch != '{' && ch != '}') clean += ch;
    }
    return clean.Trim();
}

CString JoinFontFamilyList(const std::vector<CString>& fonts, int generic) {
    CString list;
    for (const CString& font : fonts) {
        CString name = CleanFontName(font);
        // The name is cleaned before the generic test, so a keyword hidden by removed characters
        // is still skipped.
        if (GetGenericFamily(name) != 0) continue;
        if (name.Find(' ') >= 0) name = "\"" + name + "\"";
        if (!list.IsEmpty()) list += ",";
        list += name;
    }
    const CString keyword = GetGenericFamilyKeyword(generic);
    if (!keyword.IsEmpty()) {
        if (!list.IsEmpty()) list += ",";
        list += keyword;
    }
    return list;
}
