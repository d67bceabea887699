// Opening, saving and closing the project from the main window: the commands, the save prompt's
// place in them, and the title and status texts. The work itself is the project session's.
#include <wx/filedlg.h>

#include "app/Paths.h"
#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/CDlgTip.h"
#include "app/ui/CTarnwickApp.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/WorkspaceViewHost.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "app/ui/model/ShellIds.h"
#include "platform/PathUtil.h"
#include "project/ProjectLoadFailure.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"

CProjectViewHooks CWndMain::MakeViewHooks() {
    CProjectViewHooks hooks;
    hooks.setProject = [this](CCDBProject* project) {
        auto* workspace = dynamic_cast<CWorkspaceViewHost*>(m_workspaceView);
        if (!workspace) return;
        workspace->SetProject(project);
        // A closed project leaves the workspace on its Content tab for the next one.
        if (!project) workspace->ShowTab(0);
    };
    hooks.showView = [this](int which) { ShowView(which); };
    hooks.commitEdit = [this] {
        // The workspace saves the page being edited; the tip that follows a document save waits.
        ++g_tipSuppressCount;
        wxCommandEvent save(wxEVT_MENU, 33171);
        save.StopPropagation();
        if (m_workspaceView) m_workspaceView->GetEventHandler()->ProcessEvent(save);
        --g_tipSuppressCount;
    };
    return hooks;
}

bool CWndMain::QuerySaveProject() { return m_session.QuerySaveProject(); }

bool CWndMain::LoadProject(const CString& path) {
    if (!m_session.LoadProject(path)) return false;
    m_session.HandOverLoadedProject();
    ShowLoadedProject();
    return true;
}

void CWndMain::ShowLoadedProject() {
    CMainStatusBar::SetText(CString::Formatted(LoadStringById(14419).c_str(), GetProject()->GetName().c_str()));
    UpdateTitle();
    PostCommand(this, 33123);
}

CProjectSession::OpenResult CWndMain::OpenProjectFile(const CString& path) {
    const CProjectSession::OpenResult result = m_session.OpenProject(path);
    if (result == CProjectSession::OpenResult::kOpened) {
        ShowLoadedProject();
    } else if (result == CProjectSession::OpenResult::kFailed) {
        AppMessageBox(DescribeProjectLoadFailure(path, m_session.GetLastLoadFailure()),
                      msgbox::MB_OK | msgbox::MB_ICONERROR);
        // The project that was open is gone too: nothing of it stays on the screen.
        ShowView(0);
        UpdateTitle();
        CMainStatusBar::SetText(CString());
    }
    return result;
}

void CWndMain::OnOpenProject() {
    if (IsSiteBuildRunning()) return;
    CString folder;
    GetSettingString("ProjectOpenLastPath", folder, HKEY_CURRENT_USER);
    if (folder.IsEmpty()) folder = GetDocumentsFolder();
    // The stored filter ends its list with "||", which the window kit does not take.
    CString filter = LoadStringById(14439);
    filter.TrimRight('|');
    wxFileDialog dialog(this, wxString(), ToWx(folder), wxString(), ToWx(filter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    OpenProjectFile(FromWx(dialog.GetPath()));
}

void CWndMain::OpenRecentProject(unsigned commandId) {
    if (IsSiteBuildRunning()) return;
    const std::vector<RecentProjectEntry> entries = LoadRecentProjects();
    const size_t index = commandId - kFirstRecentCommand;
    if (index >= entries.size()) return;
    const CString path = entries[index].path;
    // Checked before the save prompt: a stale entry leaves the open project alone.
    if (!pathutil::FileExists(path)) {
        AppMessageBox(14420, msgbox::MB_OK | msgbox::MB_ICONERROR);
        return;
    }
    OpenProjectFile(path);
}

void CWndMain::OnOpenCommandLineProject() {
    if (IsSiteBuildRunning()) return;
    const CString path = CTarnwickApp::GetCommandLineFile();
    if (OpenProjectFile(path) == CProjectSession::OpenResult::kFailed) {
        // The user asked for this file and no other: the program ends, and says so to its caller.
        CTarnwickApp::SetExitStatus(1);
        m_startupTipDue = false;
        OnAppExit();
        return;
    }
    if (m_startupTipDue) {
        m_startupTipDue = false;
        PostCommand(this, 32784);
    }
}

void CWndMain::OnSaveProject() {
    if (!GetProject() || IsSiteBuildRunning()) return;
    // The project as it stands in memory; an edit in progress is committed only by the prompt.
    if (!m_session.SaveProject()) {
        AppMessageBox(m_session.GetSaveFailureText(), msgbox::MB_OK | msgbox::MB_ICONERROR);
        return;
    }
    m_session.FinishSave();
    CMainStatusBar::SetText(LoadStringById(14422));
    UpdateTitle();
}

void CWndMain::OnCloseProject() {
    if (IsSiteBuildRunning()) return;
    if (!QuerySaveProject()) return;
    CloseProject();
}
