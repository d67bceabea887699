// New projects from the main window: the template wizard, the empty project and template
// packages. The files are made by the project folder's creation routines; here are the questions,
// the hand-over of the new project to the views and the texts around it.
#include <wx/utils.h>

#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/XmlCatalogs.h"
#include "app/ui/CDlgTip.h"
#include "app/ui/CMainStatusBar.h"
#include "app/ui/CWndMain.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "project/ComponentDefinitions.h"
#include "project/NewProjectCreation.h"
#include "project/ProjectLoadFailure.h"
#include "project/ui/CDlgProjectNewEmpty.h"
#include "project/ui/NewProjectPages.h"
#include "projectdb/CCDBProject.h"
#include "publish/TwkfProfiles.h"
#include "render/page/SiteBuildState.h"

namespace {

// The tip that ShowCreatedProject shows once a new project is open.
constexpr int kNewProjectTip = 100;

// Only the first "%s" is replaced, and no printf runs over a translated text; a text without "%s"
// comes back unchanged. For example, "Project %s created" with "Shop" gives "Project Shop
// created".
CString FormatWithName(unsigned stringId, const CString& name) {
    CString text = LoadStringById(stringId);
    const int at = text.Find("%s");
    return at < 0 ? text : text.Left(at) + name + text.Mid(at + 2);
}

// The localiser's lists for a template's author (setting DebugLocalization = 1).
void ShowLocalisationReport(const CPackageProjectOutcome& outcome) {
    uint32_t debug = 0;
    // The lists appear only when the setting exists and reads exactly 1. A missing setting or any
    // other value shows nothing.
    if (!GetSettingDword("DebugLocalization", debug, HKEY_LOCAL_MACHINE) || debug != 1) return;
    const std::pair<const char*, const CString*> lists[] = {
        {"Missing keywords:\n", &outcome.missingKeys},
        {"Duplicate keyword definitions:\n", &outcome.duplicateKeys},
        {"Missing main documents for translation:\n", &outcome.untranslatedDocuments},
        {"Invalid resource folder names (generates an invalid folder filename):\n", &outcome.invalidFolderNames},
    };
    // Each non-empty list gets a message box of its own, with its heading before it.
    for (const auto& [heading, list] : lists)
        if (!list->IsEmpty()) AppMessageBox(CString(heading) + *list, msgbox::MB_OK | msgbox::MB_ICONWARNING);
}

}  // namespace

// The project must already be open and handed to the views, since GetProject() is dereferenced
// here. Both creation paths call this only after a successful load.
void CWndMain::ShowCreatedProject(unsigned statusId) {
    CMainStatusBar::SetText(FormatWithName(statusId, GetProject()->GetName()));
    UpdateTitle();
    // The start document is shown before the tip comes up.
    ProcessCommand(33123);
    Refresh();
    CDlgTip tip(kNewProjectTip, true, this);
    tip.DoModal();
}

// By this point the previous project has already been closed, so the start view and an empty
// status bar stand in for it.
void CWndMain::ReportFailedNewProject(const CString& text) {
    AppMessageBox(text, msgbox::MB_OK | msgbox::MB_ICONERROR);
    ShowView(0);
    UpdateTitle();
    CMainStatusBar::SetText(CString());
}

void CWndMain::OnNewProject() {
    if (IsSiteBuildRunning()) return;
    CNewProjectChoice choice;
    // The wizard comes before the save prompt. Cancelling either one leaves the open project
    // untouched.
    if (!RunNewProjectWizard(this, choice) || !QuerySaveProject()) return;
    wxBusyCursor busy;
    // From here on the old project is gone, so every failure below ends with no project open.
    m_session.CloseProject();
    const CString safeName = MakeTemplateProjectSafeName(choice.name);
    NewProjectPlaceProblem problem = NewProjectPlaceProblem::kNone;
    const CString file = CopyTemplateProject(choice.entry, GetProjectTemplatesFolder(), choice.location, safeName, problem);
    SetSettingString("ProjectNewLastPath", choice.location, HKEY_CURRENT_USER);
    // An empty file name with the problem still at kNone gets the generic text. Any other problem
    // is described together with the folder the project would have had.
    if (file.IsEmpty()) {
        ReportFailedNewProject(problem == NewProjectPlaceProblem::kNone
                                   ? LoadStringById(14903)
                                   : DescribeNewProjectPlaceProblem(problem, GetNewProjectFolder(choice.location, safeName)));
        return;
    }
    if (!m_session.LoadProject(file)) {
        ReportFailedNewProject(DescribeProjectLoadFailure(file, m_session.GetLastLoadFailure()));
        return;
    }
    // The new project takes its name, a file name of safeName plus ".twk", the scheme and the info
    // in memory. The save below writes them to disk.
    PrepareNewTemplateProject(*GetProject(), choice.name, safeName + ".twk", choice.scheme.get(), choice.info);
    m_session.ClearGreImageCache();
    m_session.HandOverLoadedProject();
    // A failed save is reported but the project stays open and is still shown. The backup copy is
    // written only after a save that worked.
    if (m_session.SaveProject()) {
        m_session.FinishSave();
        m_session.WriteBackupCopy();
    } else {
        AppMessageBox(m_session.GetSaveFailureText(), msgbox::MB_OK | msgbox::MB_ICONERROR);
    }
    ShowCreatedProject(14417);
}

// The return value is not needed: CreateProjectFromPackage reports its own failures.
void CWndMain::OnNewEmptyProject() {
    if (IsSiteBuildRunning()) return;
    CDlgProjectNewEmpty dialog(this);
    if (dialog.ShowModal() != wxID_OK) return;
    SetSettingString("ProjectNewLastPath", dialog.m_location, HKEY_CURRENT_USER);
    CreateProjectFromPackage(GetProjectTemplatesFolder() + "blank_project.zip",
                             GetNewProjectFolder(dialog.m_location, MakeEmptyProjectSafeName(dialog.m_name)), dialog.m_name,
                             CNewProjectInfo::MakeDefault(), false);
}

// Returns true only when the new project is open. The files are made first, then the save prompt,
// the close and the load follow.
bool CWndMain::CreateProjectFromPackage(const CString& package, const CString& projectFolder, const CString& name,
                                        const CNewProjectInfo& info, bool requireSignature) {
    CPackageProjectOutcome outcome;
    {
        wxBusyCursor busy;
        CPackageProjectRequest request;
        request.package = package;
        request.projectFolder = projectFolder;
        request.name = name;
        request.info = info;
        request.requireSignature = requireSignature;
        request.languageCode = GetLanguageCode();
        FindTwkfSystemType(request.frameworkType);
        request.componentsFolder = GetUserComponentsFolder();
        request.systemComponentsFolder = GetComponentsFolder();
        outcome = CreateProjectFilesFromPackage(request);
    }
    // Any result other than kCreated is shown with its own message, and nothing has been closed
    // yet.
    if (outcome.result != PackageProjectResult::kCreated) {
        AppMessageBox(GetPackageProjectMessageId(outcome.result), msgbox::MB_OK | msgbox::MB_ICONERROR);
        return false;
    }
    ShowLocalisationReport(outcome);
    // Cancel here leaves the new project on disk, unopened, and the open one as it was.
    if (!QuerySaveProject()) return false;
    wxBusyCursor busy;
    m_session.CloseProject();
    // The old project was closed just above, so a failed load leaves no project open at all.
    if (!m_session.LoadProject(outcome.projectFile)) {
        ReportFailedNewProject(LoadStringById(14418));
        return false;
    }
    m_session.HandOverLoadedProject();
    ShowCreatedProject(14419);
    return true;
}
