#pragma once
// The size and modification time of a local file, as the upload compares them.
#include <cstdint>

#include "platform/CString.h"
#include "platform/CTime.h"

// False when `path` names no regular file whose status can be read.
bool ReadLocalFileStatus(const CString& path, int64_t& size, CTime& modified);
