/*
 * Streams a regular source file in 64 KiB reads into a SafeFileWriter and commits only if every
 * read and write succeeded; on any early return the writer's destructor removes the new file.
 */
#include "projectdb/SafeFileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/PathUtil.h"
#include "projectdb/SafeFileWriter.h"

bool CopyFileSafely(const CString& from, const CString& to) {
    const int in = ::open(pathutil::ToFs(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return false;
    }
    SafeFileWriter out;
    bool ok = out.Open(to);
    char buffer[64 * 1024];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than ending the copy.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = out.Write(buffer, static_cast<int>(n)) == static_cast<int>(n);
    }
    ::close(in);
    return ok && out.Commit();
}
