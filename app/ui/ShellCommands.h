#pragma once
// Commands between the shell's windows travel as menu events with the command id: sent (handled
// before the call returns) from a button to its bar, posted (queued) from a bar to the window
// that handles it.
#include <wx/window.h>

void SendCommand(wxWindow* target, unsigned commandId, wxObject* source);
void PostCommand(wxWindow* target, unsigned commandId);
