// The check for resources whose files went missing outside the program, run after every load.
#include "platform/PathUtil.h"
#include "project/ProjectSession.h"
#include "projectdb/CCDBProject.h"

namespace {

// The file exists under its name or under one in another letter case, folder and file alike.
bool ResourceFileExists(const CCDBProject& project, const CCDBResFolder& folder, const CCDBResBase& resource) {
    const CString path = project.GetResourceFilePath(&folder, &resource);
    if (path.IsEmpty()) return false;
    if (pathutil::FileExists(path)) return true;
    const CString resFolder = project.GetSiteResFolder();
    const CString directory = pathutil::ResolveNameCase(resFolder, folder.GetFilename());
    const CString inFolder = resFolder + directory + "/";
    return pathutil::FileExists(inFolder + pathutil::ResolveNameCase(inFolder, resource.GetFilename()));
}

}  // namespace

std::vector<CMissingResource> FindMissingResources(const CCDBProject& project) {
    std::vector<CMissingResource> missing;
    const CString resFolder = project.GetSiteResFolder();
    for (const auto& folder : project.m_resFolders) {
        for (const auto& resource : folder->m_children) {
            if (ResourceFileExists(project, *folder, *resource)) continue;
            CString path = project.GetResourceFilePath(folder.get(), resource.get());
            // A name that is not one plain name has no path; it is shown as stored.
            if (path.IsEmpty()) path = resFolder + folder->GetFilename() + "/" + resource->GetFilename();
            const CString display = path.GetLength() > resFolder.GetLength() ? path.Mid(resFolder.GetLength()) : path;
            missing.push_back({resource.get(), display});
        }
    }
    return missing;
}

bool CProjectSession::CheckMissingResources() {
    if (!m_project) return false;
    const std::vector<CMissingResource> missing = FindMissingResources(*m_project);
    if (missing.empty()) return true;
    std::vector<CString> files;
    for (const CMissingResource& entry : missing) files.push_back(entry.display);
    if (!m_ui.AskRemoveMissingResources(files)) return true;
    // Only the resource records go; pages that refer to them are left as they are.
    for (const CMissingResource& entry : missing)
        if (CCDBResFolder* folder = m_project->FindResFolderOf(entry.resource)) folder->DeleteChild(entry.resource);
    return true;
}
