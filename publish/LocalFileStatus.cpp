/*
 * Reads a local file's size and modification time through stat, after converting the path to the
 * file system's form.
 */
#include "publish/LocalFileStatus.h"

#include <sys/stat.h>

#include "platform/PathUtil.h"

bool ReadLocalFileStatus(const CString& path, int64_t& size, CTime& modified)
{
    struct stat status {};
    // An empty path, a failed stat or an entry that is not a regular file gives false and leaves
    // size and modified untouched.
    if (path.IsEmpty() || stat(pathutil::ToFs(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    size = static_cast<int64_t>(status.st_size);
    modified = CTime(static_cast<int64_t>(status.st_mtime));  // whole seconds, as the records keep it
    return true;
}
