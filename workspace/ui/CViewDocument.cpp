/*
 * Shows a project document's page in the embedded browser and switches that page into in-place
 * editing of the document's body. Pages are written into the site folder by a CREHRE renderer:
 * output mode for the page as published, editing mode for the page being edited. LoadPage records
 * each load it starts in m_ownNavigations, so OnBeforeNavigate lets those loads through and sends
 * link clicks to FollowLocalPage or to the desktop. m_project and m_shown are the state every
 * action reads, and each public action does nothing without them. SaveDocument reads the body
 * element back into the CCDBDoc and then rebuilds the published page.
 */
#include "workspace/ui/CViewDocument.h"

#include "app/StringTable.h"
#include "app/ui/CDlgTip.h"
#include "app/ui/CMainStatusBar.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "editor/EditedBody.h"
#include "editor/NavigationAddress.h"
#include "platform/ShellOpen.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "render/page/CREHRE.h"
#include "render/page/SiteBuildState.h"
#include "workspace/DocumentFiles.h"
#include "workspace/ui/CPagePreview.h"

namespace {

// Message ids for AppMessageBox and LoadStringById; the text of kBodyNotParsed is a format string
// that receives the parser's error text.
constexpr unsigned kNoTextComponent = 14000;
constexpr unsigned kDiscardQuestion = 14003;
constexpr unsigned kBodyUnreadable = 14004;
constexpr unsigned kBodyNotParsed = 14005;
// Serves both as the recorded entry and as the address sent to the browser for an empty path, so
// the two always compare equal in OnBeforeNavigate.
constexpr const char* kBlankPage = "about:blank";

}  // namespace

CViewDocument::CViewDocument() = default;

// Commands and show events are bound only after the base window exists; if the base Create fails,
// the view stays unbound.
bool CViewDocument::Create(wxWindow* parent, int id, const wxRect& rect) {
    if (!CViewBrowserBase::Create(parent, id, rect)) return false;
    Bind(wxEVT_MENU, &CViewDocument::OnCommand, this);
    Bind(wxEVT_SHOW, &CViewDocument::OnShow, this);
    return true;
}

// The button set differs by mode: two entries, paired with wxID_SAVE and wxID_CANCEL, while
// editing, and one, paired with wxID_EDIT, otherwise.
std::vector<std::pair<unsigned, int>> CViewDocument::GetModeButtons(bool editing) const {
    if (editing) return {{33015, wxID_SAVE}, {33010, wxID_CANCEL}};
    return {{33012, wxID_EDIT}};
}

void CViewDocument::SetProject(CCDBProject* project) {
    // The workspace saved an edit in progress before; nothing is saved here.
    m_project = project;
    // Recorded navigations of the old page are dropped so that they cannot match loads of the new
    // project's pages.
    m_shown = nullptr;
    m_ownNavigations.clear();
    // A new project starts with a browser without the old project's history.
    if (project) RecreateBrowser();
    else SetEditMode(false);
    // Ends on the blank page; LoadPage records about:blank, so the resulting navigation passes
    // OnBeforeNavigate as the view's own.
    SetCaption(CString(), CString());
    LoadPage(CString());
}

bool CViewDocument::BuildPage(CCDBBase& document, bool withProgress) {
    // An empty path means the document has no page file, and nothing is rendered.
    const CString path = GetPagePath(*m_project, document.GetFilename());
    // A build in progress owns the site folder: the page shows as it is.
    if (path.IsEmpty() || IsSiteBuildRunning()) return false;
    CREHRE renderer(m_project, CREHRE::kOutput);
    RenderProgressFunc progress;
    // The status bar's progress display is fed only on request; RefreshPage always passes false.
    if (withProgress)
        progress = [](int position, int range, const CString& text) { CMainStatusBar::SetProgress(position, range, text); };
    if (!renderer.RenderToFile(&document, path, progress, false)) return false;
    // Only a successful render clears the changed flag, so a failed build is tried again the next
    // time the page is shown.
    document.SetChanged(false);
    return true;
}

void CViewDocument::LoadPage(const CString& path) {
    // The entry is recorded before Navigate, so it is present whenever OnBeforeNavigate asks about
    // this load; it holds the file path, which is the form OnBeforeNavigate gets back from
    // FilePathOfUrl.
    m_ownNavigations.push_back(path.IsEmpty() ? CString(kBlankPage) : path);
    GetHost().Navigate(path.IsEmpty() ? CString(kBlankPage) : FromWx(UrlOfFile(path)));
}

void CViewDocument::ShowCaption() {
    if (m_shown)
        SetCaption(LoadStringById(14002), m_shown->GetTitle());
    else
        SetCaption(CString(), CString());
}

