#pragma once
// The program's code page, Windows-1252: its fixed case table and the conversions to and from
// UTF-8 used at the edges (controls, file-system paths, UTF-8 network replies).
#include <string>
#include <string_view>

#include "platform/CString.h"

namespace cp1252 {

char ToUpper(char ch);
char ToLower(char ch);
bool IsAlpha(char ch);   // ASCII letters and the letters of the case table
bool IsDigit(char ch);   // 0-9 only
bool IsSpace(char ch);   // blank, \t \n \v \f \r

// Every byte maps; the five unassigned bytes (0x81 0x8D 0x8F 0x90 0x9D) map to the control
// characters of the same value, as Windows does, so the conversion round-trips.
std::string ToUtf8(std::string_view text);
// Characters without a Windows-1252 byte, and malformed UTF-8, become '?'.
CString FromUtf8(std::string_view utf8);

}  // namespace cp1252
