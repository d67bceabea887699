#include "project/ProjectSession.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/Paths.h"
#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "imaging/GreImageCache.h"
#include "platform/CTime.h"
#include "platform/PathUtil.h"
#include "project/PlaceholderPages.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/SafeFileCopy.h"

namespace {

bool Exists(const CString& path) {
    struct stat info {};
    return ::lstat(pathutil::ToFs(path).c_str(), &info) == 0;
}

// Keeps the file under its damaged-copy name; true when there was nothing to keep or it is kept.
bool KeepDamagedFile(const CString& path) {
    if (!Exists(path)) return true;
    const CString kept = MakeDamagedCopyName(path);
    if (kept.IsEmpty()) return false;
    // A second name for the same bytes: the restore below then replaces only the first name.
    if (::link(pathutil::ToFs(path).c_str(), pathutil::ToFs(kept).c_str()) == 0) return true;
    return CopyFileSafely(path, kept);
}

}  // namespace

CString MakeDamagedCopyName(const CString& path) {
    CString name = path + "_damaged";
    for (int number = 2; Exists(name); ++number) {
        if (number > 9999) return CString();
        name = path + CString::Formatted("_damaged%d", number);
    }
    return name;
}

CProjectSession::CProjectSession(CProjectSessionUi& ui) : m_ui(ui) {}

CProjectSession::~CProjectSession() { CloseProject(); }

void CProjectSession::SetViewProject(CCDBProject* project) {
    if (m_hooks.setProject) m_hooks.setProject(project);
}

// --- opening -------------------------------------------------------------------------------------

CProjectSession::OpenResult CProjectSession::OpenProject(const CString& path) {
    if (!QuerySaveProject()) return OpenResult::kRefused;
    CloseProject();
    if (!LoadProject(path)) return OpenResult::kFailed;
    HandOverLoadedProject();
    return OpenResult::kOpened;
}

bool CProjectSession::LoadProject(const CString& path) {
    // Whatever the outcome, the project that was open is gone (callers release it first).
    CloseProject();
    m_lastFailure = ProjectLoadFailure::kNone;
    CString fullPath = path;
    fullPath.Replace('\\', '/');
    const int slash = fullPath.ReverseFind('/');
    if (slash < 0) {
        m_lastFailure = ProjectLoadFailure::kNotAFilePath;
        return false;
    }
    const CString folder = slash == 0 ? CString("/") : fullPath.Left(slash);
    const CString fileName = fullPath.Mid(slash + 1);
    if (!IsProjectPathLengthValid(folder)) {
        m_ui.ShowWarning(LoadStringById(14400));
        m_lastFailure = ProjectLoadFailure::kFolderTooLong;
        return false;
    }
    // A file older than this program's format is converted on reading: its original stays.
    int32_t major = 0, minor = 0;
    if (ReadProjectFileVersion(fullPath, major, minor) && (major < 2006 || (major == 2006 && minor < 0)))
        CopyFileSafely(fullPath,
                       CString::Formatted("%s/legacy_%d_%d_%s_backup", folder.c_str(), major, minor, fileName.c_str()));

    auto project = std::make_unique<CCDBProject>(folder);
    bool fileIsGood = true;
    if (!project->Load(fullPath)) {
        m_lastFailure = DiagnoseProjectFile(fullPath);
        if (!RecoverFromBackup(*project, fullPath, fileIsGood)) return false;
    }
    // The root has no page of its own; the name is the file's, not the backup's.
    project->m_root.SetFilename(CString());
    project->SetFileName(fileName);
    m_project = std::move(project);
    // A damaged file that could not be replaced must not become the backup.
    if (fileIsGood) WriteBackupCopy();
    PrepareLoadedProject();
    m_lastFailure = ProjectLoadFailure::kNone;
    return true;
}

bool CProjectSession::RecoverFromBackup(CCDBProject& project, const CString& path, bool& fileRestored) {
    const CString backup = path + "_backup";
    if (!pathutil::FileExists(backup)) return false;
    if (!m_ui.AskYesNo(LoadStringById(14401))) return false;
    if (!project.Load(backup)) return false;
    // The damaged file is the user's too: it stays beside the restored one.
    fileRestored = KeepDamagedFile(path) && CopyFileSafely(backup, path);
    return true;
}

void CProjectSession::PrepareLoadedProject() {
    m_project->m_root.SetChangedRecursive(true);
    ClearGreImageCache();
    CheckMissingResources();
    CopyDefaultIcons();
    CreatePlaceholderPages(*m_project, nullptr);
    LocaliseProjectDefaults();
}

void CProjectSession::CopyDefaultIcons() {
    // A project moved without its site folder gets the folder the icons belong in.
    CreateFolderPath(m_project->GetFolder(), "site/res/default/");
    const CString target = m_project->GetSiteResFolder() + "default/";
    for (const char* icon : {"contenticonnormal.png", "contenticonsmall.png"})
        CopyFileSafely(GetSystemPath() + icon, target + icon);
}

void CProjectSession::HandOverLoadedProject() {
    if (!m_project) return;
    SetViewProject(m_project.get());
    if (m_hooks.showView) m_hooks.showView(1);
    const CString folder = m_project->GetFolder();
    AddRecentProject(m_project->GetName(), CTime::GetCurrentTime(), folder + m_project->GetFileName());
    SetSettingString("ProjectOpenLastPath", folder, HKEY_CURRENT_USER);
}

void CProjectSession::CloseProject() {
    if (!m_project) return;
    SetViewProject(nullptr);
    m_project.reset();
}

bool CProjectSession::ClearGreImageCache() { return m_project && PurgeGreImages(m_project.get()); }

CString CProjectSession::GetTitleText() const {
    const CString product = LoadStringById(14436);
    return m_project ? m_project->GetName() + " - " + product : product;
}
