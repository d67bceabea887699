// Saving and the save prompt of the project session, the backup copy and the clean-up of cached
// resource tiles.
#include <unistd.h>

#include <filesystem>
#include <set>

#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "project/PendingDeletions.h"
#include "project/ProjectSession.h"
#include "project/ResourceBackups.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/SafeFileCopy.h"

namespace {

// The wait cursor for as long as the object lives.
class CBusy {
public:
    explicit CBusy(CProjectSessionUi& ui) : m_ui(ui) { m_ui.SetBusy(true); }
    ~CBusy() { m_ui.SetBusy(false); }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    CProjectSessionUi& m_ui;
};

CString Lower(CString text) {
    text.MakeLower();
    return text;
}

}  // namespace

bool CProjectSession::QuerySaveProject() {
    if (!m_project) return true;
    const CProjectSessionUi::Answer answer = m_ui.AskYesNoCancel(LoadStringById(14403));
    if (answer == CProjectSessionUi::Answer::kCancel) return false;
    // The only place where an edit in progress is committed before the project goes.
    if (m_hooks.commitEdit) m_hooks.commitEdit();
    if (answer == CProjectSessionUi::Answer::kYes) {
        if (!SaveProject()) {
            // The user asked for a save: the program stays where it was, and says why.
            m_ui.ShowError(GetSaveFailureText());
            return false;
        }
        FinishSave();
        return true;
    }
    // No: the files registered for removal stay, removed resources get their files back.
    ClearPendingDeletions();
    RestoreDeletedResources(*m_project);
    DiscardResourceBackups();
    return true;
}

bool CProjectSession::SaveProject() {
    CBusy busy(m_ui);
    if (!m_project) return false;
    return m_project->Save(m_project->GetFolder() + m_project->GetFileName());
}

CString CProjectSession::GetSaveFailureText() const {
    CString text = LoadStringById(14421);
    if (m_project && !m_project->GetLastSaveError().IsEmpty()) text += ":\n" + m_project->GetLastSaveError();
    return text;
}

void CProjectSession::FinishSave() {
    PurgePendingDeletions();
    PurgeUnusedResourceBitmaps();
}

bool CProjectSession::WriteBackupCopy() {
    if (!m_project) return false;
    const CString source = m_project->GetFolder() + m_project->GetFileName();
    return CopyFileSafely(source, source + "_backup");
}

void CProjectSession::PurgeUnusedResourceBitmaps() {
    namespace fs = std::filesystem;
    if (!m_project) return;
    std::set<CString> used;
    for (const auto& folder : m_project->m_resFolders)
        for (const auto& resource : folder->m_children) used.insert(Lower("_twkres_" + resource->GetId() + ".bmp"));
    std::error_code error;
    for (fs::directory_iterator it(pathutil::ToFs(m_project->GetCacheFolder()), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (fs::is_directory(it->symlink_status(ignored))) continue;
        const CString name = Lower(pathutil::FromFs(it->path().filename().string()));
        if (name.Left(8) == "_twkres_" && used.count(name) == 0) ::unlink(it->path().c_str());
    }
}
