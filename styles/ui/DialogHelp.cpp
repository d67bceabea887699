/*
 * Builds the common foot of the colour dialogs and binds their help topic to F1 and to the Help
 * button.
 */
#include "styles/ui/DialogHelp.h"

#include <wx/button.h>
#include <wx/statline.h>

#include "app/ui/CWndMain.h"

void AddDialogButtons(wxDialog* dialog, wxSizer* top, bool withHelp, int separatorId) {
    top->Add(new wxStaticLine(dialog, separatorId), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    // OK is the default button, so Enter closes the dialog with OK.
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"));
    if (withHelp) buttons->Add(new wxButton(dialog, kHelpButtonId, "&Help"), 0, wxLEFT, 8);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
}

void AddDialogHelp(wxDialog* dialog, unsigned topicId) {
    dialog->Bind(wxEVT_BUTTON, [topicId](wxCommandEvent&) { PostHelpTopic(topicId); }, kHelpButtonId);
    // The char hook sees keys before the focused control does; only F1 without modifiers opens
    // help, and every other key goes on through Skip.
    dialog->Bind(wxEVT_CHAR_HOOK, [topicId](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers())
            PostHelpTopic(topicId);
        else
            event.Skip();
    });
}
