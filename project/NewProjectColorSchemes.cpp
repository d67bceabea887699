/*
 * Builds the parts of the wizard's colour-scheme step from files: preview layers with a fallback
 * to the default ones, a scheme made from a template's project file, and the preselection read
 * from DefaultColorScheme.info and matched against the offered names. The functions share no
 * state.
 */
#include "project/NewProjectColorSchemes.h"

#include <cstdio>
#include <memory>

#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "project/ProjectTemplateCatalog.h"
#include "projectdb/CCDBProject.h"

void LoadTemplateColorSchemeLayers(const CProjectTemplateEntry* entry, const CString& templatesFolder,
                                   CColorSchemeLayers& layers) {
    layers.clear();
    if (entry) {
        const CString folder = entry->GetWizardFolder(templatesFolder);
        if (!folder.IsEmpty()) LoadColorSchemeLayers(folder, entry->id, layers);
    }
    // Also runs when the template has a wizard folder but it yielded no layers.
    if (layers.empty()) LoadColorSchemeLayers(CString(), CString(), layers);
}

bool MakeTemplateDefaultScheme(const CProjectTemplateEntry& entry, const CString& templatesFolder,
                               CColorSchemeEntry& out) {
    const CString file = entry.GetProjectFile(templatesFolder);
    if (file.IsEmpty()) return false;
    // The loaded project moves into `out` only on success; on a failed load it is freed here and
    // `out` is left as it was.
    auto scheme = std::make_unique<CCDBProject>(CString());
    if (!scheme->Load(file)) return false;
    scheme->m_name = LoadStringById(13705);
    out.name = LoadStringById(13706);
    out.scheme = std::move(scheme);
    return true;
}

CString ReadDefaultColorSchemeName(const CString& templatesFolder) {
    const CString path = pathutil::WithTrailingSeparator(templatesFolder) + "DefaultColorScheme.info";
    std::FILE* file = std::fopen(pathutil::ToFs(path).c_str(), "rb");
    if (!file) return CString();
    char bytes[1024];
    const size_t count = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // Built from the byte count, so no terminator is needed; a longer file is cut at 1024 bytes.
    CString name(bytes, static_cast<int>(count));
    return name.Trim();
}

int FindPreselectedScheme(const std::vector<CString>& names, const CString& name) {
    if (names.empty()) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (!name.IsEmpty() && names[i].CompareNoCase(name) == 0) return static_cast<int>(i);
    return 0;
}
