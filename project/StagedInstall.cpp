/*
 * Unpacks an archive into a hidden staging folder made inside the target, lists what arrived, then
 * moves it into the target. Folders are created first, then each file is renamed over its
 * destination, and the file it replaces is renamed aside into the staging folder's ".replaced"
 * subfolder. InstallMoves records every rename and every folder it created, so a failure at any
 * step lets Undo rename each file back and restore what was set aside. Prepare must run before any
 * move, because replaced files go into the folder it makes. StagingFolder's destructor removes the
 * staging folder, with anything left in it, on every return path.
 */
#include "project/StagedInstall.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/PathUtil.h"
#include "project/CZipReader.h"

namespace fs = std::filesystem;

namespace {

// Works on the text only: "a/b/c" gives "a/b", "/x" gives "/", and a name without a slash gives
// ".".
std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes the folder's own entries, the renames inside it, to disk. A folder that cannot be opened
// is skipped silently.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A private folder inside the target (so that its files move into place by rename), removed with
// whatever is left in it.
class StagingFolder {
public:
    explicit StagingFolder(const std::string& parent) {
        std::string pattern = parent + "/.update-staging-XXXXXX";
        // mkdtemp replaces the six X characters in place and creates the folder. On failure m_path
        // stays empty, and the caller checks for that.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~StagingFolder() {
        std::error_code ignored;
        // Removal errors are ignored because a destructor cannot report them. An empty path means
        // no folder was made, so nothing is removed.
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The moves of one install, each remembered so that all of them can be taken back.
class InstallMoves {
public:
    InstallMoves(std::string target, std::string staging)
        : m_target(std::move(target)), m_staging(std::move(staging)), m_replaced(m_staging + "/.replaced") {}

    // Fails when the folder already exists or cannot be made. Mode 0700 gives only the owner
    // access to the set-aside files.
    bool Prepare() { return mkdir(m_replaced.c_str(), 0700) == 0; }

    // Makes the folder and those above it below the target, refusing links and files on the way.
    bool MakeFolders(const std::string& relative) {
        // Walks the relative path one part at a time: for "a/b", target/a is made or confirmed
        // before target/a/b.
        std::string path = m_target;
        size_t start = 0;
        while (start < relative.size()) {
            size_t slash = relative.find('/', start);
            if (slash == std::string::npos) slash = relative.size();
            path += "/" + relative.substr(start, slash - start);
            start = slash + 1;
            bool created = false;
            if (!pathutil::MakeFolderNoLink(pathutil::FromFs(path), &created)) return false;
            // Only folders that this call created are recorded, so Undo removes those and never a
            // folder that existed before.
            if (created) {
                m_madeFolders.push_back(path);
                m_touchedFolders.insert(ParentOf(path));
            }
        }
        return true;
    }

    // Puts the staged file in its place; what stood there is kept aside until the end.
    bool MoveFile(const std::string& relative) {
        const std::string staged = m_staging + "/" + relative, target = m_target + "/" + relative;
        const size_t slash = relative.find_last_of('/');
        // The file's folders are made first; for "a/b.txt" that means "a".
        if (slash != std::string::npos && !MakeFolders(relative.substr(0, slash))) return false;
        std::string kept;
        struct stat info {};
        // lstat looks at the entry itself, so a link at the target is set aside like a file and is
        // not followed. A folder standing there is refused.
        if (lstat(target.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) return false;
            // The kept file is named by the move's index, so the fourth move keeps its old file as
            // .replaced/3 and names never collide.
            kept = m_replaced + "/" + std::to_string(m_moves.size());
            if (rename(target.c_str(), kept.c_str()) != 0) return false;
        } else if (errno != ENOENT) {
            return false;
        }
        if (rename(staged.c_str(), target.c_str()) != 0) {
            // The set-aside file is put back at once because this move is not recorded, so Undo
            // would never restore it.
            if (!kept.empty()) rename(kept.c_str(), target.c_str());
            return false;
        }
        m_moves.push_back({staged, target, kept});
        m_touchedFolders.insert(ParentOf(target));
        return true;
    }

    // Takes every move back, newest first, and removes the folders it made.
    void Undo() {
        // Each new file goes back to the staging folder, or is deleted if that rename fails. Then
        // the kept file returns to its place; a failure there is only reported on standard error.
        for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move) {
            if (rename(move->target.c_str(), move->staged.c_str()) != 0) unlink(move->target.c_str());
            if (!move->kept.empty() && rename(move->kept.c_str(), move->target.c_str()) != 0)
                std::fprintf(stderr, "Tarnwick update: %s could not be put back\n", move->target.c_str());
        }
        m_moves.clear();
        // Folders are removed in the reverse order of their creation, so inner folders go first.
        // rmdir removes only empty folders, so a folder that still holds entries stays.
        for (auto folder = m_madeFolders.rbegin(); folder != m_madeFolders.rend(); ++folder) rmdir(folder->c_str());
        m_madeFolders.clear();
    }

    // The renames reach the disk with their folders.
    void SyncFolders() const {
        for (const std::string& folder : m_touchedFolders) SyncFolder(folder);
    }

private:
    struct Move {
        std::string staged, target, kept;
    };
    std::string m_target, m_staging, m_replaced;
    std::vector<Move> m_moves;
    std::vector<std::string> m_madeFolders;
    std::set<std::string> m_touchedFolders;
};

// What the staging folder holds, relative to it, folders before the files inside them.
bool ListStaged(const std::string& staging, std::vector<std::string>& folders, std::vector<std::string>& files) {
    std::error_code error;
    // An iterator error ends the walk, and the function then returns false.
    for (fs::recursive_directory_iterator it(staging, error), end; !error && it != end; it.increment(error)) {
        const std::string relative = it->path().lexically_relative(staging).generic_string();
        // Links are rejected, links to folders included, because is_directory follows links. Any
        // entry that is neither a plain folder nor a plain file fails the whole listing.
        if (it->is_directory(error) && !it->is_symlink(error))
            folders.push_back(relative);
        else if (it->is_regular_file(error) && !it->is_symlink(error))
            files.push_back(relative);
        else
            return false;  // the reader writes nothing else
    }
    // Sorting puts "a" before "a/b", so parent folders are handled before their children.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    return !error;
}

}  // namespace

bool InstallArchiveInto(CZipReader& zip, const CString& folder) {
    // Trailing slashes are stripped next, keeping a lone "/", so every joined path gets exactly
    // one separator.
    std::string target = pathutil::ToFs(folder);
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    // The staging folder lies inside the target, so every later rename stays within one file
    // system.
    StagingFolder staging(target);
    if (staging.Path().empty()) return false;
    // A failure here returns before any target file has changed.
    if (!zip.ExtractAll(pathutil::FromFs(staging.Path()))) return false;

    std::vector<std::string> folders, files;
    if (!ListStaged(staging.Path(), folders, files)) return false;
    InstallMoves moves(target, staging.Path());
    if (!moves.Prepare()) return false;
    bool ok = true;
    // Once a step fails, the loops skip the rest, so Undo sees exactly the moves that were made.
    for (const std::string& relative : folders)
        if (ok) ok = moves.MakeFolders(relative);
    for (const std::string& relative : files)
        if (ok) ok = moves.MoveFile(relative);
    if (!ok) {
        moves.Undo();
        return false;
    }
    // Folders are synced only on success; after Undo nothing is synced.
    moves.SyncFolders();
    return true;
}
