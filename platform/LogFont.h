#pragma once
// The Windows font record as project files store it: 60 bytes, five int32 then eight bytes and
// a 32-byte face name (8-bit, zero-terminated when shorter).
#include <cstdint>
#include <cstring>

#include "platform/CString.h"

#pragma pack(push, 1)
struct LOGFONT {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};

    CString GetFaceName() const { return CString(lfFaceName, static_cast<int>(strnlen(lfFaceName, sizeof lfFaceName))); }
    // Cut to 31 bytes so the name stays zero-terminated.
    void SetFaceName(const CString& name);
    friend bool operator==(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};
#pragma pack(pop)
static_assert(sizeof(LOGFONT) == 60, "LOGFONT is stored as 60 bytes");

constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;
