/*
 * Drives the hosted wxWebView: Create makes it, injects the page module and binds its events, and
 * Destroy unbinds them before destroying it. Navigation calls clear m_loaded and set or clear
 * m_pendingUrl; OnNavigating asks the owner and records the allowed address, and OnLoaded sets
 * m_loaded for the top page's load of that address, then applies editing that was waiting.
 * Commands go to the page through RunCommand as one script call, with arguments written by
 * CJsonObjectWriter and answers read by CJsonObjectReader; page events come back through
 * OnScriptMessage as owner calls.
 */
#include "editor/ui/CIEBrowser.h"

#include "app/ui/WxText.h"
#include "platform/Cp1252.h"

namespace {

struct CPageScriptEntry {
    const char* name;
    const char* text;
};
// Every script of editor/js, built in at compile time.
constexpr CPageScriptEntry kPageScripts[] = {
#include "PageScripts.inc"
};

// Registered in Create and checked in OnScriptMessage, which drops messages naming any other
// handler.
constexpr const char* kMessageHandler = "twk";
constexpr const char* kBlankPage = "about:blank";

// CString text goes through cp1252 here, since everything sent to or read from the page is UTF-8.
std::string Utf8Of(const CString& text) { return cp1252::ToUtf8(text.view()); }

CString TextOf(const std::string& utf8) { return cp1252::FromUtf8(utf8); }

}  // namespace

const char* GetEditorPageModule()
{
    // The module is found by exact name; with no such entry an empty string is returned and
    // injected as the user script.
    for (const CPageScriptEntry& entry : kPageScripts)
        if (std::string_view(entry.name) == "TWK_EDITOR")
            return entry.text;
    return "";
}

CIEBrowser::~CIEBrowser() { Destroy(); }

bool CIEBrowser::Create(wxWindow* parent, const wxRect& rect, int id, CIEBrowserOwner* owner)
{
    // Destroying first means a second Create replaces any earlier view together with its bindings
    // and state.
    Destroy();
    m_owner = owner;
    m_view = wxWebView::New();
    if (!m_view)
        return false;
    // A view that could not be made is deleted here and m_view reset, so IsCreated stays false.
    if (!m_view->Create(parent, id, kBlankPage, rect.GetPosition(), rect.GetSize())) {
        delete m_view;
        m_view = nullptr;
        return false;
    }
    // The module runs in every page before the page's own scripts; page events come back
    // through the one handler.
    m_view->AddScriptMessageHandler(kMessageHandler);
    m_view->AddUserScript(wxString::FromUTF8(GetEditorPageModule()), wxWEBVIEW_INJECT_AT_DOCUMENT_START);
    m_view->EnableContextMenu(false);
    m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, &CIEBrowser::OnNavigating, this);
    m_view->Bind(wxEVT_WEBVIEW_NAVIGATED, &CIEBrowser::OnNavigated, this);
    m_view->Bind(wxEVT_WEBVIEW_LOADED, &CIEBrowser::OnLoaded, this);
    m_view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CIEBrowser::OnScriptMessage, this);
    // A page never opens a window of its own inside the program.
    m_view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [](wxWebViewEvent& event) { event.Veto(); });
    return true;
}

void CIEBrowser::Destroy()
{
    if (!m_view)
        return;
    // Unbinding before Destroy keeps these handlers from running for the view being torn down; the
    // flags are reset so a later Create starts unloaded and not editing.
    m_view->Unbind(wxEVT_WEBVIEW_NAVIGATING, &CIEBrowser::OnNavigating, this);
    m_view->Unbind(wxEVT_WEBVIEW_NAVIGATED, &CIEBrowser::OnNavigated, this);
    m_view->Unbind(wxEVT_WEBVIEW_LOADED, &CIEBrowser::OnLoaded, this);
    m_view->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CIEBrowser::OnScriptMessage, this);
    m_view->Destroy();
    m_view = nullptr;
    m_editing = false;
    m_loaded = false;
}

// --- navigation ------------------------------------------------------------------------------------

bool CIEBrowser::Navigate(const CString& url)
{
    if (!m_view)
        return false;
    // Every new page starts in viewing mode.
    SetEditMode(false);
    // m_loaded is cleared and the address stored before LoadURL, so a load event for an earlier
    // page cannot mark this one loaded.
    m_loaded = false;
    m_pendingUrl = ToWx(url);
    m_view->LoadURL(m_pendingUrl);
    return true;
}

