/*
 * Shows the missing resource files in a list and asks whether to remove the references to them.
 * Yes closes with wxID_OK, while No and Escape close with wxID_CANCEL. The file names are copied
 * when the dialog is built and are put into the list in OnInitDialog.
 */
#include "project/ui/CDlgResCheck.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/WxText.h"

CDlgResCheck::CDlgResCheck(const std::vector<CString>& files, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Missing Resources"), m_files(files) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "The following files are missing in the resource folders."), 0,
             wxLEFT | wxRIGHT | wxTOP, 12);
    // About 213 x 194 dialog units in all; the list takes what the texts leave.
    m_list = new wxListBox(this, kIdList, wxDefaultPosition, ConvertDialogToPixels(wxSize(199, 100)), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 12);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Do you want to remove all references to them?\n"
                              "(If you don't your project will contain invalid resources)",
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
             0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_yes = new wxButton(this, wxID_OK, "&Yes, remove references");
    m_no = new wxButton(this, wxID_CANCEL, "&No, do nothing");
    buttons->Add(m_yes, 1, wxRIGHT, 8);
    buttons->Add(m_no, 1);
    top->Add(buttons, 0, wxEXPAND | wxALL, 12);
    SetSizerAndFit(top);
    // No is the default button, so pressing Enter never removes references.
    m_no->SetDefault();
    SetEscapeId(wxID_CANCEL);
}

bool CDlgResCheck::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    // Clearing first keeps a second initialisation from listing the files twice.
    m_list->Clear();
    for (const CString& file : m_files) m_list->Append(ToWx(file));
    // Focus also goes to No, so the first key press cannot remove references.
    m_no->SetFocus();
    Centre();
    return true;
}
