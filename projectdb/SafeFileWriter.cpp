/*
 * Writes a file through a temporary sibling and a final rename. Open follows the target's links,
 * refuses a target that is not a regular writable file, and makes "<target>.tmp-XXXXXX" with
 * mkstemp, giving it the permission bits the target has or would get; Write loops over partial
 * writes; Commit syncs, closes and renames, and Abort or the destructor removes the sibling. m_fd
 * and m_tempPath are set by Open and cleared by Commit or Abort, and the first failure stays in
 * m_error.
 */
#include "projectdb/SafeFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/PathUtil.h"

namespace {

constexpr char kTempSuffix[] = ".tmp-";
constexpr size_t kTempRandomLength = 6;  // mkstemp's XXXXXX
constexpr int kMaxLinks = 40;

// "/a/b" gives "/a", "/x" gives "/", and a bare "x" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The path with its symbolic links followed, the last one's target kept even when it does not
// exist yet; false (errno set) for a loop or an unreadable link.
bool FollowLinks(std::string& path) {
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat info {};
        // A path that is not a link, or that does not exist, ends the walk successfully, which is
        // how the target of a link to a file not made yet is kept.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string link(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) return false;
        if (static_cast<size_t>(length) >= link.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<size_t>(length));
        // A relative target counts from the link's folder: "/d/l" pointing to "x" becomes "/d/x".
        path = !link.empty() && link[0] == '/' ? link : FolderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

SafeFileWriter::SafeFileWriter() { m_loading = false; }

SafeFileWriter::~SafeFileWriter() { Abort(); }

bool SafeFileWriter::Fail(int error) {
    // Only the first error is kept, and 0 becomes EIO, so GetError is non-zero after any failure.
    if (m_error == 0) m_error = error ? error : EIO;
    return false;
}

bool SafeFileWriter::Open(const CString& target) {
    // Reopening discards any file left by an earlier Open that was not committed.
    Abort();
    m_failed = false;
    m_error = 0;
    m_written = 0;
    std::string path = pathutil::ToFs(target);
    if (!FollowLinks(path)) return Fail(errno);
    m_target = pathutil::FromFs(path);
    // The replacement keeps the permissions of the file it replaces; a new file gets the usual
    // ones (mkstemp makes it private). A file the user may not change is not replaced behind its
    // back, though the folder would allow the rename.
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) return Fail(errno);
    if (exists && !S_ISREG(info.st_mode)) return Fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
    std::string pattern = path + kTempSuffix + std::string(kTempRandomLength, 'X');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Fail(errno);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (exists) {
        ::fchmod(fd, info.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is set and put back; with mask 022 the new
        // file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    m_fd = fd;
    m_tempPath = pathutil::FromFs(pattern);
    return true;
}

int SafeFileWriter::Write(const void* data, int count) {
    if (m_fd < 0 || m_failed || count < 0) return 0;
    const char* bytes = static_cast<const char*>(data);
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes is taken as a full disk; m_failed then makes every later Write
        // return 0 and Commit fail.
        if (n <= 0) {
            m_failed = true;
            Fail(n < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<int>(n);
    }
    m_written += done;
    return done;
}

bool SafeFileWriter::Commit() {
    if (m_fd < 0) return Fail(EBADF);
    bool ok = !m_failed;
    if (ok && m_flushToDevice && ::fsync(m_fd) != 0) ok = Fail(errno);
    if (::close(m_fd) != 0 && ok) ok = Fail(errno);
    m_fd = -1;
    if (ok && ::rename(pathutil::ToFs(m_tempPath).c_str(), pathutil::ToFs(m_target).c_str()) != 0) ok = Fail(errno);
    // On any failure the sibling is removed and m_tempPath emptied, so the destructor's Abort has
    // nothing left to do.
    if (!ok) {
        ::unlink(pathutil::ToFs(m_tempPath).c_str());
        m_tempPath.Empty();
        return false;
    }
    m_tempPath.Empty();
    if (!m_flushToDevice) return true;
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(FolderOf(pathutil::ToFs(m_target)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void SafeFileWriter::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.IsEmpty()) {
        ::unlink(pathutil::ToFs(m_tempPath).c_str());
        m_tempPath.Empty();
    }
}

// Only names of exactly "<name>.tmp-" plus six characters match; lstat keeps a link with such a
// name from being followed, and files of other users are left alone.
void SafeFileWriter::RemoveLeftovers(const CString& target) {
    const std::string path = pathutil::ToFs(target), folder = FolderOf(path);
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + kTempSuffix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTempRandomLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string leftover = folder + "/" + name;
        struct stat info {};
        if (::lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(leftover.c_str());
    }
    ::closedir(dir);
}

bool WriteFileSafely(const CString& target, std::string_view bytes, DeviceFlush flush) {
    SafeFileWriter writer;
    if (flush == DeviceFlush::Skip) writer.SkipDeviceFlush();
    if (!writer.Open(target)) return false;
    while (!bytes.empty()) {
        // Write takes an int count, so the bytes go in pieces of at most 2^30.
        const int chunk = static_cast<int>(std::min<size_t>(bytes.size(), 1 << 30));
        if (writer.Write(bytes.data(), chunk) != chunk) return false;
        bytes.remove_prefix(static_cast<size_t>(chunk));
    }
    return writer.Commit();
}
