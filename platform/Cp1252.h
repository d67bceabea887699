#pragma once
// The program's code page, Windows-1252: its fixed case table and the conversions to and from
// UTF-8 used at the edges (controls, file-system paths, UTF-8 network replies).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/CString.h"

namespace cp1252 {

char ToUpper(char ch);
char ToLower(char ch);
bool IsAlpha(char ch);   // ASCII letters and the letters of the case table
bool IsDigit(char ch);   // 0-9 only
bool IsSpace(char ch);   // blank, \t \n \v \f \r

// The UTF-8 bytes of one code point (at most U+10FFFF); a surrogate becomes U+FFFD.
void AppendUtf8(std::string& out, uint32_t codePoint);
// Every byte maps; the five unassigned bytes (0x81 0x8D 0x8F 0x90 0x9D) map to the control
// characters of the same value, as Windows does, so the conversion round-trips.
std::string ToUtf8(std::string_view text);
// Characters without a Windows-1252 byte, and malformed UTF-8, become '?'.
CString FromUtf8(std::string_view utf8);
// The same, but a character without a Windows-1252 byte becomes its decimal numeric character
// reference ("&#8364;" would be the euro sign if it had none), as markup keeps it.
CString FromUtf8WithReferences(std::string_view utf8);

}  // namespace cp1252
