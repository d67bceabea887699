// The project's resource lookups, resource paths and URLs, and the file blocks of exchange files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "persist/CPSArchive.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"

namespace {

constexpr int kBlockChunk = 65536;

bool IsBuiltInIcon(const CCDBResBase* resource) {
    if (!resource) return false;
    const CString id = resource->GetId();
    return id.CompareNoCase(CCDBProject::kNormalIconId) == 0 || id.CompareNoCase(CCDBProject::kSmallIconId) == 0;
}

// The folder's directory and the resource's file name, when both are there and each can be
// joined to a folder as one name.
bool GetNames(const CCDBResFolder* folder, const CCDBResBase* resource, CString& directory, CString& file) {
    if (!folder || !resource) return false;
    directory = folder->GetFilename();
    file = resource->GetFilename();
    return pathutil::IsSafePathSegment(directory) && pathutil::IsSafePathSegment(file);
}

bool HasThumbnail(const CCDBResBase* resource) {
    if (!resource || resource->GetType() != CCDBResBase::kImage) return false;
    const auto* image = dynamic_cast<const CCDBResImage*>(resource);
    return image && image->m_hasThumbnail;
}

// Thumbnails are PNG files: a ".gif" extension (any case) becomes ".png". Only the file name's
// own extension counts, so folder names and inner dots are left alone.
CString ThumbnailName(const CString& file) {
    const int length = file.GetLength();
    if (length >= 4 && file.Mid(length - 4).CompareNoCase(".gif") == 0) return file.Left(length - 4) + ".png";
    return file;
}

bool MakeFolder(const CString& path) {
    if (::mkdir(pathutil::ToFs(path).c_str(), 0777) == 0 || errno == EEXIST) return pathutil::FolderExists(path);
    return false;
}

}  // namespace

CCDBResBase* CCDBProject::FindResource(const CString& id) const {
    for (const auto& folder : m_resFolders) {
        if (!folder) continue;
        for (const auto& child : folder->m_children)
            if (child && child->GetId().CompareNoCase(id) == 0) return child.get();
    }
    if (id.CompareNoCase(kNormalIconId) == 0) return const_cast<CCDBResImage*>(&m_normalIcon);
    if (id.CompareNoCase(kSmallIconId) == 0) return const_cast<CCDBResImage*>(&m_smallIcon);
    return nullptr;
}

CCDBResFolder* CCDBProject::FindResourceFolderOf(const CString& id) const {
    for (const auto& folder : m_resFolders) {
        if (!folder) continue;
        for (const auto& child : folder->m_children)
            if (child && child->GetId().CompareNoCase(id) == 0) return folder.get();
    }
    return nullptr;
}

CCDBResFolder* CCDBProject::FindResFolderOf(const CCDBResBase* resource) const {
    for (const auto& folder : m_resFolders)
        if (folder && folder->Contains(resource)) return folder.get();
    return nullptr;
}

CCDBResFolder* CCDBProject::FindResFolderById(const CString& id) const {
    for (const auto& folder : m_resFolders)
        if (folder && folder->GetId() == id) return folder.get();
    return nullptr;
}

CCDBResFolder* CCDBProject::FindResFolderByDir(const CString& directory) const {
    for (const auto& folder : m_resFolders)
        if (folder && folder->GetFilename().CompareNoCase(directory) == 0) return folder.get();
    return nullptr;
}

CCDBResFolder* CCDBProject::GetDefaultResFolder() const {
    for (const auto& folder : m_resFolders)
        if (folder && folder->m_kind == CCDBResFolder::kDefaultFolder) return folder.get();
    return nullptr;
}

CString CCDBProject::GetResourceFilePath(const CCDBResFolder* folder, const CCDBResBase* resource) const {
    if (IsBuiltInIcon(resource)) return GetSiteResFolder() + "default/" + resource->GetFilename();
    CString directory, file;
    if (!GetNames(folder, resource, directory, file)) return CString();
    return GetSiteResFolder() + directory + "/" + file;
}

CString CCDBProject::GetResourceThumbFilePath(const CCDBResFolder* folder, const CCDBResBase* resource) const {
    CString directory, file;
    if (IsBuiltInIcon(resource) || !HasThumbnail(resource) || !GetNames(folder, resource, directory, file)) return CString();
    return GetSiteResFolder() + directory + "/tn/" + ThumbnailName(file);
}

CString CCDBProject::GetResourceUrl(const CCDBResFolder* folder, const CCDBResBase* resource) const {
    if (IsBuiltInIcon(resource)) return "res/default/" + resource->GetFilename();
    CString directory, file;
    if (!GetNames(folder, resource, directory, file)) return CString();
    return UrlEscape("res/" + directory + "/" + file);
}

