#pragma once
// Formatting and parsing of numbers in the "C" locale, whatever locale the toolkit has set.
#include <cstdarg>
#include <string>

namespace clocale_fmt {

std::string VFormat(const char* format, va_list args);
// strtod/strtol in the "C" locale; `end` receives the first byte not used (may be null).
double ParseDouble(const char* text, const char** end = nullptr);
long ParseLong(const char* text, const char** end = nullptr, int base = 10);

}  // namespace clocale_fmt
