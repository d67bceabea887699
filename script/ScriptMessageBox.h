#pragma once
// How the engine shows a failed run's error to the user. The application installs a routine that
// opens its message box (OK button only, modal); tests install a recorder.
#include <functional>

#include "platform/CString.h"

using ScriptMessageBoxHook = std::function<void(const CString& text)>;

// Returns the routine it replaces.
ScriptMessageBoxHook SetScriptMessageBoxHook(ScriptMessageBoxHook hook);
// Without a routine the text goes to standard error, so that no error passes unseen.
void ShowScriptMessageBox(const CString& text);
