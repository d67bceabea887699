#pragma once
// Hands a file or address to the desktop's opener (xdg-open), without a shell in between.
#include <functional>

#include "platform/CString.h"

namespace shell_open {

// Starts the opener and returns at once; false when it could not be started.
bool OpenWithDesktop(const CString& pathOrUrl);
// Null restores the desktop opener (tests use a recorder instead of starting a browser).
void SetOpenerForTesting(std::function<bool(const CString&)> opener);

}  // namespace shell_open