CString CCDBProject::GetResourceThumbUrl(const CCDBResFolder* folder, const CCDBResBase* resource) const {
    CString directory, file;
    if (IsBuiltInIcon(resource) || !HasThumbnail(resource) || !GetNames(folder, resource, directory, file)) return CString();
    return UrlEscape("res/" + directory + "/tn/" + ThumbnailName(file));
}

CString CCDBProject::GetResourcePathById(const CString& id) const {
    return GetResourceFilePath(FindResourceFolderOf(id), FindResource(id));
}

CString CCDBProject::GetResourceThumbPathById(const CString& id) const {
    return GetResourceThumbFilePath(FindResourceFolderOf(id), FindResource(id));
}

CString CCDBProject::GetResourceUrlById(const CString& id) const { return GetResourceUrl(FindResourceFolderOf(id), FindResource(id)); }

CString CCDBProject::GetResourceThumbUrlById(const CString& id) const {
    return GetResourceThumbUrl(FindResourceFolderOf(id), FindResource(id));
}

CString CCDBProject::GetStyleSheetFileName() const {
    if (m_fileName.IsEmpty()) return CString();
    // A project file without an extension still gets a stylesheet of its own name.
    const int dot = m_fileName.ReverseFind('.');
    return (dot < 0 ? m_fileName : m_fileName.Left(dot)) + ".css";
}

bool CCDBProject::WriteFileBlock(CPSArchive& ar, const CString& path) {
    FILE* file = std::fopen(pathutil::ToFs(path).c_str(), "rb");
    if (!file) return false;
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || info.st_size > INT32_MAX) {
        std::fclose(file);
        return false;
    }
    const auto size = static_cast<int32_t>(info.st_size);
    ar << size;
    std::vector<char> chunk(kBlockChunk);
    int32_t left = size;
    while (left > 0) {
        const int want = left < kBlockChunk ? left : kBlockChunk;
        size_t got = std::fread(chunk.data(), 1, static_cast<size_t>(want), file);
        // A file that shrank since it was measured: the block still holds the announced count.
        if (got < static_cast<size_t>(want)) std::fill(chunk.begin() + static_cast<long>(got), chunk.begin() + want, '\0');
        ar.Write(chunk.data(), want);
        left -= want;
    }
    std::fclose(file);
    return true;
}

bool CCDBProject::ReadFileBlock(CPSArchive& ar, const CString& relativePath, const CString& folder) {
    // Stored paths may use either separator; every part must be one plain name, so that a
    // crafted file cannot write outside the folder.
    CString relative = relativePath;
    relative.Replace('\\', '/');
    std::vector<CString> parts;
    int start = 0;
    while (true) {
        const int slash = relative.Find('/', start);
        parts.push_back(slash < 0 ? relative.Mid(start) : relative.Mid(start, slash - start));
        if (slash < 0) break;
        start = slash + 1;
    }
    for (const CString& part : parts)
        if (!pathutil::IsSafePathSegment(part)) return false;

    CString target = folder;
    if (!target.IsEmpty() && !MakeFolder(target)) return false;
    // A link on the way would carry the file out of the folder: only real folders are entered.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        target = pathutil::JoinPath(target, parts[i]);
        if (!pathutil::MakeFolderNoLink(target)) return false;
    }
    target = pathutil::JoinPath(target, parts.back());

    struct stat info {};
    const bool existed = ::lstat(pathutil::ToFs(target).c_str(), &info) == 0;
    int fd = -1;
    if (!existed) {
        // O_EXCL: never replace or follow anything that appeared in the meantime.
        fd = ::open(pathutil::ToFs(target).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return false;
    }

    int32_t count = 0;
    ar.ReadCount(count, 1);
    std::vector<char> chunk(kBlockChunk);
    bool written = true;
    while (count > 0 && !ar.HasError()) {
        const int want = count < kBlockChunk ? count : kBlockChunk;
        ar.Read(chunk.data(), want);
        count -= want;
        for (int done = 0; fd >= 0 && written && done < want;) {
            const ssize_t n = ::write(fd, chunk.data() + done, static_cast<size_t>(want - done));
            if (n <= 0) {
                written = false;
                break;
            }
            done += static_cast<int>(n);
        }
    }
    if (fd >= 0) {
        if (::close(fd) != 0) written = false;
        // A file cut short by a failed write or a broken block would pass for the real one.
        if (!written || ar.HasError()) ::unlink(pathutil::ToFs(target).c_str());
    }
    return written && !ar.HasError();
}
