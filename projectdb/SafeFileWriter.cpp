#include "projectdb/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/PathUtil.h"

SafeFileWriter::SafeFileWriter() { m_loading = false; }

SafeFileWriter::~SafeFileWriter() { Abort(); }

bool SafeFileWriter::Open(const CString& target) {
    Abort();
    m_failed = false;
    m_written = 0;
    m_target = target;
    std::string pattern = pathutil::ToFs(target) + ".tmp-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // The replacement keeps the permissions of the file it replaces; a new file gets the usual
    // ones (mkstemp makes it private).
    struct stat info {};
    if (::stat(pathutil::ToFs(target).c_str(), &info) == 0) {
        ::fchmod(fd, info.st_mode & 07777);
    } else {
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
        if (n <= 0) {
            m_failed = true;
            break;
        }
        done += static_cast<int>(n);
    }
    m_written += done;
    return done;
}

bool SafeFileWriter::Commit() {
    if (m_fd < 0) return false;
    bool ok = !m_failed && ::fsync(m_fd) == 0;
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    if (ok) ok = ::rename(pathutil::ToFs(m_tempPath).c_str(), pathutil::ToFs(m_target).c_str()) == 0;
    if (!ok) {
        ::unlink(pathutil::ToFs(m_tempPath).c_str());
        m_tempPath.Empty();
        return false;
    }
    m_tempPath.Empty();
    // The rename itself reaches the disk with the folder.
    CString folder = m_target;
    const int slash = folder.ReverseFind('/');
    folder = slash < 0 ? CString(".") : (slash == 0 ? CString("/") : folder.Left(slash));
    const int dirFd = ::open(pathutil::ToFs(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
