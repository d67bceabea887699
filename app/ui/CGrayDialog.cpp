#include "app/ui/CGrayDialog.h"

#include "app/ui/CWndMain.h"
#include "app/ui/WxDataExchange.h"
#include "app/ui/WxText.h"

CGrayDialog::CGrayDialog(int dialogId, wxWindow* parent, const CString& caption, long style) : m_dialogId(dialogId) {
    wxDialog::Create(parent, dialogId, ToWx(caption), wxDefaultPosition, wxDefaultSize, style);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // F1 opens the dialog's help topic, which has the dialog's number.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) {
        if (key.GetKeyCode() == WXK_F1 && !key.HasAnyModifiers())
            PostHelpTopic(static_cast<unsigned>(m_dialogId));
        else
            key.Skip();
    });
}

bool CGrayDialog::UpdateData(bool saveAndValidate) {
    CWxDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return true;
}

void CGrayDialog::DoDataExchange(CDataExchange*) {}

bool CGrayDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CGrayDialog::OnOK() {
    if (UpdateData(true)) EndDialog(wxID_OK);
}

void CGrayDialog::OnCancel() { EndDialog(wxID_CANCEL); }

void CGrayDialog::EndDialog(int result) {
    if (IsModal())
        EndModal(result);
    else
        Hide();
    SetReturnCode(result);
}
