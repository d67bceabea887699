// The application commands that the main window handles itself, and opening and closing the
// project as far as the window needs it.
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

#include "app/FileHelpers.h"
#include "app/HttpFetch.h"
#include "app/Paths.h"
#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/CDlgAbout.h"
#include "app/ui/CDlgTip.h"
#include "app/ui/CTarnwickApp.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/UpdateOnStart.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "imaging/GreImageCache.h"
#include "platform/CTime.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "render/page/CREHRE.h"
#include "render/page/SiteBuildState.h"

bool CWndMain::HandleAppCommand(unsigned commandId) {
    if (commandId >= kFirstRecentCommand && commandId <= kLastRecentCommand) {
        OpenRecentProject(commandId);
        return true;
    }
    if (const CString code = FindLanguageCode(commandId); !code.IsEmpty()) {
        SwitchUiLanguage(code);
        return true;
    }
    switch (commandId) {
    case 57665: OnAppExit(); return true;
    case 57667: case 57666: case 57670: OnHelpTopic(0); return true;
    case 33050: OnOpenProject(); return true;
    case 33209: OnOpenCommandLineProject(); return true;
    case 33048: OnCloseProject(); return true;
    case 33202: RebuildAllDocuments(); return true;
    case 33081: OnAbout(); return true;
    case 33046: OnToggleUpdateOnStart(); return true;
    case 32784: OnStartupTip(); return true;
    case 33226: OnTipOfTheDay(); return true;
    case 33230: OnOnlineSupport(); return true;
    case 33144: OnProjectColors(); return true;
    // Answered by the frame but not yet available (see OnUpdateUIQuery): a key or a stale post
    // must not reach the views with them.
    case 33047: case 33055: case 57610: case 33049: case 33251: case 33252: case 33054:
    case 33145: case 33146: case 33147: case 33148: case 33150: case 33169: case 33203: case 33204:
    case 33205: case 33206:
        return true;
    default: return false;
    }
}

void CWndMain::MarkAllDocumentsChanged() {
    if (m_project) m_project->m_root.SetChangedRecursive(true);
}

bool CWndMain::ClearGreImageCache() { return m_project && PurgeGreImages(m_project.get()); }

void CWndMain::RebuildAllDocuments() {
    if (!m_project) return;
    // A rebuild pumps messages between pages: F5 or the menu must not start a second one (the
    // renderer holds the busy flag while it walks the tree).
    if (IsSiteBuildRunning()) return;
    wxBusyCursor busy;
    ClearGreImageCache();
    CREHRE renderer(m_project.get(), CREHRE::kOutput);
    renderer.RenderAll([](int position, int range, const CString& text) {
        CMainStatusBar::SetProgress(position, range, text);
    });
    // The walk clears the flag of every page it wrote; a page that failed stays marked, so the
    // next build and the next smart upload still take it.
    ReportUnbuiltPages(renderer);
    PostCommand(this, 33167);
}

void CWndMain::ReportUnbuiltPages(const CREHRE& renderer) {
    CString text;
    const auto list = [&text](unsigned heading, const std::vector<CString>& pages) {
        if (pages.empty()) return;
        if (!text.IsEmpty()) text += "\n\n";
        text += LoadStringById(heading);
        for (const CString& page : pages) text += "\n" + page;
    };
    list(3508, renderer.GetFailedPages());
    list(3509, renderer.GetRefusedPages());
    if (!text.IsEmpty()) AppMessageBox(text, msgbox::MB_OK | msgbox::MB_ICONWARNING);
}

void CWndMain::OnAbout() {
    CDlgAbout about(nullptr);
    about.DoModal();
}

void CWndMain::OnAppExit() { Close(); }

void CWndMain::OnStartupTip() {
    CDlgTip tip(kTipOfTheDay, true, nullptr);
    tip.DoModal();
}

void CWndMain::OnTipOfTheDay() {
    CDlgTip tip(kTipOfTheDay, true, nullptr);
    SetSettingDword(tip.GetHideValueName(), 0, HKEY_CURRENT_USER);
    tip.DoModal();
}

void CWndMain::OnToggleUpdateOnStart() { SetUpdateOnStart(!GetUpdateOnStart()); }

void CWndMain::OnOnlineSupport() {
    if (!IsInternetAvailable()) {
        AppMessageBox(14920, msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
        OnHelpTopic(33230);
        return;
    }
    const CString folder = GetTempFolder();
    if (folder.IsEmpty()) return;
    const CString url = CString("http://") + kMakerWebHost + "/support/tarnwick6/relayonlinesupport.asp?language=" +
                        UrlEscape(GetLanguageCode());
    // The relay page lies in this user's private temporary folder, which the system clears.
    OpenRedirectPage(LoadStringById(14921), url, pathutil::JoinPath(folder, "_twk_onlinesupport.htm"));
}

// --- opening and closing ------------------------------------------------------------------------

bool CWndMain::LoadProject(const CString& path) {
    const CString folder = GetFolderOfPath(path);
    if (folder.IsEmpty()) return false;
    if (!IsProjectPathLengthValid(folder)) {
        AppMessageBox(14400, msgbox::MB_OK | msgbox::MB_ICONWARNING);
        return false;
    }
    auto project = std::make_unique<CCDBProject>(folder);
    if (!project->Load(path)) return false;
    m_project = std::move(project);
    ShowView(1);
    AddRecentProject(m_project->GetName(), CTime::GetCurrentTime(), path);
    SetSettingString("ProjectOpenLastPath", folder, HKEY_CURRENT_USER);
    CMainStatusBar::SetText(CString::Formatted(LoadStringById(14419).c_str(), m_project->GetName().c_str()));
    UpdateTitle();
    PostCommand(this, 33123);
    return true;
}

void CWndMain::OnOpenProject() {
    if (IsSiteBuildRunning()) return;
    CString folder;
    GetSettingString("ProjectOpenLastPath", folder, HKEY_CURRENT_USER);
    if (folder.IsEmpty()) folder = GetDocumentsFolder();
    wxFileDialog dialog(this, wxString(), ToWx(folder), wxString(), "Tarnwick files (*.twk)|*.twk",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    if (!CloseProject()) return;
    if (!LoadProject(FromWx(dialog.GetPath()))) {
        AppMessageBox(14418, msgbox::MB_OK | msgbox::MB_ICONERROR);
        ShowView(0);
    }
}

void CWndMain::OpenRecentProject(unsigned commandId) {
    if (IsSiteBuildRunning()) return;
    const std::vector<RecentProjectEntry> entries = LoadRecentProjects();
    const size_t index = commandId - kFirstRecentCommand;
    if (index >= entries.size()) return;
    const CString path = entries[index].path;
    if (!pathutil::FileExists(path)) {
        AppMessageBox(14420, msgbox::MB_OK | msgbox::MB_ICONERROR);
        return;
    }
    if (!CloseProject()) return;
    if (!LoadProject(path)) {
        AppMessageBox(14418, msgbox::MB_OK | msgbox::MB_ICONERROR);
        ShowView(0);
    }
}

void CWndMain::OnOpenCommandLineProject() {
    if (!CloseProject()) return;
    const CString path = CTarnwickApp::GetCommandLineFile();
    if (!LoadProject(path)) {
        AppMessageBox(14418, msgbox::MB_OK | msgbox::MB_ICONERROR);
        OnAppExit();
    }
}

void CWndMain::OnCloseProject() { CloseProject(); }
