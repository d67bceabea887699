/*
 * Shows the licence page in a web view placed inside a panel, and ends only through its two
 * buttons. Accept works only with the check box ticked, and decline only after Yes to a
 * confirmation. The close box and Escape are swallowed. DoModal itself calls OnInitDialog before
 * ShowModal.
 */
#include "app/ui/CDlgEula.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "app/StringTable.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"

CDlgEula::CDlgEula(wxWindow* parent)
    : wxDialog(parent, 1100, "EULA for Tarnwick 6", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_frame = new wxPanel(this, 2507, wxDefaultPosition, wxSize(640, 380));
    top->Add(m_frame, 1, wxEXPAND | wxALL, 10);
    m_readBox = new wxCheckBox(this, kIdRead, "I have read the End User License Agreement (EULA)");
    top->Add(m_readBox, 0, wxLEFT | wxRIGHT, 14);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* accept = new wxButton(this, wxID_OK, "I accept the EULA");
    accept->SetDefault();
    buttons->Add(accept, 1, wxALL, 10);
    buttons->Add(new wxButton(this, kIdDecline, "I don't accept, revert to version 2004"), 1, wxALL, 10);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &CDlgEula::OnAccept, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CDlgEula::OnDecline, this, kIdDecline);
    Bind(wxEVT_CLOSE_WINDOW, &CDlgEula::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CDlgEula::OnCharHook, this);
}

int CDlgEula::DoModal() {
    OnInitDialog();
    return ShowModal() == wxID_OK ? msgbox::IDOK : msgbox::IDCANCEL;
}

bool CDlgEula::OnInitDialog() {
    // The page comes from the current language's texts (the built-in English or the pack).
    m_browser = wxWebView::New(m_frame, 4711, wxString(), wxPoint(0, 0), m_frame->GetClientSize());
    if (m_browser) {
        m_frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_frame->GetSizer()->Add(m_browser, 1, wxEXPAND);
        // The page is passed as an HTML string with an empty base URL.
        m_browser->SetPage(ToWx(LoadTextResource("EULA.HTM")), wxString());
    }
    // Both the flag and the box are reset on each DoModal, so a tick from an earlier showing does
    // not carry over.
    m_read = false;
    m_readBox->SetValue(false);
    Centre();
    return true;
}

void CDlgEula::OnAccept(wxCommandEvent&) {
    m_read = m_readBox->GetValue();
    if (m_read) {
        EndModal(wxID_OK);
        return;
    }
    // With the box unticked, message 15100 is shown and the dialog stays open.
    AppMessageBox(15100, msgbox::MB_OK | msgbox::MB_ICONERROR);
}

void CDlgEula::OnDecline(wxCommandEvent&) {
    // Only Yes ends the dialog; No leaves it open.
    if (AppMessageBox(15101, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) == msgbox::IDYES) EndModal(wxID_CANCEL);
}

void CDlgEula::OnClose(wxCloseEvent& event) {
    // The close is vetoed whenever the event allows it, so the close box does not end the dialog.
    if (event.CanVeto()) event.Veto();
}

void CDlgEula::OnCharHook(wxKeyEvent& event) {
    // Escape is eaten by not calling Skip; all other keys go on to normal handling.
    if (event.GetKeyCode() == WXK_ESCAPE) return;
    event.Skip();
}
