/*
 * Shows a layout in the Layout tab as a rendered sample page. ShowLayout changes the shared
 * default document to take the layout's file name, resource folder and id, and renders it to the
 * layout's page path. It then remembers the project, layout and path and shows the file.
 * RenderPreview repeats that render for the remembered layout, and commands 33166 and 33167
 * trigger it while the view is shown. SetProject(null), and ForgetLayout for the shown layout,
 * clear that state and show an empty file.
 */
#include "workspace/ui/CViewTemplate.h"

#include "app/StringTable.h"
#include "app/ui/CMainStatusBar.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "render/page/CREHRE.h"
#include "render/page/SiteBuildState.h"
#include "workspace/DocumentFiles.h"

CViewTemplate::CViewTemplate() = default;

bool CViewTemplate::Create(wxWindow* parent, int id, const wxRect& rect) {
    if (!CPagePreview::Create(parent, id, rect)) return false;
    Bind(wxEVT_MENU, &CViewTemplate::OnCommand, this);
    return true;
}

void CViewTemplate::SetProject(CCDBProject* project) {
    m_project = project;
    // Only a null project clears the shown layout. A new project keeps it until ShowLayout
    // replaces it.
    if (!project) {
        m_layout = nullptr;
        m_previewPath.Empty();
        SetCaption(CString(), CString());
        ShowFile(CString());
    }
}

bool CViewTemplate::RenderSample(CCDBProject* project, CCDBPageTemplate& layout, const CString& path) {
    // There is no render without a path or while a site build runs. The caller then keeps its
    // earlier state.
    if (path.IsEmpty() || IsSiteBuildRunning()) return false;
    // The sample document is rendered as a page of the layout.
    CCDBDoc& sample = GetDefaultDocument();
    // The default document is changed in place before each render, so it carries this layout's
    // file name and id.
    sample.SetFilename(layout.m_filename);
    if (const CCDBResFolder* folder = project->GetDefaultResFolder()) sample.SetResourceFolderId(folder->GetId());
    sample.SetLayoutId(layout.m_id);
    CREHRE renderer(project, CREHRE::kOutput);
    // Render progress is reported on the main status bar.
    return renderer.RenderToFile(&sample, path,
                                 [](int position, int range, const CString& text) {
                                     CMainStatusBar::SetProgress(position, range, text);
                                 },
                                 true);
}

bool CViewTemplate::ShowLayout(CCDBProject* project, CCDBPageTemplate* layout) {
    if (!project || !layout) return false;
    const CString path = GetPagePath(*project, layout->m_filename);
    // The caption is set before the render, so it names the new layout even when the render fails
    // and the old page stays shown.
    SetCaption(LoadStringById(14302), layout->m_name);
    if (!RenderSample(project, *layout, path)) return false;
    m_project = project;
    m_layout = layout;
    m_previewPath = path;
    ShowFile(path);
    return true;
}

bool CViewTemplate::RenderPreview(bool) {
    if (!m_project || !m_layout || !RenderSample(m_project, *m_layout, m_previewPath)) return false;
    ShowFile(m_previewPath);
    return true;
}

void CViewTemplate::ForgetLayout(const CCDBPageTemplate* layout) {
    if (!layout || layout != m_layout) return;
    m_layout = nullptr;
    m_previewPath.Empty();
    SetCaption(CString(), CString());
    ShowFile(CString());
}

bool CViewTemplate::AllowNavigation(const wxString& url, const CString&) {
    const wxString lower = url.Lower();
    // A scheme alone is refused, because something must follow it: "mailto:x" passes, "mailto:"
    // does not.
    for (const char* scheme : {"javascript:", "mailto:"})
        if (lower.StartsWith(scheme) && lower.length() > wxStrlen(scheme)) return true;
    // about: needs at least one character after its six, so "about:blank" passes and "about:"
    // alone does not. Every other URL shows message 14300 and is blocked.
    if (lower.StartsWith("about:") && lower.length() >= 7) return true;
    AppMessageBox(LoadStringById(14300), msgbox::MB_OK);
    return false;
}

bool CViewTemplate::HandlesCommand(unsigned commandId) const { return commandId == 33166 || commandId == 33167; }

// Answers no update-UI query; returning false leaves it to the caller.
bool CViewTemplate::OnUpdateUIQuery(unsigned, CGenericCmdUI&) { return false; }

void CViewTemplate::OnCommand(wxCommandEvent& event) {
    // Commands that arrive while the view is hidden are ignored.
    if ((event.GetId() == 33166 || event.GetId() == 33167) && IsShown() && !IsEditing()) RenderPreview(false);
}
