#pragma once
// Small text helpers used across the program: object ids, file and folder names made from
// titles, Roman item numbers, and the two escaping schemes (addresses written into pages, and
// the values kept in element name attributes). No state, no errors reported.
#include "platform/CString.h"

// "{XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX}" (third group in lower case), or empty when the
// system cannot make a GUID.
CString NewGuidString();

// Keeps digits, ASCII letters, '_' and the bytes of `extra`; the Swedish letters are spelt out in
// ASCII unless `extra` allows them; DEL (0x7F) is kept; white space is trimmed at both ends.
CString MakeSafeFileName(const CString& text, const CString& extra);
// As MakeSafeFileName with no extra characters, then an "a" in front unless the result is empty
// or starts with an ASCII letter.
CString MakeSafeFolderName(const CString& text);

// Greedy Roman numeral without an upper limit; empty for numbers below 1.
CString FormatRomanNumeral(int number, bool upper);

// Every byte other than a digit, an ASCII letter or one of the scheme's kept characters becomes
// "%XX" (upper-case hex). Unescaping decodes, in one left-to-right pass, exactly the escapes that
// escaping can produce (upper-case hex of a byte 1-255 that is escaped) and copies everything
// else as it stands, so unescape(escape(x)) == x for any text without NUL bytes.
CString UrlEscape(const CString& text);
CString UrlUnescape(const CString& text);
// Name-attribute values: ':' ';' '%' '.' '/' '=' '"' are among the escaped bytes, which keeps the
// values free of the attribute's separators.
CString EscapeName(const CString& text);
CString UnescapeName(const CString& text);
