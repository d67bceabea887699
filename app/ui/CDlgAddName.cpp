/*
 * Builds the one-field prompt in the constructor, fills in the caller's caption and label in
 * OnInitDialog, and moves the typed text between the edit field and m_name in DoDataExchange,
 * which finds the field by kIdName.
 */
#include "app/ui/CDlgAddName.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "app/ui/WxText.h"

CDlgAddName::CDlgAddName(const CString& caption, const CString& label, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Add"), m_caption(caption), m_label(label) {
    // About 235 x 54 dialog units: the label above a full-width field, the buttons below.
    auto* top = new wxBoxSizer(wxVERTICAL);
    // "Name:" is only a placeholder; OnInitDialog replaces it with m_label.
    m_labelControl = new wxStaticText(this, kIdLabel, "Name:");
    top->Add(m_labelControl, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    // 221 dialog units become pixels, so the field scales with the dialog font; -1 leaves the
    // height to the control.
    m_edit = new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, ConvertDialogToPixels(wxSize(221, -1)));
    top->Add(m_edit, 0, wxEXPAND | wxALL, 12);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(top);
    ok->SetDefault();
    // Escape then acts as the Cancel button, which the base class routes to OnCancel.
    SetEscapeId(wxID_CANCEL);
}

bool CDlgAddName::OnInitDialog() {
    SetTitle(ToWx(m_caption));
    m_labelControl->SetLabel(ToWx(m_label));
    // The base OnInitDialog copies m_name into the edit field, so a preset name appears there.
    CGrayDialog::OnInitDialog();
    // The layout is redone because the real label can be wider or narrower than the placeholder.
    Layout();
    Fit();
    Centre();
    m_edit->SetFocus();
    // With everything selected, the first key typed replaces a preset name.
    m_edit->SelectAll();
    return true;
}

void CDlgAddName::DoDataExchange(CDataExchange* dx) {
    if (dx->m_bSaveAndValidate)
        m_name = dx->GetControlText(kIdName);
    else
        dx->SetControlText(kIdName, m_name);
}
