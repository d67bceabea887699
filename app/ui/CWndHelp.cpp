/*
 * Builds the help frame: a CHelpToolBar strip of fixed height sits on top, and a wxWebView fills
 * the rest; both are laid out again on every size event. All loads go through Navigate, which
 * records the address before handing it to the browser. Enter keys and the two auxiliary mouse
 * buttons become commands posted to the toolbar, and every finished page load refreshes the
 * toolbar's buttons. ShowTopic loads a topic and brings the window to the front.
 */
#include "app/ui/CWndHelp.h"

#include <wx/iconbndl.h>

#include "app/StringTable.h"
#include "app/ui/HelpTopics.h"
#include "app/ui/NativeWindows.h"
#include "app/ui/ProgramIcons.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/WxText.h"
#include "app/ui/model/ShellIds.h"

CWndHelp::CWndHelp() = default;

bool CWndHelp::Create() {
    if (!wxFrame::Create(nullptr, wxID_ANY, ToWx(LoadStringById(14438)), wxPoint(-100, -100), wxSize(190, 190)))
        return false;
    SeparateFromModalDialogs(this);
    SetSize(0, 0, 770, 550);
    Centre();
    SetIcons(GetProgramIcons());
    const wxSize client = GetClientSize();
    // The browser starts below the toolbar and takes the client height minus the toolbar's
    // kHeight.
    m_browser = wxWebView::New(this, kShellChildId, wxString(), wxPoint(0, CHelpToolBar::kHeight),
                               wxSize(client.x, client.y - CHelpToolBar::kHeight));
    if (m_browser) {
        m_browser->EnableContextMenu(true);
        m_browser->Bind(wxEVT_WEBVIEW_LOADED, &CWndHelp::OnLoaded, this);
    }
    m_toolbar = new CHelpToolBar;
    // The toolbar receives the browser pointer even when wxWebView::New returned null.
    m_toolbar->Create(this, m_browser);
    m_toolbar->SetSize(0, 0, client.x, CHelpToolBar::kHeight);
    Bind(wxEVT_SIZE, &CWndHelp::OnSize, this);
    Bind(wxEVT_CHAR_HOOK, &CWndHelp::OnCharHook, this);
    Bind(wxEVT_AUX1_UP, &CWndHelp::OnAuxButtonUp, this);
    Bind(wxEVT_AUX2_UP, &CWndHelp::OnAuxButtonUp, this);
    // The start page loads while the window is still hidden; ShowTopic is what shows it.
    Navigate(GetHelpStartUrl());
    return true;
}

bool CWndHelp::ShowTopic(unsigned topicId) {
    Navigate(GetHelpTopicUrl(topicId));
    Show();
    // A minimized window is restored before it is raised, so the topic is actually visible.
    if (IsIconized()) Iconize(false);
    Raise();
    return true;
}

void CWndHelp::UpdateToolBar() {
    // UpdateToolBar is also called from the main window's idle handler, so it runs only once the
    // toolbar's native window exists.
    if (m_toolbar && m_toolbar->GetHandle()) m_toolbar->UpdateButtons();
}

void CWndHelp::Navigate(const CString& address) {
    m_lastAddress = address;
    // The address is recorded even without a browser, so GetLastAddress reflects every request.
    if (m_browser) m_browser->LoadURL(ToWx(address));
}

void CWndHelp::OnSize(wxSizeEvent& event) {
    event.Skip();
    // Without a browser the toolbar is not resized either.
    if (!m_browser) return;
    const wxSize client = GetClientSize();
    if (m_toolbar) m_toolbar->SetSize(0, 0, client.x, CHelpToolBar::kHeight);
    m_browser->SetSize(0, CHelpToolBar::kHeight, client.x, client.y - CHelpToolBar::kHeight);
}

void CWndHelp::OnCharHook(wxKeyEvent& event) {
    // Enter searches wherever the focus is; the key still takes its normal course.
    if (m_toolbar && (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER))
        PostCommand(m_toolbar, ID_HELP_GO);
    event.Skip();
}

void CWndHelp::OnAuxButtonUp(wxMouseEvent& event) {
    if (m_toolbar && m_browser) {
        // Back and forward are posted only when the browser can go that way, so an unavailable
        // direction is ignored.
        if (event.GetEventType() == wxEVT_AUX1_UP && m_browser->CanGoBack()) PostCommand(m_toolbar, ID_HELP_BACK);
        if (event.GetEventType() == wxEVT_AUX2_UP && m_browser->CanGoForward()) PostCommand(m_toolbar, ID_HELP_FORWARD);
    }
    event.Skip();
}

void CWndHelp::OnLoaded(wxWebViewEvent& event) {
    UpdateToolBar();
    event.Skip();
}
