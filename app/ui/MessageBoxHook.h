#pragma once
// Routes every message box of the program (the application's hook and the script engine's error
// box) to the program's own box. The main program calls InstallMessageBoxHooks once at start-up.
#include "platform/CString.h"

// The program's box, modal and without a parent; the answer of the pressed button.
int ShowMessageBoxDialog(const CString& text, unsigned type);
void InstallMessageBoxHooks();
