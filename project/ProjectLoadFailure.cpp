/*
 * Names why a project file failed to load and builds the message for it. DiagnoseProjectFile
 * checks existence, file type, readability and the stored version, in that order;
 * DescribeProjectLoadFailure puts the generic text, the path and the reason on separate lines.
 */
#include "project/ProjectLoadFailure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/FileVersions.h"

ProjectLoadFailure DiagnoseProjectFile(const CString& path) {
    const std::string fsPath = pathutil::ToFs(path);
    struct stat info {};
    // stat follows links, so a link to a missing file reads as missing.
    if (::stat(fsPath.c_str(), &info) != 0) return ProjectLoadFailure::kMissing;
    if (!S_ISREG(info.st_mode)) return ProjectLoadFailure::kUnreadable;
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ProjectLoadFailure::kUnreadable;
    ::close(fd);
    // A version a later program could have written; any other bytes make a damaged file.
    int32_t major = 0, minor = 0;
    // The version must be plausible and above the current one: major 2010 and minor 1 give
    // 2010*256+1 = 514561. An unreadable or implausible version, or one not above the current,
    // counts as damage.
    if (ReadProjectFileVersion(path, major, minor) && major >= 2006 && major < 10000 && minor >= 0 && minor < 256 &&
        major * 256 + minor > kFileVersionCurrent)
        return ProjectLoadFailure::kNewer;
    return ProjectLoadFailure::kDamaged;
}

CString DescribeProjectLoadFailure(const CString& path, ProjectLoadFailure failure) {
    // kNone keeps reason 0, so the text holds only the generic line and the path; kNotAFilePath
    // and kFolderTooLong are described here but never returned by DiagnoseProjectFile.
    unsigned reason = 0;
    switch (failure) {
    case ProjectLoadFailure::kNone: break;
    case ProjectLoadFailure::kNotAFilePath: reason = 14490; break;
    case ProjectLoadFailure::kFolderTooLong: reason = 14491; break;
    case ProjectLoadFailure::kMissing: reason = 14492; break;
    case ProjectLoadFailure::kUnreadable: reason = 14493; break;
    case ProjectLoadFailure::kNewer: reason = 14494; break;
    case ProjectLoadFailure::kDamaged: reason = 14495; break;
    }
    CString text = LoadStringById(14418) + "\n\n" + path;
    if (reason) text += "\n" + LoadStringById(reason);
    return text;
}
