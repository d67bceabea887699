// The project file: the version triple, then the project's fields in a fixed order.
#include <cerrno>
#include <climits>
#include <cstring>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamFile.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/FileVersions.h"
#include "projectdb/SafeFileWriter.h"
#include "projectdb/StandardSiteColors.h"

namespace {

// Files before 1.2 carry a colour table that nothing uses any more.
void SkipOldColorTable(CPSArchive& ar) {
    constexpr int kEntryBytes = 2 * 4 + 4 * 4 + 9 * (4 + 4 + 16);
    int32_t count = 0;
    ar.ReadCount(count, kEntryBytes);
    for (int32_t i = 0; i < count && !ar.HasError(); ++i) {
        CString text;
        int32_t number = 0;
        ar >> text >> text >> number >> number >> number >> number;
        for (int c = 0; c < 9; ++c) {
            CCDBColor color;
            color.Serialize(ar);
        }
    }
}

// The folder part (up to and including the last separator) and the file name of a path; both
// empty without a separator.
void SplitProjectPath(const CString& path, CString& folder, CString& fileName) {
    CString native = path;
    native.Replace('\\', '/');
    const int slash = native.ReverseFind('/');
    if (slash < 0) {
        folder.Empty();
        fileName.Empty();
        return;
    }
    folder = native.Left(slash + 1);
    fileName = native.Mid(slash + 1);
}

}  // namespace

bool CCDBProject::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar.SetError(PSError::WrongDirection);
        return false;
    }
    ar << m_major << m_minor << m_build;
    SerializeBody(ar);
    return ar.Flush() && !ar.HasError();
}

void CCDBProject::SerializeBody(CPSArchive& ar) {
    const bool loading = ar.IsLoading();
    const int32_t version = ar.GetVersion();
    if (loading) {
        CString storedFolder;  // where the project was when saved; the opened path wins
        ar >> m_description >> m_id >> m_name >> m_startPageId >> storedFolder;
    } else {
        ar << m_description << m_id << m_name << m_startPageId << m_folder;
    }

    m_styleLib.Serialize(ar);
    if (loading && version <= kFileVersion1_2) {
        // Old files knew class styles only.
        for (auto& style : m_styleLib.m_styles)
            if (style) style->m_kind = CCDBStyle::kClass;
    }
    m_root.Serialize(ar);
    m_settings.Serialize(ar);

    if (loading) {
        ar.ReadOwnedObjectVector(m_layouts);
        ar.ReadOwnedObjectVector(m_reserved2);
        ar.ReadOwnedObjectVector(m_resFolders);
        ar.ReadOwnedObjectVector(m_objects);
        ar.ReadOwnedObjectVector(m_extUrls);
        ar.ReadOwnedObjectVector(m_siteColors);
        ar.ReadOwnedObjectVector(m_reserved7);
        ar.ReadOwnedObjectVector(m_greStyles);
        ar >> m_fields;
        if (version >= kFileVersion2004) ar >> m_keywords;
    } else {
        ar.WriteObjectVector(m_layouts);
        ar.WriteObjectVector(m_reserved2);
        ar.WriteObjectVector(m_resFolders);
        ar.WriteObjectVector(m_objects);
        ar.WriteObjectVector(m_extUrls);
        ar.WriteObjectVector(m_siteColors);
        ar.WriteObjectVector(m_reserved7);
        ar.WriteObjectVector(m_greStyles);
        ar << m_fields << m_keywords;
    }

    if (loading && version < kFileVersion1_2) {
        SkipOldColorTable(ar);
    } else if (loading) {
        int32_t count = 0;
        ar.ReadCount(count, 4);
        m_greCache.clear();
        // One by one: the memory taken grows with the bytes actually read.
        for (int32_t i = 0; i < count && !ar.HasError(); ++i) {
            auto style = std::make_unique<CCDBGREStyle>();
            style->Serialize(ar);
            m_greCache.push_back(std::move(style));
        }
    } else {
        ar << static_cast<int32_t>(m_greCache.size());
        for (const auto& style : m_greCache) style->Serialize(ar);
    }

    if (version >= kFileVersion2004) {
        if (loading)
            ar >> m_lastGreNumber >> m_doctype >> m_customDoctype;
        else
            ar << m_lastGreNumber << m_doctype << m_customDoctype;
    }
    if (loading && version <= kFileVersion1_2) ConvertOldSiteColors();
}

