// The character-entity pass: generated pages name their Windows-1252 characters by entity, so
// they show the same whatever character set the server announces.
#include "render/REValidator.h"

namespace {

// Entities of the bytes 128-255; null for the bytes Windows-1252 leaves undefined, which are
// dropped.
const char* const kEntities[128] = {
    "&euro;",   nullptr,    "&sbquo;",  "&fnof;",   "&bdquo;",  "&hellip;", "&dagger;", "&Dagger;",
    "&circ;",   "&permil;", "&Scaron;", "&lsaquo;", "&OElig;",  nullptr,    nullptr,    nullptr,
    nullptr,    "&lsquo;",  "&rsquo;",  "&ldquo;",  "&rdquo;",  "&bull;",   "&ndash;",  "&mdash;",
    "&tilde;",  "&trade;",  "&scaron;", "&rsaquo;", "&oelig;",  nullptr,    nullptr,    "&Yuml;",
    "&nbsp;",   "&iexcl;",  "&cent;",   "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",
    "&uml;",    "&copy;",   "&ordf;",   "&laquo;",  "&not;",    "&shy;",    "&reg;",    "&macr;",
    "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",  "&para;",   "&middot;",
    "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;", "&iquest;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",
    "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&divide;",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;",
};

}  // namespace

// Works in two passes. The first pass scans the whole text and records which high bytes occur raw
// and which are named by a decimal numeric reference. The second pass replaces each recorded form
// with the table's entity, or removes it when the table has none. Example: "&#233;" sets
// referenced[233], and the second pass replaces the exact text "&#233;" with kEntities[105].
void CREValidator::ReplaceCharacterEntities(CString& text)
{
    bool raw[256] = {};
    bool referenced[256] = {};
    // The reference into the buffer is read only during the scan, and the scan ends before the
    // first Replace changes the text.
    const std::string& bytes = text.str();
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 128) {
            raw[b] = true;
        } else if (b == '#') {
            // The number's low byte counts; a number below 128 (a colour, an anchor) marks nothing.
            unsigned value = 0;
            size_t j = i + 1;
            for (; j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9'; ++j)
                value = (value * 10 + static_cast<unsigned>(bytes[j] - '0')) & 0xFF;
            // j > i + 1 requires at least one digit, so a '#' followed by a letter, as in a hex
            // reference, marks nothing.
            if (j > i + 1 && value >= 128)
                referenced[value] = true;
        }
    }
    // Entity texts are plain ASCII, so no replacement can bring back a byte that a later step of
    // this loop would have to handle.
    for (int c = 128; c < 256; ++c) {
        const char* entity = kEntities[c - 128] ? kEntities[c - 128] : "";
        if (raw[c])
            text.Replace(CString(static_cast<char>(c)), CString(entity));
        // Only the exact decimal form "&#N;" is replaced; a reference written with leading zeros
        // sets the flag but matches no text.
        if (referenced[c])
            text.Replace(CString::Formatted("&#%d;", c), CString(entity));
    }
}
