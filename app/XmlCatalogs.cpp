/*
 * Keeps one parsed document for each system-folder catalogue in a process-wide array indexed by
 * Slot, while kFiles gives each slot its file stem and folder function. Getters load a slot only
 * while it is empty; loaders always read the file again through LoadXmlCatalog. A failed load
 * leaves its slot null, so the next getter call tries again. FreeXmlCatalogs drops all five
 * documents.
 */
#include "app/XmlCatalogs.h"

#include "app/Paths.h"
#include "app/StringTable.h"
#include "app/XmlLoaders.h"

namespace {

enum Slot { kLibrary, kProjects, kColorSchemes, kDocTemplates, kLayoutTemplates, kSlotCount };

std::unique_ptr<CXValidator> g_catalogs[kSlotCount];

struct CatalogFile {
    const char* stem;
    CString (*folder)();
};

// Must stay in the order of Slot, since a slot's value indexes this table.
const CatalogFile kFiles[kSlotCount] = {
    {"twklibrary", GetLibraryFolder},
    {"twkprojects", GetProjectTemplatesFolder},
    {"twkcolorschemes", GetColorSchemesFolder},
    {"twkdoctemplates", GetDocTemplatesFolder},
    {"twklayouttemplates", GetLayoutTemplatesFolder},
};

CXValidator* Load(Slot slot)
{
    // The stem doubles as the root tag, so a file counts only when it holds an element named like
    // its stem.
    return LoadXmlCatalog(g_catalogs[slot], kFiles[slot].folder(), kFiles[slot].stem, kFiles[slot].stem);
}

// An empty slot, including one whose last load failed, is read from disk again on each call.
CXValidator* Get(Slot slot) { return g_catalogs[slot] ? g_catalogs[slot].get() : Load(slot); }

}  // namespace

CString GetTemplatesFolder() { return GetSystemPath() + "templates/"; }
CString GetLibraryFolder() { return GetSystemPath() + "library/"; }
CString GetDocTemplatesFolder() { return GetTemplatesFolder() + "documents/"; }
CString GetLayoutTemplatesFolder() { return GetTemplatesFolder() + "layouts/"; }
CString GetColorSchemesFolder() { return GetTemplatesFolder() + "colorschemes/"; }
CString GetProjectTemplatesFolder() { return GetTemplatesFolder() + "projects/"; }

CXValidator* LoadXmlCatalog(std::unique_ptr<CXValidator>& slot, const CString& folder, const CString& stem,
                            const CString& rootTag)
{
    // Emptied first: a failed load leaves null rather than the old document, and pointers handed
    // out earlier for this slot become invalid.
    slot.reset();
    // Example: folder ".../templates/projects/", stem "twkprojects" and suffix "_en" give
    // ".../templates/projects/twkprojects_en.xml".
    CString path = folder + stem + GetLanguageSuffix() + ".xml";
    auto document = std::make_unique<CXValidator>();
    if (LoadXmlFile(path, *document) && document->GetRoot().FindTag(rootTag))
        slot = std::move(document);
    return slot.get();
}

CXValidator* LoadLibraryCatalog() { return Load(kLibrary); }
CXValidator* LoadProjectTemplateCatalog() { return Load(kProjects); }
CXValidator* LoadColorSchemeCatalog() { return Load(kColorSchemes); }
CXValidator* LoadDocTemplateCatalog() { return Load(kDocTemplates); }
CXValidator* LoadLayoutTemplateCatalog() { return Load(kLayoutTemplates); }
CXValidator* GetLibraryCatalog() { return Get(kLibrary); }
CXValidator* GetProjectTemplateCatalog() { return Get(kProjects); }
CXValidator* GetColorSchemeCatalog() { return Get(kColorSchemes); }
CXValidator* GetDocTemplateCatalog() { return Get(kDocTemplates); }
CXValidator* GetLayoutTemplateCatalog() { return Get(kLayoutTemplates); }

void FreeXmlCatalogs()
{
    for (auto& slot : g_catalogs)
        slot.reset();
}
