/*
 * Wraps a command id in a menu event and either processes it at once on the target's handler or
 * queues it there; a null target drops the command.
 */
#include "app/ui/ShellCommands.h"

void SendCommand(wxWindow* target, unsigned commandId, wxObject* source) {
    if (!target) return;
    wxCommandEvent command(wxEVT_MENU, static_cast<int>(commandId));
    command.SetEventObject(source);
    target->GetEventHandler()->ProcessEvent(command);
}

void PostCommand(wxWindow* target, unsigned commandId) {
    if (!target) return;
    target->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, static_cast<int>(commandId)));
}
