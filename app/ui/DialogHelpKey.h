#pragma once
// F1 in a dialog opens the dialog's help topic in the help window, as its Help button would.
#include <functional>
#include <wx/window.h>

// `topic` is asked at the moment of the key (a property sheet's topic is its current page).
void BindHelpKey(wxWindow* dialog, std::function<unsigned()> topic);
