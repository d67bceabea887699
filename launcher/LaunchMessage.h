#pragma once
// The launcher's one message box. The launcher has no window toolkit: the text goes to standard
// error and, on a desktop, to an error dialog of zenity when that is installed.
#include <functional>

#include "platform/CString.h"

// `text` is in the program's code page. Returns when the dialog (if any) has been closed.
void ShowLaunchError(const CString& text);
// Null restores the real message (tests record the text instead).
void SetLaunchErrorForTesting(std::function<void(const CString&)> show);
