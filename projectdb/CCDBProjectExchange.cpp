// Layout and colour-scheme exchange files: a layout travels with the text styles, graphic
// styles and resources it uses and the files behind them; a colour scheme is the palette.
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamFile.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "projectdb/SafeFileWriter.h"

namespace {

constexpr const char* kLayoutTag = "TWK:Layout";
constexpr const char* kColorSchemaTag = "TWK:ColorSchema";
constexpr int kSkipChunk = 65536;

// Splits at either separator; true when every part is one plain name, so that joining the
// path to a folder stays inside it (no "..", no absolute path, no empty part).
bool SplitSafeRelativePath(const CString& path, std::vector<CString>& parts) {
    CString native = path;
    native.Replace('\\', '/');
    parts.clear();
    int start = 0;
    while (true) {
        const int slash = native.Find('/', start);
        parts.push_back(slash < 0 ? native.Mid(start) : native.Mid(start, slash - start));
        if (slash < 0) break;
        start = slash + 1;
    }
    for (const CString& part : parts)
        if (!pathutil::IsSafePathSegment(part)) return false;
    return true;
}

bool IsSafeRelativePath(const CString& path) {
    std::vector<CString> parts;
    return SplitSafeRelativePath(path, parts);
}

// Each folder part takes the letter case of an entry that exists on disk already.
void MatchExistingCase(const CString& folder, std::vector<CString>& parts) {
    CString current = folder;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (pathutil::FolderExists(current)) parts[i] = pathutil::ResolveNameCase(current, parts[i]);
        current = pathutil::JoinPath(current, parts[i]);
    }
}

CString JoinParts(const std::vector<CString>& parts) {
    CString joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "/" : "") + parts[i];
    return joined;
}

// Reads past one embedded file block.
// The folders of a relative path: every part but the last.
std::vector<CString> FoldersOf(const std::vector<CString>& parts) {
    return parts.empty() ? parts : std::vector<CString>(parts.begin(), parts.end() - 1);
}

// True when each of the nested folders below `base` is a real folder or missing (it is then made
// as one): files from imported data must not be carried elsewhere by a link.
bool AreRealFolders(const CString& base, const std::vector<CString>& folders) {
    CString path = base;
    for (const CString& folder : folders) {
        path = pathutil::JoinPath(path, folder);
        struct stat info {};
        if (::lstat(pathutil::ToFs(path).c_str(), &info) != 0) return true;
        if (!S_ISDIR(info.st_mode)) return false;
    }
    return true;
}

void SkipFileBlock(CPSArchive& ar) {
    int32_t count = 0;
    ar.ReadCount(count, 1);
    std::vector<char> chunk(kSkipChunk);
    while (count > 0 && !ar.HasError()) {
        const int want = count < kSkipChunk ? count : kSkipChunk;
        ar.Read(chunk.data(), want);
        count -= want;
    }
}

// Reads the tag and the version triple and sets the archive to the file's version. False for
// another tag, a malformed triple or a file newer than the project.
bool ReadExchangeHeader(CPSArchive& ar, const char* tag, int32_t projectMajor, int32_t projectMinor) {
    CString readTag;
    ar >> readTag;
    if (ar.HasError() || readTag != tag) return false;
    int32_t major = 0, minor = 0, build = 0;
    ar >> major >> minor >> build;
    if (ar.HasError()) return false;
    if (major > projectMajor || (major == projectMajor && minor > projectMinor)) return false;
    const long long version = static_cast<long long>(major) * 256 + minor;
    if (major < 0 || minor < 0 || version > INT32_MAX) return false;
    ar.SetVersion(static_cast<int32_t>(version));
    return true;
}

struct FolderPair {
    CString name;
    CString directory;
};

// Everything a layout file holds besides the embedded files' bytes.
struct LayoutFileContent {
    std::unique_ptr<CCDBPageTemplate> layout;
    std::vector<std::unique_ptr<CCDBStyle>> styles;
    std::vector<std::unique_ptr<CCDBGREStyle>> greStyles;
    std::vector<std::unique_ptr<CCDBResBase>> resources;
    std::vector<FolderPair> folders;
};

// The library file names that the graphic styles' pictures name, distinct and sorted.
std::set<CString> CollectLibraryFiles(const std::vector<CCDBGREStyle*>& greStyles) {
    std::set<CString> names;
    for (const CCDBGREStyle* style : greStyles) {
        if (!style) continue;
        for (const CCDBImage* image : {&style->m_backImage, &style->m_overlayImage})
            if (image->m_kind == CCDBImage::kLibrary && !image->m_libraryFile.IsEmpty()) names.insert(image->m_libraryFile);
    }
    return names;
}

}  // namespace

