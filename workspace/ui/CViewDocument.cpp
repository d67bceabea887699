#include "workspace/ui/CViewDocument.h"

#include "app/StringTable.h"
#include "app/ui/CMainStatusBar.h"
#include "projectdb/CCDBProject.h"
#include "render/page/CREHRE.h"
#include "render/page/SiteBuildState.h"
#include "workspace/DocumentFiles.h"

CViewDocument::CViewDocument() = default;

bool CViewDocument::Create(wxWindow* parent, int id, const wxRect& rect) {
    if (!CPagePreview::Create(parent, id, rect)) return false;
    Bind(wxEVT_MENU, &CViewDocument::OnCommand, this);
    Bind(wxEVT_SHOW, &CViewDocument::OnShow, this);
    return true;
}

void CViewDocument::SetProject(CCDBProject* project) {
    m_project = project;
    m_shown = nullptr;
    SetCaption(CString(), CString());
    ShowFile(CString());
}

bool CViewDocument::BuildPage(CCDBBase& document, bool withProgress) {
    const CString path = GetPagePath(*m_project, document.GetFilename());
    // A build in progress owns the site folder: the page shows as it is.
    if (path.IsEmpty() || IsSiteBuildRunning()) return false;
    CREHRE renderer(m_project, CREHRE::kOutput);
    RenderProgressFunc progress;
    if (withProgress)
        progress = [](int position, int range, const CString& text) { CMainStatusBar::SetProgress(position, range, text); };
    if (!renderer.RenderToFile(&document, path, progress, false)) return false;
    document.SetChanged(false);
    return true;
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
    m_shown = node;
    ShowCaption();
    if (node && node->IsChanged()) BuildPage(*node, true);
    ShowFile(node ? GetPagePath(*m_project, node->GetFilename()) : CString());
    // The tree follows what the view shows (Home, a deletion).
    if (m_onNavigated) m_onNavigated();
    return true;
}

void CViewDocument::RefreshPage(bool) {
    if (!m_project || !m_shown) return;
    if (!BuildPage(*m_shown, false)) return;
    ShowCaption();
    ShowFile(GetPagePath(*m_project, m_shown->GetFilename()));
}

bool CViewDocument::AllowNavigation(const wxString& url, const CString& path) {
    if (!m_project || path.IsEmpty()) return false;
    // Only a page of this project's site shows here: another document's page selects it.
    const int slash = path.ReverseFind('/');
    if (slash < 0 || path.Left(slash + 1) != m_project->GetSiteFolder()) return false;
    CCDBBase* document = m_project->FindDocumentByFilename(path.Mid(slash + 1));
    if (!document || !document->IsDocument()) return false;
    (void)url;
    if (document->IsChanged()) BuildPage(*document, true);
    m_shown = document;
    ShowCaption();
    if (m_onNavigated) m_onNavigated();
    return true;
}

bool CViewDocument::HandlesCommand(unsigned commandId) const {
    return commandId == 33123 || commandId == 33166 || commandId == 33167;
}

bool CViewDocument::OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) {
    if (commandId == 33123) {
        record.Enable(m_project && m_project->FindStartPage() && !IsEditing());
        return true;
    }
    return false;
}

void CViewDocument::OnCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
    case 33123:
        if (m_project) ShowDocument(m_project->FindStartPage());
        break;
    case 33166:
        if (IsShown() && !IsEditing() && m_shown && m_shown->IsChanged()) RefreshPage(false);
        break;
    case 33167:
        if (IsShown() && !IsEditing() && m_shown) RefreshPage(false);
        break;
    default: break;
    }
}

void CViewDocument::OnShow(wxShowEvent& event) {
    if (event.IsShown() && !IsEditing() && m_shown && m_shown->IsChanged()) RefreshPage(false);
    event.Skip();
}
