/*
 * Loads and rewrites settings hive files and keeps per-path problem reports in process-wide maps
 * guarded by g_problemMutex. LoadHive and UpdateHive both go through ReadHiveFile, Parse and
 * RecordProblem. UpdateHive holds an flock on a side file while it rereads, applies the change,
 * keeps a damaged copy when lines were malformed, and replaces the file through a temp file and
 * rename. Repairs wait in Repaired() until TakeDamagedHives hands each out once.
 */
#include "platform/SettingsHiveFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settingsfile {
namespace {

// "h" gives ".", "/h" gives "/", "/a/b/h" gives "/a/b".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Checks with the effective ids; on failure errno tells a missing file (ENOENT) from one that may
// not be written.
bool MayWrite(const std::string& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// Owns one descriptor and closes it on destruction; Close reports close's result and does nothing
// on a second call.
class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd = -1) : m_fd(fd) {}
    ~CFileDescriptor() { Close(); }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_fd; }
    bool Close() {
        if (m_fd < 0) return true;
        const bool ok = close(m_fd) == 0;
        m_fd = -1;
        return ok;
    }

private:
    int m_fd;
};

// Reads the whole file; `exists` false (and true returned) when there is no such file.
bool ReadHiveFile(const std::string& path, std::string& bytes, bool& exists, struct stat& info, std::string& error) {
    bytes.clear();
    exists = false;
    CFileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A missing file is success with exists false, which callers treat as an empty hive.
        if (errno == ENOENT) return true;
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    exists = true;
    // `info` is filled here for ReplaceAtomically to copy mode and owner from.
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        return false;
    }
    // The size is checked before reading and again during it, since the file can grow after fstat.
    if (static_cast<unsigned long long>(info.st_size) > kMaxHiveFileSize) {
        error = "is too large to be a settings file";
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
        if (bytes.size() > kMaxHiveFileSize) {
            error = "is too large to be a settings file";
            return false;
        }
    }
    return true;
}

// Guards both maps below, which are function-local statics built on first use.
std::mutex g_problemMutex;
std::map<std::string, std::string>& Problems() {
    static std::map<std::string, std::string> problems;
    return problems;
}
// Damaged hives replaced by a repaired one and not yet told to the user, by hive path.
std::map<std::string, DamagedHive>& Repaired() {
    static std::map<std::string, DamagedHive> repaired;
    return repaired;
}

// Records the outcome of a load; a problem is told on stderr once, not on every read.
void RecordProblem(const std::string& path, const std::string& problem) {
    std::lock_guard<std::mutex> lock(g_problemMutex);
    std::string& last = Problems()[path];
    // Prints only when the problem differs from the one last recorded, so repeated reads of one
    // damaged file print once; an empty problem prints nothing but resets the memory.
    if (!problem.empty() && problem != last) std::fprintf(stderr, "Tarnwick settings: %s\n", problem.c_str());
    last = problem;
}

std::string DescribeProblems(const std::string& path, const CSettingsHive& hive) {
    if (hive.GetProblemCount() == 0) return {};
    std::string text = path + ":" + std::to_string(hive.GetFirstProblemLine()) + ": ";
    text += hive.GetFirstProblem().substr(hive.GetFirstProblem().find(": ") + 2);
    if (hive.GetProblemCount() > 1) text += " (" + std::to_string(hive.GetProblemCount()) + " malformed lines in all)";
    return text + "; its other lines are used";
}

// "line N: what", with the number of malformed lines when there are more.
std::string SummariseProblems(const CSettingsHive& hive) {
    std::string text = hive.GetFirstProblem();
    if (hive.GetProblemCount() > 1) text += " (" + std::to_string(hive.GetProblemCount()) + " malformed lines in all)";
    return text;
}

// Loops over partial writes and retries on EINTR; a zero-byte write counts as failure so the loop
// cannot spin.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// Makes a rename or new link in the folder durable.
void SyncFolder(const std::string& folder) {
    CFileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) fsync(fd.Get());  // the rename is done; a failed folder sync changes nothing we can fix
}

// Pid plus a process-wide atomic counter, so threads and processes choose different names.
std::string UniqueTempPath(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
}

