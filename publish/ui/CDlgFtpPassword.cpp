/*
 * Lays out the password dialog in code and moves the prompt and password through data exchange by
 * control id. Once the dialog is shown, it puts focus on the password field. The caller sets
 * m_prompt before showing the dialog and reads m_password after OK.
 */
#include "publish/ui/CDlgFtpPassword.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDlgFtpPassword::CDlgFtpPassword(wxWindow* parent) : CGrayDialog(kDialogId, parent, "Password") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // This control is created with kIdPrompt so that data exchange can find it; the text "Server"
    // shows only until m_prompt is written in.
    top->Add(new wxStaticText(this, kIdPrompt, "Server"), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    top->Add(new wxStaticText(this, wxID_ANY, "Please enter the password:"), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    top->Add(new wxTextCtrl(this, kIdPassword, wxEmptyString, wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(180, -1)), wxTE_PASSWORD),
             0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
    top->Add(new wxStaticText(this, wxID_ANY, "(The password will not be saved)"), 0, wxALL, 12);
    AddOkCancelButtons(top);
    SetSizerAndFit(top);
}

void CDlgFtpPassword::DoDataExchange(CDataExchange* dx) {
    // On save, only the password is read back. On load, both the stored password and the prompt
    // are written into their controls.
    if (dx->m_bSaveAndValidate) {
        m_password = dx->GetControlText(kIdPassword);
    } else {
        dx->SetControlText(kIdPassword, m_password);
        dx->SetControlText(kIdPrompt, m_prompt);
    }
}

bool CDlgFtpPassword::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    // The prompt may be longer than the word it replaces.
    GetSizer()->SetSizeHints(this);
    // FindWindow gives null when no control has the id, so focus is set only when the field
    // exists.
    if (wxWindow* edit = FindWindow(kIdPassword)) edit->SetFocus();
    CentreOnParent();
    return true;
}
