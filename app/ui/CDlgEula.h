#pragma once
// The end-user agreement, shown at start-up until it has been accepted once. Accept works only
// with the "I have read" box ticked; declining asks once more; Escape and the close box do nothing.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/webview.h>

class CDlgEula : public wxDialog {
public:
    explicit CDlgEula(wxWindow* parent);

    // IDOK accepted, IDCANCEL declined.
    int DoModal();

    wxCheckBox* GetReadBox() const { return m_readBox; }
    wxWebView* GetBrowser() const { return m_browser; }

    static constexpr int kIdDecline = 2867;
    static constexpr int kIdRead = 2864;

private:
    bool OnInitDialog();
    void OnAccept(wxCommandEvent& event);
    void OnDecline(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxCheckBox* m_readBox = nullptr;
    wxWebView* m_browser = nullptr;
    wxWindow* m_frame = nullptr;  // where the page is shown
    bool m_read = false;
};