bool CIEBrowser::GoBack()
{
    if (!m_view || !m_view->CanGoBack())
        return false;
    // m_loaded and m_pendingUrl are left to OnNavigating, which sets them once the owner allows
    // the move.
    SetEditMode(false);
    m_view->GoBack();
    return true;
}

bool CIEBrowser::GoForward()
{
    if (!m_view || !m_view->CanGoForward())
        return false;
    SetEditMode(false);
    m_view->GoForward();
    return true;
}

bool CIEBrowser::CanGoBack() const { return m_view && m_view->CanGoBack(); }

bool CIEBrowser::CanGoForward() const { return m_view && m_view->CanGoForward(); }

bool CIEBrowser::ReloadWithoutCache()
{
    if (!m_view)
        return false;
    m_loaded = false;
    // Cleared so that, unless OnNavigating records an address first, the next top-page load counts
    // as loaded whatever its address.
    m_pendingUrl.clear();
    m_view->Reload(wxWEBVIEW_RELOAD_NO_CACHE);
    return true;
}

bool CIEBrowser::WriteDocument(const CString& html)
{
    if (!m_view)
        return false;
    SetEditMode(false);
    m_loaded = false;
    m_pendingUrl.clear();
    // The markup gets about:blank as its address; like a reload it leaves m_pendingUrl empty.
    m_view->SetPage(ToWx(html), kBlankPage);
    return true;
}

CString CIEBrowser::GetCurrentUrl() const { return m_view ? FromWx(m_view->GetCurrentURL()) : CString(); }

void CIEBrowser::Print()
{
    if (m_view)
        m_view->Print();
}

void CIEBrowser::OnNavigating(wxWebViewEvent& event)
{
    // Frames inside the page go where their page sends them; only the top page is the owner's.
    if (!event.GetTarget().empty() || !m_owner)
        return;
    // Only 1 cancels; CViewBrowserBase answers 1 when its OnBeforeNavigate returns false. Without
    // an owner the return above skips both the check and the tracking.
    if (m_owner->OnBrowserBeforeNavigate(FromWx(event.GetURL())) == 1) {
        event.Veto();
        return;
    }
    // Loaded means this page from now on, not one whose load ends late.
    m_pendingUrl = event.GetURL();
    m_loaded = false;
}

void CIEBrowser::OnNavigated(wxWebViewEvent& event)
{
    if (!event.GetTarget().empty())
        return;
    if (m_owner)
        m_owner->OnBrowserNavigationComplete(FromWx(event.GetURL()));
}

void CIEBrowser::OnLoaded(wxWebViewEvent& event)
{
    if (!event.GetTarget().empty())
        return;
    // Example: after Navigate("a.htm") a late load event for the earlier page carries another
    // address and leaves m_loaded false, though the owner is still told of it below.
    if (m_pendingUrl.empty() || event.GetURL() == m_pendingUrl)
        m_loaded = true;
    // Editing asked for while the page was loading starts now.
    if (m_editing)
        ApplyEditMode();
    if (m_owner)
        m_owner->OnBrowserDocumentComplete(FromWx(event.GetURL()));
}

void CIEBrowser::OnScriptMessage(wxWebViewEvent& event)
{
    // The window kit does not always name the handler; the page has only ours.
    const wxString handler = event.GetMessageHandler();
    // A message without a handler name is taken as ours; without an owner nothing is read at all.
    if ((!handler.empty() && handler != kMessageHandler) || !m_owner)
        return;
    CJsonObjectReader message;
    // Anything but one complete JSON object is dropped.
    if (!message.Parse(event.GetString().utf8_string()))
        return;
    const std::string type = message.GetString("type");
    // A selection change carries no pointer, so it returns before the pointer fields are read; a
    // type other than the three is read but passed on to no one.
    if (type == "selectionchange") {
        m_owner->OnBrowserSelectionChange();
        return;
    }
    CBrowserPointer pointer;
    pointer.path = TextOf(message.GetString("path"));
    pointer.tag = TextOf(message.GetString("tag"));
    pointer.link = TextOf(message.GetString("link"));
    // A missing coordinate or button reads as 0, GetNumber's default fallback.
    pointer.x = static_cast<int>(message.GetNumber("x"));
    pointer.y = static_cast<int>(message.GetNumber("y"));
    pointer.button = static_cast<int>(message.GetNumber("button"));
    pointer.editing = message.GetBool("editing");
    if (type == "mousedown")
        m_owner->OnBrowserMouseDown(pointer);
    else if (type == "contextmenu")
        m_owner->OnBrowserContextMenu(pointer);
}