bool CCDBProject::ExportLayout(const CString& path, const CCDBPageTemplate* layout, const std::vector<CCDBStyle*>& styles,
                               const std::vector<CCDBGREStyle*>& greStyles, const std::vector<CCDBResBase*>& resources) {
    if (!layout) return false;
    // Names first: a file name that would reach outside its folder fails the export before a
    // byte is written.
    const std::set<CString> libraryFiles = CollectLibraryFiles(greStyles);
    for (const CString& name : libraryFiles)
        if (!IsSafeRelativePath(name)) return false;

    const CString resFolder = GetSiteResFolder();
    std::set<CString> resourceFiles;  // relative to the res folder, '/' between parts
    auto addResourceFile = [&](const CString& filePath) {
        if (filePath.IsEmpty()) return true;
        if (filePath.GetLength() < resFolder.GetLength() || filePath.Left(resFolder.GetLength()) != resFolder) return false;
        const CString relative = filePath.Mid(resFolder.GetLength());
        if (!IsSafeRelativePath(relative)) return false;
        resourceFiles.insert(relative);
        return true;
    };
    for (const CCDBResBase* resource : resources) {
        if (!resource) continue;
        const CCDBResFolder* folder = FindResourceFolderOf(resource->GetId());
        if (!addResourceFile(GetResourceFilePath(folder, resource)) ||
            !addResourceFile(GetResourceThumbFilePath(folder, resource)))
            return false;
    }

    SafeFileWriter file;
    if (!file.Open(path)) return false;
    {
        CPSArchive ar(file);
        ar.SetVersion(m_major * 256 + m_minor);
        ar << CString(kLayoutTag) << m_major << m_minor << m_build;
        ar.WriteObject(layout);
        ar.WriteObjectVector(styles);
        ar.WriteObjectVector(greStyles);
        ar.WriteObjectVector(resources);

        ar << static_cast<int32_t>(resources.size());
        for (const CCDBResBase* resource : resources) {
            const CCDBResFolder* folder = resource ? FindResourceFolderOf(resource->GetId()) : nullptr;
            if (folder)
                ar << folder->GetName() << folder->GetFilename();
            else
                ar << CString() << CString();
        }

        ar << static_cast<int32_t>(libraryFiles.size());
        for (const CString& name : libraryFiles) {
            CString native = name;
            native.Replace('\\', '/');
            ar << name;
            if (!WriteFileBlock(ar, GetLibraryFolder() + native)) return false;
        }

        ar << static_cast<int32_t>(resourceFiles.size());
        for (const CString& relative : resourceFiles) {
            CString stored = relative;
            stored.Replace('/', '\\');
            ar << stored;
            if (!WriteFileBlock(ar, resFolder + relative)) return false;
        }
        if (!ar.Flush() || ar.HasError()) return false;
    }
    return file.Commit();
}

