#pragma once
// What the colour dialogs share at their foot: the separator and the OK, Cancel and (optional)
// Help buttons, and the help of the dialog: F1 anywhere in it, and its Help button (id
// kHelpButtonId), open the dialog's help topic in the program's help window.
#include <wx/dialog.h>
#include <wx/sizer.h>

constexpr int kHelpButtonId = 2287;

// Appends the separator line (with that id) and the button row to the dialog's top sizer.
void AddDialogButtons(wxDialog* dialog, wxSizer* top, bool withHelp, int separatorId = wxID_ANY);
void AddDialogHelp(wxDialog* dialog, unsigned topicId);
