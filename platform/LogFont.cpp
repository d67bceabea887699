/*
 * Zero-fills the whole field before copying, so memcmp equality sees no stale bytes after a
 * shorter name.
 */
#include "platform/LogFont.h"

#include <algorithm>

void LOGFONT::SetFaceName(const CString& name) {
    std::memset(lfFaceName, 0, sizeof lfFaceName);
    size_t length = std::min(static_cast<size_t>(name.GetLength()), sizeof lfFaceName - 1);
    std::memcpy(lfFaceName, name.c_str(), length);
}