void CCDBProject::ConvertOldSiteColors() {
    for (size_t i = 0; i < kStandardSiteColorCount; ++i) {
        if (i >= m_siteColors.size())
            m_siteColors.push_back(std::make_unique<CCDBSiteColor>(CString(), CString(), 1, CIColorRGBA{0, 0, 0, 255}));
        if (!m_siteColors[i]) m_siteColors[i] = std::make_unique<CCDBSiteColor>(CString(), CString(), 1, CIColorRGBA{0, 0, 0, 255});
        m_siteColors[i]->m_name = GetStandardSiteColorName(static_cast<int>(i));
        m_siteColors[i]->m_shortName = GetStandardSiteColorShortName(static_cast<int>(i));
    }
}

void CCDBProject::TakeContentFrom(CCDBProject& other) {
    m_description = other.m_description;
    m_id = other.m_id;
    m_name = other.m_name;
    m_startPageId = other.m_startPageId;
    std::swap(m_styleLib.m_styles, other.m_styleLib.m_styles);

    // The root's own fields are copied; its children move over without a copy.
    std::vector<CCDBBase*> children;
    for (int i = 0; i < other.m_root.GetChildCount(); ++i) children.push_back(other.m_root.GetChild(i));
    other.m_root.DetachAllChildren();
    m_root.DeleteAllChildren();
    m_root = other.m_root;
    m_root.SetChanged(other.m_root.IsChanged());
    for (CCDBBase* child : children) m_root.AddChild(child);

    m_settings = other.m_settings;
    std::swap(m_layouts, other.m_layouts);
    std::swap(m_reserved2, other.m_reserved2);
    std::swap(m_resFolders, other.m_resFolders);
    std::swap(m_objects, other.m_objects);
    std::swap(m_extUrls, other.m_extUrls);
    std::swap(m_siteColors, other.m_siteColors);
    std::swap(m_reserved7, other.m_reserved7);
    std::swap(m_greStyles, other.m_greStyles);
    std::swap(m_fields, other.m_fields);
    std::swap(m_greCache, other.m_greCache);
    m_lastGreNumber = other.m_lastGreNumber;
    std::swap(m_keywords, other.m_keywords);
    m_doctype = other.m_doctype;
    m_customDoctype = other.m_customDoctype;
}

bool CCDBProject::Save(const CString& path) {
    m_lastSaveError.Empty();
    m_settings.m_modified = CTime::GetCurrentTime();
    SafeFileWriter file;
    bool saved = file.Open(path);
    if (saved) {
        CPSArchive ar(file);
        ar.SetVersion(kFileVersion2004);
        saved = Serialize(ar);
    }
    if (saved) saved = file.Commit();
    if (!saved) {
        const int error = file.GetError() ? file.GetError() : EIO;
        m_lastSaveError = (file.GetTarget().IsEmpty() ? path : file.GetTarget()) + ": " +
                          pathutil::FromFs(std::strerror(error));
        return false;
    }
    // Copies that an earlier save left when it was killed are of no use now.
    SafeFileWriter::RemoveLeftovers(file.GetTarget());
    return true;
}

bool CCDBProject::Load(const CString& path) {
    CPSStreamFile stream;
    if (!stream.Open(path, true)) {
        ClearAll();
        return false;
    }
    CString folder, fileName;
    SplitProjectPath(path, folder, fileName);

    CPSArchive ar(stream);
    // Objects that only a dropped subtree pointed to have no owner: free them however the
    // load ends (owned and claimed objects are left to their owners).
    struct FreeOrphans {
        CPSArchive& archive;
        ~FreeOrphans() { archive.FreeUnclaimedObjects(); }
    } freeOrphans{ar};
    int32_t major = 0, minor = 0, build = 0;
    ar >> major >> minor >> build;
    if (ar.HasError()) return false;
    if (major > m_major || (major == m_major && minor > m_minor)) {
        ClearAll();
        m_folder = folder;
        m_fileName = fileName;
        return false;
    }
    const long long version = static_cast<long long>(major) * 256 + minor;
    if (major < 0 || minor < 0 || version > INT32_MAX) return false;  // no version of ours
    ar.SetVersion(static_cast<int32_t>(version));

    // Read into a project of its own, so that a file that breaks off leaves this one as it was
    // and nothing of this one survives into the loaded project.
    CCDBProject fresh(folder);
    fresh.SerializeBody(ar);
    if (ar.HasError()) return false;

    TakeContentFrom(fresh);
    m_folder = folder;
    m_fileName = fileName;
    return true;
}

bool ReadProjectFileVersion(const CString& path, int32_t& major, int32_t& minor) {
    CPSStreamFile stream;
    if (!stream.Open(path, true)) return false;
    CPSArchive ar(stream);
    int32_t readMajor = 0, readMinor = 0, build = 0;
    ar >> readMajor >> readMinor >> build;
    if (ar.HasError()) return false;
    major = readMajor;
    minor = readMinor;
    return true;
}
