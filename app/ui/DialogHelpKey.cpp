/*
 * Binds plain F1 in a dialog to post the help topic the callback gives at that moment; every other
 * key, F1 with a modifier included, is passed on.
 */
#include "app/ui/DialogHelpKey.h"

#include <wx/event.h>

#include "app/ui/CWndMain.h"

void BindHelpKey(wxWindow* dialog, std::function<unsigned()> topic) {
    dialog->Bind(wxEVT_CHAR_HOOK, [topic = std::move(topic)](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers()) {
            PostHelpTopic(topic());
            return;
        }
        event.Skip();
    });
}
