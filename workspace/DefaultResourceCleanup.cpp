/*
 * Finds which files of the project's default resource folder are still referenced and deletes the
 * rest from disk. IsResourceUsed searches the documents' HTML, the layouts' markup, back images
 * and components, and the styles. CleanUpDefaultResources first collects the file names of every
 * used resource. It then walks the folder's directory, deleting each file it did not collect,
 * after backing it up, and removing the resource entry that owns it. CanCleanUpDefaultResources
 * allows the command only for a non-empty folder and a machine-wide setting.
 */
#include "workspace/DefaultResourceCleanup.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "app/FileHelpers.h"
#include "app/Settings.h"
#include "platform/PathUtil.h"
#include "project/ResourceBackups.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBHelper.h"
#include "projectdb/CCDBProject.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "workspace/ContentTreeWalk.h"

namespace {

// Works on a copy, so the caller's text is not changed.
CString Lower(CString text) { return text.MakeLower(); }

bool RefersTo(const CCDBImage& image, const CString& key) {
    return image.m_kind == CCDBImage::kResource && image.m_resourceId.CompareNoCase(key) == 0;
}

bool ComponentRefersTo(CCDBProject& project, const CCDBComp& component, const CCDBResBase& resource) {
    const CZClass* mainClass = component.GetMainClass();
    if (!mainClass) return false;
    for (const auto& variable : mainClass->m_members.m_vars.m_vars) {
        const CZValue* value = variable ? variable->m_value.get() : nullptr;
        if (!value || value->m_kind != CZValue::kObject || !value->m_object || value->m_text != bridge::kResourceClass)
            continue;
        // A member whose resource cannot be read counts as a reference, so in doubt the file is
        // kept.
        try {
            // The resource is compared by identity with the project's resource of that id.
            if (project.FindResource(CCDBHelperResource(value->m_object).m_id) == &resource) return true;
        } catch (const CZError&) {
            return true;  // unreadable: kept
        }
    }
    return false;
}

// Plain files of the directory (no folders, no links followed).
std::vector<CString> ListFiles(const CString& folder) {
    std::vector<CString> files;
    DIR* dir = ::opendir(pathutil::ToFs(folder).c_str());
    if (!dir) return files;
    while (const dirent* entry = ::readdir(dir)) {
        const CString name = pathutil::FromFs(entry->d_name);
        // lstat does not follow links, so a link to a file is not listed, and "." and ".." are
        // folders, so they drop out too.
        struct stat info {};
        if (::lstat(pathutil::ToFs(pathutil::JoinPath(folder, name)).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            files.push_back(name);
    }
    ::closedir(dir);
    return files;
}

}  // namespace

bool CanCleanUpDefaultResources(const CCDBProject& project) {
    const CCDBResFolder* folder = project.GetDefaultResFolder();
    uint32_t debug = 0;
    // The command is enabled only when the DebugLocalization setting reads exactly 1; if the read
    // fails, the command is disabled.
    return folder && folder->GetCount() > 0 && GetSettingDword("DebugLocalization", debug, HKEY_LOCAL_MACHINE) &&
           debug == 1;
}

bool IsResourceUsed(CCDBProject& project, const CCDBResBase& resource) {
    const CString key = Lower(resource.GetId());
    bool used = false;
    ForEachContentNode(project.m_root, [&](const CCDBBase& node) {
        const auto* document = dynamic_cast<const CCDBDoc*>(&node);
        // The walk cannot stop early, so the || skips the search once a match is found. The id is
        // matched as a substring, so text that holds a longer name containing the id also keeps
        // the resource.
        used = used || (document && Lower(document->m_html).Find(key) >= 0);
    });
    if (used) return true;
    for (const auto& layout : project.m_layouts) {
        if (Lower(layout->m_markup).Find(key) >= 0 || RefersTo(layout->m_bodyStyle.m_backImage, key)) return true;
        for (const auto& component : layout->m_components)
            if (component && ComponentRefersTo(project, *component, resource)) return true;
    }
    for (const auto& style : project.m_greStyles)
        if (style && (RefersTo(style->m_backImage, key) || RefersTo(style->m_overlayImage, key))) return true;
    for (const auto& style : project.m_styleLib.m_styles)
        if (style && RefersTo(style->m_backImage, key)) return true;
    return false;
}

CCleanUpResult CleanUpDefaultResources(CCDBProject& project) {
    CCleanUpResult result;
    CCDBResFolder* folder = project.GetDefaultResFolder();
    // The folder's directory, not its display name: the name is translated and could be another
    // folder's directory.
    if (!folder || !pathutil::IsSafePathSegment(folder->GetFilename())) return result;
    // All used names are collected before anything is deleted, so deletions cannot change what
    // counts as used. Names are lowercased because disk names are matched without regard to case.
    std::set<CString> kept;
    for (const auto& resource : folder->m_children)
        if (resource && IsResourceUsed(project, *resource)) kept.insert(Lower(resource->GetFilename()));
    result.namesKept = static_cast<int>(kept.size());

    const CString directory = project.GetSiteResFolder() + folder->GetFilename();
    for (const CString& file : ListFiles(directory)) {
        if (kept.count(Lower(file))) continue;
        CCDBResBase* owner = nullptr;
        for (const auto& resource : folder->m_children)
            if (!owner && resource && resource->GetFilename().CompareNoCase(file) == 0) owner = resource.get();
        // The backup is made before the file is unlinked.
        if (owner) BackupResourceFiles(project, owner->GetId());
        const CString path = pathutil::JoinPath(directory, file);
        MakeWritableByOwner(path);
        // When unlink fails, the file is skipped and its resource entry stays.
        if (::unlink(pathutil::ToFs(path).c_str()) != 0) continue;
        ++result.filesDeleted;
        // A file that no resource names is still deleted, but it counts only in filesDeleted.
        if (owner) {
            folder->DeleteChild(owner);
            ++result.resourcesRemoved;
        }
    }
    return result;
}

// For example, "3 files deleted (2 resources removed, 5 remaining)", where remaining is the number
// of distinct kept file names.
CString FormatCleanUpResult(const CCleanUpResult& result) {
    return CString::Formatted("%d files deleted (%d resources removed, %d remaining)", result.filesDeleted,
                              result.resourcesRemoved, result.namesKept);
}