bool CCDBProject::ImportLayout(const CString& path) {
    // Two readings of the file: the first reads everything and checks every stored name, so a
    // file that breaks off or names a path outside the project writes nothing at all; the
    // second extracts the files and gives the objects that are merged.
    auto readFile = [&](bool extract, LayoutFileContent& content) {
        CPSStreamFile stream;
        if (!stream.Open(path, true)) return false;
        CPSArchive ar(stream);
        // Objects that only a dropped subtree pointed to have no owner: free them however the
        // read ends.
        struct FreeOrphans {
            CPSArchive& archive;
            ~FreeOrphans() { archive.FreeUnclaimedObjects(); }
        } freeOrphans{ar};
        if (!ReadExchangeHeader(ar, kLayoutTag, m_major, m_minor)) return false;

        ar.ReadOwnedObject(content.layout);
        ar.ReadOwnedObjectVector(content.styles);
        ar.ReadOwnedObjectVector(content.greStyles);
        ar.ReadOwnedObjectVector(content.resources);
        int32_t folderCount = 0;
        ar.ReadCount(folderCount, 8);
        for (int32_t i = 0; i < folderCount && !ar.HasError(); ++i) {
            FolderPair pair;
            ar >> pair.name >> pair.directory;
            if (!pair.directory.IsEmpty() && !pathutil::IsSafePathSegment(pair.directory)) return false;
            content.folders.push_back(pair);
        }
        if (ar.HasError() || !content.layout) return false;

        int32_t libraryCount = 0;
        ar.ReadCount(libraryCount, 8);
        for (int32_t i = 0; i < libraryCount && !ar.HasError(); ++i) {
            CString name;
            ar >> name;
            if (ar.HasError() || !IsSafeRelativePath(name)) return false;
            std::vector<CString> parts;
            SplitSafeRelativePath(name, parts);
            MatchExistingCase(GetLibraryFolder(), parts);
            if (!extract) {
                if (!AreRealFolders(GetLibraryFolder(), FoldersOf(parts))) return false;
                SkipFileBlock(ar);
                continue;
            }
            if (!ReadFileBlock(ar, JoinParts(parts), GetLibraryFolder())) return false;
        }

        int32_t resourceCount = 0;
        ar.ReadCount(resourceCount, 8);
        const CString resFolder = GetSiteResFolder();
        for (int32_t i = 0; i < resourceCount && !ar.HasError(); ++i) {
            CString relative;
            ar >> relative;
            std::vector<CString> parts;
            if (ar.HasError() || !SplitSafeRelativePath(relative, parts)) return false;
            // Into the directory of the project folder that will receive the resource, and into
            // folders already on disk, whatever the letter case the file stored.
            if (parts.size() > 1)
                if (const CCDBResFolder* known = FindResFolderByDir(parts[0])) parts[0] = known->GetFilename();
            MatchExistingCase(resFolder, parts);
            // Thumbnails of a folder's images go into its "tn" folder.
            std::vector<CString> thumbs = FoldersOf(parts);
            if (!thumbs.empty()) thumbs.push_back("tn");
            if (!extract) {
                if (!AreRealFolders(resFolder, FoldersOf(parts)) || !AreRealFolders(resFolder, thumbs)) return false;
                SkipFileBlock(ar);
                continue;
            }
            // The res folder's own parent may not be there yet in a project never built.
            if (::mkdir(pathutil::ToFs(GetSiteFolder()).c_str(), 0777) != 0 && errno != EEXIST) return false;
            if (!ReadFileBlock(ar, JoinParts(parts), resFolder)) return false;
            if (!thumbs.empty() && !pathutil::MakeFolderNoLink(pathutil::JoinPath(resFolder, JoinParts(thumbs))))
                return false;
        }
        return !ar.HasError();
    };

    {
        LayoutFileContent checked;
        if (!readFile(false, checked)) return false;
    }
    LayoutFileContent content;
    if (!readFile(true, content)) return false;

    for (auto& style : content.styles) {
        if (!style || m_styleLib.ContainsName(style->GetName())) continue;
        m_styleLib.AddStyle(style.release());
    }
    for (auto& style : content.greStyles) {
        if (!style || FindGREStyleById(style->m_id)) continue;
        m_greStyles.push_back(std::move(style));
    }
    for (size_t i = 0; i < content.resources.size(); ++i) {
        auto& resource = content.resources[i];
        // A resource the project knows already stays as it is, wherever it lies.
        if (!resource || FindResource(resource->GetId())) continue;
        const FolderPair pair = i < content.folders.size() ? content.folders[i] : FolderPair();
        CCDBResFolder* folder = nullptr;
        if (pair.directory.IsEmpty()) {
            // Exported from no folder: a folder without a directory would have no place on disk.
            folder = GetDefaultResFolder();
            if (!folder) continue;
        } else {
            folder = FindResFolderByDir(pair.directory);
            if (!folder) {
                m_resFolders.push_back(std::make_unique<CCDBResFolder>(pair.name, pair.directory, CCDBResFolder::kOrdinaryFolder));
                folder = m_resFolders.back().get();
            }
        }
        folder->AddChild(resource.release());
    }

    if (FindPageTemplate(content.layout->m_id)) {
        content.layout->m_id = NewGuidString();
        content.layout->m_system = false;
    }
    m_layouts.push_back(std::move(content.layout));
    return true;
}

bool CCDBProject::ExportColorSchema(const CString& path) {
    SafeFileWriter file;
    if (!file.Open(path)) return false;
    {
        CPSArchive ar(file);
        ar.SetVersion(m_major * 256 + m_minor);
        ar << CString(kColorSchemaTag) << m_major << m_minor << m_build;
        ar.WriteObjectVector(m_siteColors);
        if (!ar.Flush() || ar.HasError()) return false;
    }
    return file.Commit();
}

bool CCDBProject::ImportColorSchema(const CString& path) {
    CPSStreamFile stream;
    if (!stream.Open(path, true)) return false;
    std::vector<std::unique_ptr<CCDBSiteColor>> colors;
    {
        CPSArchive ar(stream);
        struct FreeOrphans {
            CPSArchive& archive;
            ~FreeOrphans() { archive.FreeUnclaimedObjects(); }
        } freeOrphans{ar};
        if (!ReadExchangeHeader(ar, kColorSchemaTag, m_major, m_minor)) return false;
        ar.ReadOwnedObjectVector(colors);
        if (ar.HasError()) return false;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        if (!colors[i]) continue;
        if (i < m_siteColors.size() && m_siteColors[i])
            m_siteColors[i]->m_rgba = colors[i]->m_rgba;
        else if (i < m_siteColors.size())
            m_siteColors[i] = std::move(colors[i]);
        else
            m_siteColors.push_back(std::move(colors[i]));
    }
    return true;
}
