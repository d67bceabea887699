#include "app/ui/CDlgAddName.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/WxText.h"

CDlgAddName::CDlgAddName(const CString& caption, const CString& label, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, caption) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, kIdLabel, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* edit = new wxTextCtrl(this, kIdName, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(wxSize(170, -1)));
    row->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 12);
    AddOkCancelButtons(top);
    SetSizerAndFit(top);
}

void CDlgAddName::DoDataExchange(CDataExchange* dx) {
    if (dx->m_bSaveAndValidate)
        m_name = dx->GetControlText(kIdName);
    else
        dx->SetControlText(kIdName, m_name);
}

bool CDlgAddName::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(kIdName))) {
        edit->SetFocus();
        edit->SelectAll();
    }
    CentreOnParent();
    return true;
}