bool CViewDocument::ShowDocument(CCDBBase* node) {
    if (!m_project) return false;
    if (node && !node->IsDocument()) return false;
    // A failed save returns before m_shown changes, so the edit stays open on the old document.
    if (m_shown && IsEditing() && !SaveDocument()) return false;
    m_shown = node;
    ShowCaption();
    // The result of the build is not checked, so a failed build still loads whatever file is at
    // the path.
    if (node && node->IsChanged()) BuildPage(*node, true);
    // A null node gives LoadPage an empty path, which loads the blank page.
    LoadPage(node ? GetPagePath(*m_project, node->GetFilename()) : CString());
    // The tree follows what the view shows (Home, a deletion).
    if (m_onNavigated) m_onNavigated();
    return true;
}

void CViewDocument::RefreshPage(bool editing) {
    if (!m_project || !m_shown) return;
    const CString path = GetPagePath(*m_project, m_shown->GetFilename());
    // When there is no path or a build is running, nothing changes, including the edit mode.
    if (path.IsEmpty() || IsSiteBuildRunning()) return;
    if (editing) {
        // The editing page leaves the document needing a build: it never stands as the built page.
        CREHRE renderer(m_project, CREHRE::kEditing);
        // A failed editing render returns before SetEditMode, so EditDocument then sees the view
        // still not editing.
        if (!renderer.RenderToFile(m_shown, path, RenderProgressFunc(), false)) return;
    } else if (!BuildPage(*m_shown, false)) {
        return;
    }
    ShowCaption();
    LoadPage(path);
    // The mode is set after the load has started; OnDocumentComplete uses it to place the caret in
    // the body element.
    SetEditMode(editing, editing ? CString(kBodyElementId) : CString());
}

void CViewDocument::OnDocumentComplete(const CString&) {
    // The caret starts at the beginning of the body once the editing page stands.
    if (!IsEditing()) return;
    GetHost().SelectElement(kBodyElementId, true);
    GetHost().FocusElement(kBodyElementId);
}

// --- navigation -----------------------------------------------------------------------------------

bool CViewDocument::OnBeforeNavigate(const CString& url) {
    // The checks run in this order: the view's own loads, the editing lock, scripts, outside
    // addresses, no project, and then blank or local pages of the site.
    const ENavigationKind kind = ClassifyNavigationAddress(url);
    // The view's own loads (the shown page, the editing page) go through as asked.
    const CString target = kind == ENavigationKind::kLocal ? FilePathOfUrl(ToWx(url)) : url;
    // The browser asks for them in order; one it skipped (a load replaced before it began) goes.
    for (size_t i = 0; i < m_ownNavigations.size(); ++i) {
        if (m_ownNavigations[i] != target) continue;
        // Example: with [about:blank, A, B] recorded and the browser asking for A, the first two
        // entries are erased and [B] remains for the next load.
        m_ownNavigations.erase(m_ownNavigations.begin(), m_ownNavigations.begin() + static_cast<long>(i) + 1);
        return true;
    }
    // The edited page is never left by following a link.
    if (IsEditing()) return false;
    // Script addresses run even without a project and do not call the handler.
    if (kind == ENavigationKind::kScript) return true;
    if (kind == ENavigationKind::kOutside) {
        // The web, mail and every other place open in the desktop's programs, never in here.
        shell_open::OpenWithDesktop(url);
        return false;
    }
    // Without a project, a link is followed as the browser would follow it, and the workspace is
    // not told.
    if (!m_project) {
        SetCaption(CString(), CString());
        return true;
    }
    if (kind == ENavigationKind::kBlank) {
        m_shown = nullptr;
        SetCaption(CString(), CString());
    } else {
        FollowLocalPage(target);
    }
    // Runs after m_shown is updated, so the workspace reads the new document; the view's own loads
    // return earlier and never reach this call.
    if (m_onNavigated) m_onNavigated();
    return true;
}

void CViewDocument::FollowLocalPage(const CString& path) {
    // The path goes through CutNavigationAddress before the project is searched by filename.
    CCDBBase* node = path.IsEmpty() ? nullptr : m_project->FindDocumentByFilename(CutNavigationAddress(path));
    if (!node) {
        m_shown = nullptr;
        SetCaption(LoadStringById(14001), path);
        return;
    }
    // This runs before the navigation is allowed, so a changed document is rebuilt before the
    // browser reaches its page.
    if (node->IsChanged()) BuildPage(*node, true);
    SetCaption(LoadStringById(14002), node->GetTitle());
    // A node that is found but is not a document gets its caption while m_shown stays null, so
    // EditDocument refuses it.
    m_shown = node->IsDocument() ? node : nullptr;
}

// --- edit, save, cancel ---------------------------------------------------------------------------

