/*
 * Hosts the start page in a wxWebView. Refresh fills the page source with start-page data, writes
 * it to a temporary file and loads that file. Navigation and new-window events both go through
 * HandleLink, which gathers the page context, asks DecideStartLink and carries out the returned
 * action; a handled link is vetoed. An injected script routes right-clicks to a script message
 * handler, which queues a one-item Help menu. The page file is deleted with the view. The Internet
 * check is a static, replaceable function shared by every view.
 */
#include "app/ui/CViewStart.h"

#include <unistd.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "app/AppHelpers.h"
#include "app/FileHelpers.h"
#include "app/HttpFetch.h"
#include "app/Paths.h"
#include "app/StringTable.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "app/ui/model/ShellIds.h"
#include "platform/PathUtil.h"
#include "platform/ShellOpen.h"
#include "project/PendingDeletions.h"

namespace {

// Joined to the temporary folder in the constructor; the same name is rewritten at every Refresh.
constexpr char kPageName[] = "_twk_start.htm";
constexpr char kVisitPageName[] = "_twk_visit.htm";
constexpr unsigned kHelpCommand = 57667;
// Must match the handler name used in kContextMenuScript (messageHandlers.twkStart), or the
// script's posts reach nothing.
constexpr char kMessageHandler[] = "twkStart";

// The page asks for the view's menu through the message handler instead of getting the
// browser's own, unless Shift and Ctrl are held down.
constexpr char kContextMenuScript[] =
    "document.addEventListener('contextmenu', function (event) {"
    "  if (event.shiftKey && event.ctrlKey) return;"
    "  event.preventDefault();"
    "  window.webkit.messageHandlers.twkStart.postMessage('contextmenu');"
    "}, true);";

// A function-local static; while it holds no target, HandleLink falls back to IsInternetAvailable.
std::function<bool()>& InternetCheck() {
    static std::function<bool()> check;
    return check;
}

}  // namespace

void CViewStart::SetInternetCheck(std::function<bool()> check) { InternetCheck() = std::move(check); }

CViewStart::CViewStart(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, parent->GetClientSize(), wxTAB_TRAVERSAL | wxCLIP_CHILDREN) {
    const CString temp = GetTempFolder();
    // Without a temporary folder m_pagePath stays empty: Refresh then loads about:blank,
    // GetPageAddress is empty and the destructor deletes nothing.
    if (!temp.IsEmpty()) m_pagePath = temp + kPageName;
    m_browser = wxWebView::New(this, kShellChildId, wxString(), wxPoint(0, 0), GetClientSize(),
                               wxWebViewBackendDefault, 0, "IE");
    if (m_browser) {
        m_browser->EnableContextMenu(true);
        // The script is injected only when the handler was registered; otherwise the browser's own
        // context menu stays, since it is enabled above.
        if (m_browser->AddScriptMessageHandler(kMessageHandler))
            m_browser->AddUserScript(kContextMenuScript, wxWEBVIEW_INJECT_AT_DOCUMENT_END);
        m_browser->Bind(wxEVT_WEBVIEW_NAVIGATING, &CViewStart::OnNavigating, this);
        m_browser->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CViewStart::OnNewWindow, this);
        m_browser->Bind(wxEVT_WEBVIEW_LOADED, &CViewStart::OnLoaded, this);
        m_browser->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CViewStart::OnScriptMessage, this);
    }
    Bind(wxEVT_SIZE, &CViewStart::OnSize, this);
}

CViewStart::~CViewStart() {
    // The result of unlink is ignored; a file that is already gone changes nothing.
    if (!m_pagePath.IsEmpty()) ::unlink(pathutil::ToFs(m_pagePath).c_str());
}

CString CViewStart::GetPageAddress() const { return m_pagePath.IsEmpty() ? CString() : MakeFileAddress(m_pagePath); }

void CViewStart::Refresh() {
    if (!m_browser) return;
    if (m_pagePath.IsEmpty()) {
        m_browser->LoadURL("about:blank");
        return;
    }
    // A source that is missing or cannot be read leaves the page empty.
    CString page;
    // FillStartPage runs only on a loaded, non-empty source; the empty string is still saved and
    // loaded, so the browser shows a blank page.
    if (LoadFileToString(GetStartFolder() + "StartSrc.htm", page) && !page.IsEmpty())
        FillStartPage(page, MakeStartPageInput());
    SaveStringToFile(m_pagePath, page);
    m_browser->LoadURL(ToWx(GetPageAddress()));
}

