/*
 * Moves text between the data exchange and the controls of one window, found by id, converting
 * between Windows-1252 and the kit's strings. Text entries use their value, other controls their
 * label, and plain windows their raw label, in that order of checks.
 */
#include "app/ui/WxDataExchange.h"

#include <wx/control.h>
#include <wx/textentry.h>

#include "app/ui/CNumberEditCtrl.h"
#include "app/ui/WxText.h"

CString CWxDataExchange::GetControlText(int controlId) {
    wxWindow* control = m_window->FindWindow(controlId);
    if (!control) return CString();
    if (CNumberEditCtrl* number = CNumberEditCtrl::FromWindow(control)) number->ClampToRange();
    if (auto* entry = dynamic_cast<wxTextEntry*>(control)) return FromWx(entry->GetValue());
    // GetLabelText strips mnemonic ampersands, which matches SetLabelText showing them literally
    // on the way in.
    if (auto* labelled = dynamic_cast<wxControl*>(control)) return FromWx(labelled->GetLabelText());
    return FromWx(control->GetLabel());
}

void CWxDataExchange::SetControlText(int controlId, const CString& text) {
    wxWindow* control = m_window->FindWindow(controlId);
    if (!control) return;
    if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        entry->SetValue(ToWx(text));
    else if (auto* labelled = dynamic_cast<wxControl*>(control))
        labelled->SetLabelText(ToWx(text));  // "&" shows as it stands
    else
        control->SetLabel(ToWx(text));
}