// --- the page module -------------------------------------------------------------------------------

bool CIEBrowser::RunCommand(const char* name, const std::string& arguments, CJsonObjectReader& answer)
{
    if (!m_view)
        return false;
    // For RunCommand("ping", "", a) the script is (window.TwkEditor ? TwkEditor.run("ping", {}) :
    // ...); JsonQuote makes the name a string literal, and a page without the module yields an
    // error object.
    const std::string script = "(window.TwkEditor ? TwkEditor.run(" + JsonQuote(name) + ", " +
                               (arguments.empty() ? std::string("{}") : arguments) +
                               ") : '{\"error\":\"no module\"}')";
    wxString output;
    if (!m_view->RunScript(wxString::FromUTF8(script), &output))
        return false;
    // An answer with an error member, the missing-module case included, gives false, while
    // `answer` keeps what was parsed.
    return answer.Parse(output.utf8_string()) && !answer.Has("error");
}

bool CIEBrowser::Ping()
{
    CJsonObjectReader answer;
    return RunCommand("ping", "{}", answer) && answer.GetBool("ok");
}

// --- editing -----------------------------------------------------------------------------------------

bool CIEBrowser::SetEditMode(bool on, const CString& rootId)
{
    // The flag and root are stored before any check, so a request made while the page loads is
    // kept for OnLoaded.
    const bool wasEditing = m_editing;
    m_editing = on;
    m_editRootId = on ? rootId : CString();
    if (!m_view)
        return false;
    // Switching off while already off sends nothing, so the SetEditMode(false) at the start of
    // each navigation costs no script call when not editing.
    if (!on && !wasEditing)
        return true;
    // Before loading, a request to switch on returns true and waits; one to switch off returns
    // false and sends nothing.
    if (!m_loaded)
        return on;  // switched on when the page has loaded
    return ApplyEditMode();
}

bool CIEBrowser::ApplyEditMode()
{
    CJsonObjectReader answer;
    // Editing the element "main" sends {"on":true,"rootId":"main"}; leaving editing sends an empty
    // rootId.
    const std::string arguments =
        CJsonObjectWriter().Add("on", m_editing).Add("rootId", Utf8Of(m_editRootId)).Finish();
    return RunCommand("setEditMode", arguments, answer) && answer.GetBool("ok");
}

bool CIEBrowser::GetElementContent(const CString& id, std::string& html, std::string& text)
{
    CJsonObjectReader answer;
    // An answer without found set to true leaves html and text as they were.
    if (!RunCommand("getElementContent", CJsonObjectWriter().Add("id", Utf8Of(id)).Finish(), answer) ||
        !answer.GetBool("found"))
        return false;
    html = answer.GetString("html");
    text = answer.GetString("text");
    return true;
}

bool CIEBrowser::FocusElement(const CString& id)
{
    // The view takes keyboard focus even when the command then fails.
    if (m_view)
        m_view->SetFocus();
    CJsonObjectReader answer;
    return RunCommand("focusElement", CJsonObjectWriter().Add("id", Utf8Of(id)).Finish(), answer) &&
           answer.GetBool("ok");
}

bool CIEBrowser::SelectElement(const CString& id, bool collapseAtStart)
{
    CJsonObjectReader answer;
    // Sends, for example, {"id":"p1","collapse":true}.
    return RunCommand("selectElement", CJsonObjectWriter().Add("id", Utf8Of(id)).Add("collapse", collapseAtStart).Finish(),
                      answer) &&
           answer.GetBool("ok");
}

bool CIEBrowser::InsertHtml(const CString& html)
{
    CJsonObjectReader answer;
    return RunCommand("insertHtml", CJsonObjectWriter().Add("html", Utf8Of(html)).Finish(), answer) &&
           answer.GetBool("ok");
}

bool CIEBrowser::MakeAddressesRelative(const CString& baseFolder)
{
    CJsonObjectReader answer;
    // Only the command's success counts: no ok member is checked here.
    return RunCommand("makeRelative", CJsonObjectWriter().Add("base", Utf8Of(baseFolder)).Finish(), answer);
}
