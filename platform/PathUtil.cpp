/*
 * Path helpers over POSIX calls. Names are joined as 8-bit program text and converted to UTF-8
 * only where they reach stat, lstat, mkdir or opendir.
 */
#include "platform/PathUtil.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/Cp1252.h"

namespace pathutil {

CString JoinPath(const CString& folder, const CString& name) {
    // Leading slashes of name are dropped, so "a" joined with "/b" gives "a/b" rather than an
    // absolute path.
    if (folder.IsEmpty()) return name;
    CString result = WithTrailingSeparator(folder);
    CString rest = name;
    rest.TrimLeft('/');
    return result + rest;
}

bool IsSafePathSegment(const CString& name) {
    if (name.IsEmpty() || name == "." || name == "..") return false;
    for (char ch : name.view())
        if (ch == '/' || ch == '\\' || ch == ':' || ch == '\0') return false;
    return true;
}

CString WithTrailingSeparator(const CString& folder) {
    if (folder.IsEmpty() || folder.view().back() == '/') return folder;
    return folder + '/';
}

std::string ToFs(const CString& path) { return cp1252::ToUtf8(path.view()); }

CString FromFs(const std::string& path) { return cp1252::FromUtf8(path); }

bool FileExists(const CString& path) {
    struct stat info {};
    return stat(ToFs(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const CString& path) {
    struct stat info {};
    return stat(ToFs(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolderNoLink(const CString& path, bool* created) {
    if (created) *created = false;
    const std::string fs = ToFs(path);
    if (mkdir(fs.c_str(), 0777) == 0) {
        if (created) *created = true;
        return true;
    }
    // Any failure other than an existing entry is final. lstat is used rather than stat, so a link
    // to a folder gives false.
    if (errno != EEXIST) return false;
    struct stat info {};
    return lstat(fs.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

CString ResolveNameCase(const CString& folder, const CString& name) {
    struct stat info {};
    // An exact match wins without reading the folder; lstat also accepts a dangling link of that
    // name.
    if (lstat(ToFs(JoinPath(folder, name)).c_str(), &info) == 0) return name;
    DIR* dir = opendir(ToFs(folder.IsEmpty() ? CString(".") : folder).c_str());
    if (!dir) return name;
    CString match = name;
    // When several entries differ only in case, the first in readdir order wins, and that order
    // depends on the file system.
    while (const dirent* entry = readdir(dir)) {
        CString candidate = FromFs(entry->d_name);
        if (candidate.CompareNoCase(name) == 0) {
            match = candidate;
            break;
        }
    }
    closedir(dir);
    return match;
}

}  // namespace pathutil
