/*
 * Creates the dialog window at construction, and wires the init event, the OK and Cancel buttons
 * and F1 to virtual hooks. Derived dialogs override OnInitDialog, DoDataExchange, OnOK and
 * OnCancel instead of binding events. Each UpdateData call builds a CWxDataExchange for the
 * exchange.
 */
#include "app/ui/CGrayDialog.h"

#include "app/ui/DialogHelpKey.h"
#include "app/ui/WxDataExchange.h"
#include "app/ui/WxText.h"

CGrayDialog::CGrayDialog(int dialogId, wxWindow* parent, const CString& caption, long style) : m_dialogId(dialogId) {
    wxDialog::Create(parent, dialogId, ToWx(caption), wxDefaultPosition, wxDefaultSize, style);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The dialog's id is its help topic.
    BindHelpKey(this, [this] { return static_cast<unsigned>(m_dialogId); });
}

bool CGrayDialog::UpdateData(bool saveAndValidate) {
    CWxDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    // This always returns true, so OnOK always ends the dialog.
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
    // A modal dialog leaves its loop; a modeless one is only hidden.
    if (IsModal())
        EndModal(result);
    else
        Hide();
    // The return code is set in both cases, so the owner of a modeless dialog can read it with
    // GetReturnCode.
    SetReturnCode(result);
}
