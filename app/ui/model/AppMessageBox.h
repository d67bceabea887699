#pragma once
// The application's message-box hook: every message box of the program is asked for here, with a
// text (or a string-table id) and the message-box type flags, and the answer (IDOK, IDCANCEL,
// IDYES, IDNO) is returned. The window kit installs the program's own box; without one the text
// goes to standard error and the answer is the one Escape would give (or "No" for a yes/no
// question), so that nothing is taken for confirmed without a user.
#include <functional>

#include "platform/CString.h"

using AppMessageBoxHandler = std::function<int(const CString& text, unsigned type)>;

// Returns the handler it replaces.
AppMessageBoxHandler SetAppMessageBoxHandler(AppMessageBoxHandler handler);

int AppMessageBox(const CString& text, unsigned type);
// The text of a string-table entry.
int AppMessageBox(unsigned stringId, unsigned type);