bool CViewDocument::EditDocument() {
    if (!m_project || !m_shown || IsEditing()) return false;
    const CCDBPageTemplate* layout = m_project->FindPageTemplate(m_shown->GetLayoutId());
    // Editing needs the document's layout to have a text insert component; otherwise only an
    // information box appears.
    if (!layout || !layout->HasTextInsertComponent()) {
        AppMessageBox(kNoTextComponent, msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
        return false;
    }
    RefreshPage(true);
    // The result is the mode that RefreshPage left, so a failed editing render returns false.
    return IsEditing();
}

bool CViewDocument::SaveDocument() {
    if (!m_project || !m_shown || !IsEditing()) return false;
    // Only a CCDBDoc holds a body; any other node is refused, and the edit stays open.
    auto* document = dynamic_cast<CCDBDoc*>(m_shown);
    if (!document) return false;
    // Runs before the body is read, so the stored html carries the addresses as made relative to
    // the site folder.
    GetHost().MakeAddressesRelative(m_project->GetSiteFolder());
    std::string html, text;
    CEditedBody body;
    CString error;
    // A body that cannot be read or parsed is never stored cut short: the edit stays open.
    if (!GetHost().GetElementContent(kBodyElementId, html, text)) {
        AppMessageBox(kBodyUnreadable, msgbox::MB_OK | msgbox::MB_ICONWARNING);
        return false;
    }
    if (!ConvertEditedBody(html, text, body, error)) {
        CString message;
        message.Format(LoadStringById(kBodyNotParsed).c_str(), error.c_str());
        AppMessageBox(message, msgbox::MB_OK | msgbox::MB_ICONWARNING);
        return false;
    }
    // The document changes only after both the read and the conversion succeed; the changed flag
    // makes the next build include it.
    document->SetModified(CTime::GetCurrentTime());
    document->m_html = body.html;
    document->m_text = body.text;
    document->SetChanged(true);
    m_project->MarkSearchResultPagesForBuild(nullptr);
    // Edit mode is left first, so RefreshPage(false) renders the published page, which clears the
    // changed flag on success, and loads it.
    SetEditMode(false);
    RefreshPage(false);
    Update();
    CDlgTip(kTipDocumentSaved, true, this).DoModal();
    return true;
}

bool CViewDocument::CancelDocument() {
    if (!m_project || !m_shown || !IsEditing()) return false;
    // Only a Yes answer discards the edit. Nothing is written back, because the published build
    // replaces the editing page.
    if (AppMessageBox(kDiscardQuestion, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) != msgbox::IDYES) return false;
    SetEditMode(false);
    RefreshPage(false);
    return true;
}

// --- commands -------------------------------------------------------------------------------------

bool CViewDocument::HandlesCommand(unsigned commandId) const {
    // The set matches the cases OnCommand acts on; any other id is skipped there and left to the
    // parent.
    switch (commandId) {
    case 33010: case 33012: case 33015: case 33121: case 33122: case 33123: case 33166: case 33167: case 33220:
        return true;
    default: return false;
    }
}

bool CViewDocument::OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) {
    // Only three ids get an answer here; false leaves the rest to the caller.
    switch (commandId) {
    case 33123: record.Enable(m_project && m_project->FindStartPage() && !IsEditing()); return true;
    case 33121: record.Enable(!IsEditing() && GetHost().CanGoBack()); return true;
    case 33122: record.Enable(!IsEditing() && GetHost().CanGoForward()); return true;
    default: return false;
    }
}

void CViewDocument::OnCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
    case 33012: EditDocument(); break;
    case 33015: SaveDocument(); break;
    case 33010: CancelDocument(); break;
    // The editing check is repeated here, apart from the disabled state that OnUpdateUIQuery
    // reports.
    case 33121: if (!IsEditing()) GetHost().GoBack(); break;
    case 33122: if (!IsEditing()) GetHost().GoForward(); break;
    case 33123:
        // FindStartPage may return null, and ShowDocument turns that into the blank page.
        if (m_project) ShowDocument(m_project->FindStartPage());
        break;
    case 33166:
        // Both commands need a visible view that is not editing; this one rebuilds only a changed
        // document, while the next one always rebuilds.
        if (IsShown() && !IsEditing() && m_shown && m_shown->IsChanged()) RefreshPage(false);
        break;
    case 33167:
        if (IsShown() && !IsEditing() && m_shown) RefreshPage(false);
        break;
    case 33220: if (m_project && !IsEditing()) GetHost().Print(); break;
    // Unknown ids are skipped so they travel on to the parent window.
    default: event.Skip(); break;
    }
}

void CViewDocument::OnShow(wxShowEvent& event) {
    // A document that changed while the view was hidden is rebuilt when the view appears again.
    if (event.IsShown() && !IsEditing() && m_shown && m_shown->IsChanged()) RefreshPage(false);
    event.Skip();
}
