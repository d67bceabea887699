#pragma once
// What the text style window tests share: finding a page's controls, acting on them as the user
// would (each action sends the event the control sends), and waiting for a preview to load.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "projectdb/CCDBColor.h"

template <class T>
T* Control(wxWindow* parent, int id) {
    return dynamic_cast<T*>(parent->FindWindow(id));
}

// Selects the entry with that text and tells the page.
void ChooseEntry(wxChoice* list, const wxString& text);
void ClickCheck(wxCheckBox* box, bool value);
// A colour stored in the swatch with that id and announced as a pick.
void PickSwatchColor(wxWindow* page, int swatchId, const CCDBColor& color);
// Waits (pumping events) until the browser has shown its page.
void WaitForPage(wxWebView* browser);
// Waits until the shown page has a title (a busy machine starts the browser's process slowly).
void WaitForTitle(wxWebView* browser);
