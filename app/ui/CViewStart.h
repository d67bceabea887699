#pragma once
// The start view: the main window's view while no project is open. A browser (child "IE", id
// 4711, always the whole view) shows the start page, written anew to "_twk_start.htm" of the
// program's private temporary folder at every refresh and deleted with the view. Clicks on the
// page's links become commands to the parent (the main window); everything else is decided by
// DecideStartLink.
#include <functional>
#include <wx/panel.h>
#include <wx/webview.h>

#include "app/StartPage.h"
#include "platform/CString.h"

class CViewStart : public wxPanel {
public:
    CViewStart(wxWindow* parent, wxWindowID id);
    ~CViewStart() override;

    // Writes the page from the start folder's source and the recent list, and shows it. Hides the
    // window kit's repaint overloads on purpose: the view is repainted by its browser.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void Refresh();
#pragma GCC diagnostic pop

    wxWebView* GetBrowser() const { return m_browser; }
    const CString& GetPagePath() const { return m_pagePath; }
    // The page's address as the browser is given it.
    CString GetPageAddress() const;
    // How often a page finished loading in the browser (tests wait for it).
    int GetLoadCount() const { return m_loadCount; }
    // What a link address does here, and doing it; true when the browser must not go there.
    bool HandleLink(const CString& address);

    // Stands in for the Internet check (null: the real one).
    static void SetInternetCheck(std::function<bool()> check);

private:
    void OnSize(wxSizeEvent& event);
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void OnScriptMessage(wxWebViewEvent& event);
    void ShowContextMenu();
    void SendToMainWindow(unsigned commandId);
    void RunIntro();
    void OpenVisitPage(const CString& address);

    wxWebView* m_browser = nullptr;
    CString m_pagePath;
    int m_loadCount = 0;
};
