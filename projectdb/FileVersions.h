#pragma once
// File versions as archives carry them (major * 256 + minor of the file's own version); records
// read their optional fields by these.
#include <cstdint>

constexpr int32_t kFileVersion1_0 = 256;
constexpr int32_t kFileVersion1_1 = 257;
constexpr int32_t kFileVersion1_2 = 258;
constexpr int32_t kFileVersion2004 = 0x7D400;
constexpr int32_t kFileVersion2005 = 0x7D500;
constexpr int32_t kFileVersion2006 = 0x7D600;
// What every record writes.
constexpr int32_t kFileVersionCurrent = kFileVersion2006;
