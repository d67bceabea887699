#pragma once
// The open project and everything that starts and ends work on it: loading a project file with
// its safety copies (a legacy copy before an old file is converted, "<file>_backup" after every
// load, recovery from that backup when the file cannot be read), the preparation of a loaded
// project, the save prompt, saving, closing, and the window's title. It knows no window: it asks
// its questions through CProjectSessionUi and lends the project to the views through the hooks.
//
// The one rule: nothing the user made is lost on a failed read or save. A failed load leaves no
// project open and the file as it was (a damaged file is kept beside its restored copy); a failed
// save leaves the previous file, the pending deletions and the resource backups as they were.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "project/ProjectLoadFailure.h"
#include "project/ProjectSessionUi.h"

class CCDBBase;
class CCDBProject;
class CCDBResBase;

class CProjectSession {
public:
    enum class OpenResult { kOpened, kRefused, kFailed };

    explicit CProjectSession(CProjectSessionUi& ui);
    ~CProjectSession();
    CProjectSession(const CProjectSession&) = delete;
    CProjectSession& operator=(const CProjectSession&) = delete;

    void SetViewHooks(CProjectViewHooks hooks) { m_hooks = std::move(hooks); }
    CCDBProject* GetProject() const { return m_project.get(); }

    // --- opening -------------------------------------------------------------------------------
    // The save prompt, then the open project released, then LoadProject and, when it succeeds,
    // HandOverLoadedProject. kRefused leaves the open project as it was.
    OpenResult OpenProject(const CString& path);
    // Reads and prepares the project file and makes it the open project, in place of the one
    // open before. False leaves no project open; GetLastLoadFailure tells why.
    bool LoadProject(const CString& path);
    ProjectLoadFailure GetLastLoadFailure() const { return m_lastFailure; }
    // The views get the project, the workspace is shown, the project goes first in the recent
    // list and its folder is remembered for the next open-file dialog.
    void HandOverLoadedProject();
    // The views get null, then the project is freed.
    void CloseProject();

    // --- saving --------------------------------------------------------------------------------
    // True when the caller may go on: no project, Yes with a save that succeeded, or No.
    bool QuerySaveProject();
    // Writes the open project to its file; false without a project or when the write failed.
    bool SaveProject();
    // The message of a failed save: 14421 and, where the system gave one, the file and the reason.
    CString GetSaveFailureText() const;
    // After a save that succeeded: the pending deletions carried out, the resource backups
    // discarded, cached tiles of resources that are gone deleted.
    void FinishSave();
    // "<file>_backup" beside the project file; false when the copy failed.
    bool WriteBackupCopy();
    // Deletes the cached list tiles ("_twkres_*") that belong to no resource of the project.
    void PurgeUnusedResourceBitmaps();

    // --- preparation after a load --------------------------------------------------------------
    // The generated pictures of site/gre/ and their records; false without a project.
    bool ClearGreImageCache();
    // Lists the resources whose file is missing and removes them when the user agrees; false
    // without a project.
    bool CheckMissingResources();
    // Names of the built-in parts, component texts and the default document in the language of
    // the program. Always true.
    bool LocaliseProjectDefaults();

    // "<name> - Tarnwick - Corvane", or the product alone without a project.
    CString GetTitleText() const;

    // --- folders and the content tree (project creation, templates, publishing) ----------------
    // None reports errors: a failure is passed over and the work goes on with the next item.
    // Copies the whole tree below `source` into `target` (both folders), overwriting files; every
    // copy is writable by its owner (a read-only template stays usable). Links are left out.
    static void CopyFolderTree(const CString& target, const CString& source);
    // Makes every file and folder below the folder writable by its owner.
    static void ResetFileAttributes(const CString& folder);
    // Creates every level of `relative` ('/' or '\\' between levels, a trailing one allowed) below
    // `base`. A path with an empty, "." or ".." level creates nothing: it could lead outside.
    static void CreateFolderPath(const CString& base, const CString& relative);
    // Replaces every occurrence of `from` (case-sensitive) in the page file names of the node and
    // of every node below it.
    static void ReplaceInFileNames(CCDBBase* node, const CString& from, const CString& to);
    // Documents of the node's subtree whose layout needs the server framework get `extension`
    // (with its dot, ".php") in place of the part from the last dot (compared case-sensitively),
    // or appended without a dot. `changed` is set when a name changed and never cleared.
    void ApplyPageExtension(CCDBBase* node, const CString& extension, bool& changed);

private:
    // The backup read into the project and put in the file's place, the damaged file kept;
    // `fileRestored` tells whether the file now holds the backup.
    bool RecoverFromBackup(CCDBProject& project, const CString& path, bool& fileRestored);
    // Steps after the project became the open one.
    void PrepareLoadedProject();
    void CopyDefaultIcons();
    void SetViewProject(CCDBProject* project);

    CProjectSessionUi& m_ui;
    CProjectViewHooks m_hooks;
    std::unique_ptr<CCDBProject> m_project;
    ProjectLoadFailure m_lastFailure = ProjectLoadFailure::kNone;
};

// A resource whose file is missing, with the text that names it to the user.
struct CMissingResource {
    CCDBResBase* resource;
    CString display;  // the path below site/res/
};
// Every resource of every folder whose file exists neither under its exact name nor under a name
// in another letter case (projects made on Windows), in folder and resource order.
std::vector<CMissingResource> FindMissingResources(const CCDBProject& project);
// The copy kept of a damaged project file: "<path>_damaged", then "_damaged2", ... the first name
// not taken.
CString MakeDamagedCopyName(const CString& path);