// Temp file in the same folder + fsync + rename; `old` describes the file being replaced, whose
// mode and owner the new one keeps where it can.
bool ReplaceAtomically(const std::string& path, const std::string& bytes, const struct stat* old) {
    std::string temp;
    int raw = -1;
    // O_EXCL never opens an existing file; EEXIST moves on to the next name, up to 100, and any
    // other error gives up.
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = UniqueTempPath(path);
        raw = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) return false;
    }
    if (raw < 0) return false;
    CFileDescriptor fd(raw);
    if (old) {
        // Copies all mode bits from the replaced file; a new hive keeps 0666 less the umask.
        fchmod(fd.Get(), old->st_mode & 07777);
        if (fchown(fd.Get(), old->st_uid, old->st_gid) != 0) {
            // Only root may give the file away; an owner rewriting their own file needs no change.
        }
    }
    // Data is fsynced and close is checked before the rename, so the rename never puts a short
    // file in place; on failure the temp file is removed and the hive is untouched.
    const bool written = WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0;
    if (!fd.Close() || !written || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

// Keeps the damaged file under a free name beside it: a hard link where the file system allows
// one, otherwise a copy.
bool KeepDamagedCopy(const std::string& path, const std::string& bytes, std::string& copy) {
    // Tries .damaged, then .damaged.2 up to .damaged.999. A hard link shares the old inode, and
    // the later rename only replaces the directory entry, so the link keeps the damaged bytes
    // without a copy.
    for (int number = 1; number < 1000; ++number) {
        copy = path + ".damaged" + (number == 1 ? std::string() : "." + std::to_string(number));
        if (link(path.c_str(), copy.c_str()) == 0) {
            SyncFolder(FolderOf(path));
            std::fprintf(stderr, "Tarnwick settings: the damaged file is kept as %s\n", copy.c_str());
            return true;
        }
        // Name taken: try the next. Any other link error falls back to writing `bytes` into a new
        // 0600 file.
        if (errno == EEXIST) continue;
        CFileDescriptor fd(open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.Get() < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const bool written = WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0;
        if (!fd.Close() || !written) {
            unlink(copy.c_str());
            return false;
        }
        std::fprintf(stderr, "Tarnwick settings: the damaged file is kept as %s\n", copy.c_str());
        return true;
    }
    return false;
}

}  // namespace

bool LoadHive(const std::string& path, CSettingsHive& hive) {
    std::string bytes, error;
    bool exists = false;
    struct stat info {};
    if (!ReadHiveFile(path, bytes, exists, info, error)) {
        // Parsing nothing empties the hive, as the header promises on failure.
        hive.Parse({});
        RecordProblem(path, path + " " + error);
        return false;
    }
    hive.Parse(bytes);
    RecordProblem(path, DescribeProblems(path, hive));
    return true;
}

bool UpdateHive(const std::string& path, const std::function<bool(CSettingsHive&)>& change) {
    // A file that exists but may not be written is closed to us, even where its folder is not.
    if (!MayWrite(path) && errno != ENOENT) return false;
    std::error_code failed;
    std::filesystem::create_directories(FolderOf(path), failed);
    if (failed) return false;

    const std::string lockPath = path + ".lock";
    int raw = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // flock works on a read-only descriptor, so a lock file this user may not write still serves.
    if (raw < 0) raw = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // a lock file made by another user
    if (raw < 0) return false;
    CFileDescriptor lockFd(raw);
    // Blocks until the lock is held, retrying on EINTR; lockFd releases it at any return, after
    // the rename.
    while (flock(lockFd.Get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;

    std::string bytes, error;
    bool exists = false;
    struct stat info {};
    // Rereading under the lock keeps changes another process wrote since any earlier load.
    if (!ReadHiveFile(path, bytes, exists, info, error)) {
        RecordProblem(path, path + " " + error);
        return false;  // never replace what we could not read
    }
    CSettingsHive hive;
    hive.Parse(bytes);
    RecordProblem(path, DescribeProblems(path, hive));
    // Taken before `change` runs, so it describes the file as read.
    const std::string problem = SummariseProblems(hive);
    if (!change(hive)) return false;
    std::string copy;
    // The damaged file is kept before being replaced; if no copy can be made, nothing is written.
    if (hive.GetProblemCount() > 0 && !KeepDamagedCopy(path, bytes, copy)) return false;
    if (!ReplaceAtomically(path, hive.Serialise(), exists ? &info : nullptr)) return false;
    RecordProblem(path, {});  // what is there now is whole
    if (!copy.empty()) {
        std::lock_guard<std::mutex> lock(g_problemMutex);
        Repaired()[path] = DamagedHive{path, problem, copy};
    }
    return true;
}

void RepairHive(const std::string& path) {
    CSettingsHive hive;
    // LoadHive checks without the lock; UpdateHive rereads under it with a change that alters
    // nothing, so only the parsed lines are rewritten and a damaged copy is kept.
    if (LoadHive(path, hive) && hive.GetProblemCount() > 0) UpdateHive(path, [](CSettingsHive&) { return true; });
}

// Queued repairs are taken and erased under the mutex, so each is reported once; any other path is
// loaded again and, if still malformed, listed with an empty copy.
std::vector<DamagedHive> TakeDamagedHives(const std::vector<std::string>& paths) {
    std::vector<DamagedHive> found;
    for (const std::string& path : paths) {
        {
            std::lock_guard<std::mutex> lock(g_problemMutex);
            const auto repaired = Repaired().find(path);
            if (repaired != Repaired().end()) {
                found.push_back(repaired->second);
                Repaired().erase(repaired);
                continue;
            }
        }
        CSettingsHive hive;
        if (LoadHive(path, hive) && hive.GetProblemCount() > 0)
            found.push_back(DamagedHive{path, SummariseProblems(hive), std::string()});
    }
    return found;
}

bool CanWriteHive(const std::string& path) {
    if (!MayWrite(path) && errno != ENOENT) return false;
    std::string folder = FolderOf(path);
    struct stat info {};
    // Walks up to the nearest existing folder: for /a/b/c/h with only /a present, /a is checked.
    // Any error but ENOENT, or reaching "/" or "." first, gives false.
    while (stat(folder.c_str(), &info) != 0) {
        if (errno != ENOENT || folder == "/" || folder == ".") return false;
        folder = FolderOf(folder);
    }
    // Creating entries needs write and search permission on that folder.
    return S_ISDIR(info.st_mode) && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string GetLastLoadProblem(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_problemMutex);
    const auto found = Problems().find(path);
    return found == Problems().end() ? std::string() : found->second;
}

}  // namespace settingsfile
