#pragma once
// The help window: a top-level window of its own with a small bar (back, forward, start, search)
// above a browser that shows the help pages of the current language. It stays usable while a
// modal dialog runs, as the user reads about the dialog in front of them.
#include <wx/frame.h>
#include <wx/webview.h>

#include "app/ui/CHelpToolBar.h"
#include "platform/CString.h"

class CWndHelp : public wxFrame {
public:
    CWndHelp();

    // Creates the window, hidden, and loads the help start page; false when it cannot be made.
    bool Create();
    // Shows the topic's page (or the page-not-found page), restores and raises the window.
    bool ShowTopic(unsigned topicId);
    void UpdateToolBar();

    CHelpToolBar* GetHelpToolBar() const { return m_toolbar; }
    wxWebView* GetBrowser() const { return m_browser; }
    // The address last handed to the browser (navigation itself runs asynchronously).
    const CString& GetLastAddress() const { return m_lastAddress; }

private:
    void Navigate(const CString& address);
    void OnSize(wxSizeEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnAuxButtonUp(wxMouseEvent& event);
    void OnLoaded(wxWebViewEvent& event);

    CHelpToolBar* m_toolbar = nullptr;
    wxWebView* m_browser = nullptr;
    CString m_lastAddress;
};
