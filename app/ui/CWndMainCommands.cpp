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
#include "app/ui/WorkspaceViewHost.h"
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

namespace {

// Nodes that have a page of their own (the root and groups have none).
int CountPages(const CCDBBase& node) {
    int count = node.GetFilename().IsEmpty() ? 0 : 1;
    for (int i = 0; i < node.GetChildCount(); ++i) count += CountPages(*node.GetChild(i));
    return count;
}

}  // namespace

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
    case 57667: case 57666: OnHelpTopic(0); return true;
    // F1 asks about what is on the screen: the workspace has its own page.
    case 57670:
        if (auto* workspace = dynamic_cast<CWorkspaceViewHost*>(m_workspaceView);
            workspace && m_workspaceView->IsShown() && GetProject())
            OnHelpTopic(workspace->GetHelpTopic());
        else
            OnHelpTopic(0);
        return true;
    case 33050: OnOpenProject(); return true;
    case 33209: OnOpenCommandLineProject(); return true;
    case 33048: OnCloseProject(); return true;
    case 33054: OnSaveProject(); return true;
    case 33202: RebuildAllDocuments(); return true;
    case 33081: OnAbout(); return true;
    case 33046: OnToggleUpdateOnStart(); return true;
    case 32784: OnStartupTip(); return true;
    case 33226: OnTipOfTheDay(); return true;
    case 33230: OnOnlineSupport(); return true;
    case 33144: OnProjectColors(); return true;
    case 33145: OnGreStyles(); return true;
    case 33150: OnTextStyles(); return true;
    case 33049: OnNewProject(); return true;
    case 33252: OnNewEmptyProject(); return true;
    case 33148: ShowProjectProperties(0); return true;
    // Answered by the frame but not yet available (see OnUpdateUIQuery): a key or a stale post
    // must not reach the views with them.
    case 33047: case 33055: case 57610: case 33251:
    case 33146: case 33147: case 33169: case 33203: case 33204:
    case 33205: case 33206:
        return true;
    default: return false;
    }
}

void CWndMain::MarkAllDocumentsChanged() {
    if (GetProject()) GetProject()->m_root.SetChangedRecursive(true);
}

bool CWndMain::ClearGreImageCache() { return m_session.ClearGreImageCache(); }

void CWndMain::RebuildAllDocuments() {
    if (!GetProject()) return;
    // A rebuild pumps messages between pages: F5 or the menu must not start a second one (the
    // renderer holds the busy flag while it walks the tree).
    if (IsSiteBuildRunning()) return;
    wxBusyCursor busy;
    ClearGreImageCache();
    CREHRE renderer(GetProject(), CREHRE::kOutput);
    const bool walked = renderer.RenderAll([](int position, int range, const CString& text) {
        CMainStatusBar::SetProgress(position, range, text);
    });
    if (walked) CMainStatusBar::SetText(DescribeWrittenPages(renderer));
    // The walk clears the flag of every page it wrote; a page that failed stays marked, so the
    // next build and the next smart upload still take it.
    ReportUnbuiltPages(renderer);
    PostCommand(this, 33167);
}

CString CWndMain::DescribeWrittenPages(const CREHRE& renderer) const {
    const int written = CountPages(GetProject()->m_root) - static_cast<int>(renderer.GetFailedPages().size()) -
                        static_cast<int>(renderer.GetRefusedPages().size());
    // Table texts take their arguments in place: no printf over a text that a language pack made.
    CString text = LoadStringById(written == 1 ? 3521 : 3520);
    text.Replace("%d", CString::Formatted("%d", written));
    const int at = text.Find("%s");
    CString folder = GetProject()->GetSiteFolder();
    folder.TrimRight('/');
    if (at >= 0) text = text.Left(at) + folder + text.Mid(at + 2);
    return text;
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

