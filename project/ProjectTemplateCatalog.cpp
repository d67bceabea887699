/*
 * Builds the list of project templates from the template catalog and turns each entry's relative
 * paths into paths under the templates folder. ListProjectTemplates walks the "project" children
 * of the "twkprojects" tag and keeps an entry only when its project file is named and exists, its
 * id makes a plain file name and its template folder resolves. Resolve checks every relative path,
 * returning an empty string for one it refuses. ListInstalledProjectTemplates feeds the installed
 * catalog and folder into that listing.
 */
#include "project/ProjectTemplateCatalog.h"

#include "app/XmlCatalogs.h"
#include "platform/PathUtil.h"
#include "render/markup/XValidator.h"

CString CProjectTemplateEntry::Resolve(const CString& folder, const CString& relative) {
    CString path = relative;
    path.Replace('\\', '/');
    // Backslashes are already turned into '/', so "\x" is refused here as an absolute path too.
    if (path.IsEmpty() || path[0] == '/') return CString();
    // Every level must be a plain name; an empty level (a doubled or trailing '/') is allowed.
    for (int start = 0; start <= path.GetLength();) {
        int slash = path.Find('/', start);
        if (slash < 0) slash = path.GetLength();
        const CString level = path.Mid(start, slash - start);
        if (!level.IsEmpty() && !pathutil::IsSafePathSegment(level)) return CString();
        start = slash + 1;
    }
    return pathutil::WithTrailingSeparator(folder) + path;
}

CString CProjectTemplateEntry::GetTemplateFolder(const CString& templatesFolder) const {
    // An empty projectpath stands for the project-templates folder itself.
    if (projectPath.IsEmpty()) return pathutil::WithTrailingSeparator(templatesFolder);
    return pathutil::WithTrailingSeparator(Resolve(templatesFolder, projectPath));
}

CString CProjectTemplateEntry::GetWizardFolder(const CString& templatesFolder) const {
    if (wizardPath.IsEmpty()) return pathutil::WithTrailingSeparator(templatesFolder);
    return pathutil::WithTrailingSeparator(Resolve(templatesFolder, wizardPath));
}

CProjectTemplateList ListProjectTemplates(CXTag* catalogRoot, const CString& templatesFolder) {
    CProjectTemplateList list;
    CXTag* projects = catalogRoot ? catalogRoot->FindTag("twkprojects") : nullptr;
    if (!projects) return list;
    std::vector<CXTag*> elements;
    projects->FindChildTags("project", elements);
    for (const CXTag* element : elements) {
        CProjectTemplateEntry entry{element->GetAttribute("name"),       element->GetAttribute("iconsrc"),
                                    element->GetAttribute("projectsrc"), element->GetAttribute("selected"),
                                    element->GetAttribute("projectpath"), element->GetAttribute("id"),
                                    element->GetAttribute("wizardpath")};
        const CString projectFile = entry.GetProjectFile(templatesFolder);
        if (projectFile.IsEmpty() || !pathutil::FileExists(projectFile)) continue;
        // The template's project file must be one plain name inside its folder.
        if (entry.id.IsEmpty() || !pathutil::IsSafePathSegment(entry.id + ".twk") ||
            entry.GetTemplateFolder(templatesFolder).IsEmpty())
            continue;
        // The first kept entry is preselected unless one says "true", and a later "true" wins. For
        // kept entries A, B (true) and C (true), the result is 2.
        if (list.entries.empty() || entry.selected == "true") list.preselected = static_cast<int>(list.entries.size());
        list.entries.push_back(std::move(entry));
    }
    return list;
}

CProjectTemplateList ListInstalledProjectTemplates() {
    CXValidator* catalog = GetProjectTemplateCatalog();
    // Without a catalog the list comes back empty.
    return ListProjectTemplates(catalog ? &catalog->GetRoot() : nullptr, GetProjectTemplatesFolder());
}
