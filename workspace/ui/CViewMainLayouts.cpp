// The workspace's layout side: the layout list, its context menu and the layout commands around
// their operations on the project.
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"
#include "workspace/DefaultResourceCleanup.h"
#include "workspace/LayoutCommands.h"
#include "workspace/ui/CListLayout.h"
#include "workspace/ui/CViewMain.h"
#include "workspace/ui/CViewTemplate.h"
#include "workspace/ui/CWorkspaceDialogs.h"

void CViewMain::OnLayoutListClick() {
    if (!m_project) return;
    // Without a project nothing is shown. A click when no layout is selected leaves the view as it
    // is.
    if (CCDBPageTemplate* layout = m_layoutList->GetSelectedLayout()) m_layoutView->ShowLayout(m_project, layout);
}

void CViewMain::OnLayoutContextMenu(const wxPoint& screenPoint, CCDBPageTemplate* layout) {
    // A click outside any item falls back to the layout the view shows. With neither, no menu
    // appears.
    if (!layout) layout = m_layoutView->GetShownLayout();
    if (!layout) return;
    wxMenu menu;
    menu.Append(MenuIdFromCommand(33022), "&Delete Layout");
    menu.Append(MenuIdFromCommand(33023), "Layout &Properties...");
    const bool editing = m_layoutView->IsEditing();
    // Both items stay in the menu but are disabled while the view edits or a site build runs.
    // Properties also needs dialogs that can show them.
    menu.Enable(MenuIdFromCommand(33022), !editing && !IsSiteBuildRunning());
    menu.Enable(MenuIdFromCommand(33023), !editing && m_dialogs->CanShowLayoutProperties() && !IsSiteBuildRunning());
    const unsigned chosen = TrackPopupMenu(menu, screenPoint, false);
    // The choice is carried out only when its item was available.
    if (chosen == 33022 && menu.IsEnabled(MenuIdFromCommand(33022))) DeleteLayout(layout);
    if (chosen == 33023 && menu.IsEnabled(MenuIdFromCommand(33023))) EditLayoutProperties(layout);
}

void CViewMain::AddLayout() {
    if (!m_project || IsSiteBuildRunning()) return;
    CNewLayout spec;
    if (!m_dialogs->RunAddLayout(this, *m_project, m_layoutView->GetShownLayout(), spec)) return;
    CCDBPageTemplate* layout = nullptr;
    // ::AddLayout reports through its result and writes the new layout into `layout`. Only kAdded
    // goes on to fill the list and show the layout.
    switch (::AddLayout(*m_project, spec, layout)) {
    case CAddLayoutResult::kImportFailed: AppMessageBox(14106, msgbox::MB_OK | msgbox::MB_ICONERROR); return;
    case CAddLayoutResult::kNothing: return;
    case CAddLayoutResult::kAdded: break;
    }
    FillLayoutList(layout);
    m_layoutView->ShowLayout(m_project, layout);
}

void CViewMain::DeleteLayout(CCDBPageTemplate* layout) {
    if (!m_project || !layout || IsSiteBuildRunning()) return;
    // System layouts are refused with message 14103 before any question is asked.
    if (layout->m_system) {
        AppMessageBox(14103, msgbox::MB_OK);
        return;
    }
    const CString question = CString::Formatted(LoadStringById(14104).c_str(), layout->m_name.c_str());
    if (AppMessageBox(question, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) != msgbox::IDYES) return;
    // The view forgets the layout before the delete, when it is the one shown, so it never keeps a
    // removed layout. If the delete then fails, the view stays empty.
    m_layoutView->ForgetLayout(layout);
    if (::DeleteLayout(*m_project, layout) != CLayoutDeletion::kDeleted) return;
    // After a delete the list selects the project's first layout, or nothing when none is left,
    // and the view shows that layout.
    CCDBPageTemplate* first = m_project->m_layouts.empty() ? nullptr : m_project->m_layouts.front().get();
    FillLayoutList(first);
    if (first) m_layoutView->ShowLayout(m_project, first);
    // The shown document is built again if it is now marked changed.
    RefreshShownDocument();
}

void CViewMain::EditLayoutProperties(CCDBPageTemplate* layout) {
    if (!m_project || !layout || !m_dialogs->CanShowLayoutProperties() || IsSiteBuildRunning()) return;
    const CString oldName = layout->m_name;
    if (!m_dialogs->RunLayoutProperties(this, *m_project, *layout)) return;
    // The list is refilled only when the name changed. The content root is told about the change
    // by the layout's id either way.
    if (layout->m_name != oldName) FillLayoutList(layout);
    m_project->m_root.MarkChangedByLayout(layout->m_id);
    // The preview shows the new values at once, without a new render.
    if (layout == m_layoutView->GetShownLayout())
        m_layoutView->RunPageScript(BuildLayoutPatchScript(BuildLayoutPagePatch(*m_project, *layout)));
}

void CViewMain::ImportLayout() {
    if (!m_project || IsSiteBuildRunning()) return;
    CString folder;
    // The last folder comes from the user's settings. With none stored, the documents folder is
    // used.
    GetSettingString("ImportLayoutLastPath", folder, HKEY_CURRENT_USER);
    if (folder.IsEmpty()) folder = GetDocumentsFolder();
    // The stored filter ends its list with "||", which the window kit does not take.
    CString filter = LoadStringById(8600);
    filter.TrimRight('|');
    wxFileDialog dialog(this, wxString(), ToWx(folder), wxString(), ToWx(filter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    ImportLayoutFrom(FromWx(dialog.GetPath()));
}

void CViewMain::ImportLayoutFrom(const CString& path) {
    if (!m_project || IsSiteBuildRunning()) return;
    CCDBPageTemplate* layout = nullptr;
    {
        // The busy cursor lasts only for the import and is gone before any message box.
        wxBusyCursor busy;
        layout = ImportLayoutFile(*m_project, path);
    }
    if (!layout) {
        AppMessageBox(14102, msgbox::MB_OK | msgbox::MB_ICONERROR);
        return;
    }
    // The folder is stored only after a successful import, so a failed attempt does not change
    // where the next dialog opens.
    SetSettingString("ImportLayoutLastPath", GetFolderOfPath(path), HKEY_CURRENT_USER);
    FillLayoutList(layout);
    m_layoutView->ShowLayout(m_project, layout);
    AppMessageBox(14108, msgbox::MB_OK);
}

void CViewMain::CleanUpDefaultResources() {
    // Nothing is asked when CanCleanUpDefaultResources returns false.
    if (!m_project || IsSiteBuildRunning() || !CanCleanUpDefaultResources(*m_project)) return;
    if (AppMessageBox(14111, msgbox::MB_YESNO) != msgbox::IDYES) return;
    CCleanUpResult result;
    {
        wxBusyCursor busy;
        result = ::CleanUpDefaultResources(*m_project);
    }
    // The result is always reported, in the text FormatCleanUpResult builds.
    AppMessageBox(FormatCleanUpResult(result), msgbox::MB_OK);
}