void CViewStart::OnSize(wxSizeEvent& event) {
    // Skipped so the panel's default size handling still runs; the browser always takes the whole
    // client area.
    event.Skip();
    if (m_browser) m_browser->SetSize(GetClientSize());
}

bool CViewStart::HandleLink(const CString& address) {
    CStartLinkContext context;
    context.pageAddress = GetPageAddress();
    // The number of recent rows the page lists, derived from the recent list's size and the
    // configured maximum.
    context.listedRecent = CountListedRecentProjects(LoadRecentProjects().size(), GetRecentMax());
    context.visitAddress = GetStartVisitAddress();
    // The lambda is evaluated only if DecideStartLink calls it, and it reads the override at that
    // moment.
    context.isOnline = [] { return InternetCheck() ? InternetCheck()() : IsInternetAvailable(); };
    const CStartLinkDecision decision = DecideStartLink(address, context);
    using Action = CStartLinkDecision::Action;
    switch (decision.action) {
    // Only kNavigate lets the browser load the address; every other action returns true, and the
    // caller vetoes the navigation.
    case Action::kNavigate: return false;
    case Action::kCommand: SendToMainWindow(decision.id); break;
    case Action::kHelpTopic: PostHelpTopic(decision.id); break;
    case Action::kRunIntro: RunIntro(); break;
    case Action::kOfflineMessage: AppMessageBox(decision.id, msgbox::MB_OK | msgbox::MB_ICONINFORMATION); break;
    case Action::kOpenVisitPage: OpenVisitPage(decision.address); break;
    }
    return true;
}

void CViewStart::OnNavigating(wxWebViewEvent& event) {
    // A vetoed navigation leaves the current start page in place.
    if (HandleLink(FromWx(event.GetURL()))) event.Veto();
}

void CViewStart::OnNewWindow(wxWebViewEvent& event) {
    // The browser opens no windows of its own: a link meant for another window (the maker's web
    // site) goes to the user's browser, after the same checks as any other link.
    const CString address = FromWx(event.GetURL());
    // An address that is not handled and is not a web address is dropped, because the browser
    // itself never opens the new window.
    if (!HandleLink(address) && IsWebAddress(address)) shell_open::OpenWithDesktop(address);
}

void CViewStart::OnLoaded(wxWebViewEvent& event) {
    // Counts every finished load, about:blank included.
    ++m_loadCount;
    event.Skip();
}

void CViewStart::OnScriptMessage(wxWebViewEvent& event) {
    // The menu runs its own loop: not inside the browser's callback.
    if (event.GetString() == "contextmenu") CallAfter(&CViewStart::ShowContextMenu);
}

void CViewStart::ShowContextMenu() {
    wxMenu menu;
    menu.Append(MenuIdFromCommand(kHelpCommand), "&Help...\tF1");
    const wxPoint at = ScreenToClient(wxGetMousePosition());
    // A dismissed menu yields no matching command, so nothing is posted; Help is posted to the
    // parent, not run here.
    if (CommandFromMenuId(GetPopupMenuSelectionFromUser(menu, at)) == kHelpCommand)
        PostCommand(GetParent(), kHelpCommand);
}

void CViewStart::SendToMainWindow(unsigned commandId) {
    // Posted: the command may open a project and hide this view, which must not happen inside the
    // browser's navigation callback.
    PostCommand(GetParent(), commandId);
}

void CViewStart::RunIntro() {
    const CString program = GetTourFolder() + GetLanguageFolderName() + "intro";
    // A missing intro program is silently ignored; wxEXEC_ASYNC means the view does not wait for
    // it.
    if (!pathutil::FileExists(program)) return;
    const std::string path = pathutil::ToFs(program);
    // The argv array ends with nullptr as wxExecute requires; path keeps the string alive for the
    // call.
    const char* const argv[] = {path.c_str(), nullptr};
    wxExecute(argv, wxEXEC_ASYNC);
}

void CViewStart::OpenVisitPage(const CString& address) {
    const CString temp = GetTempFolder();
    if (temp.IsEmpty()) return;
    const CString path = temp + kVisitPageName;
    // The file is queued for later deletion only when the redirect page was opened.
    if (OpenRedirectPage(LoadStringById(14436), address, path)) AddPendingDeletion(path, false);
}
