#pragma once
// Copies of whole files that appear only complete: the bytes go through SafeFileWriter, so a
// crash or a full disk part way leaves the target as it was (or absent), never cut off.
#include "platform/CString.h"

// Copies `from` over `to`, replacing a file there. False, and `to` unchanged, when the source is
// not a readable file or the copy cannot be written.
bool CopyFileSafely(const CString& from, const CString& to);
