#pragma once
// The five XML catalogues of the system folder, each parsed on first use and shared by the whole
// program: picture library, project templates, colour schemes, document and layout templates.
// A catalogue file is folder + stem + language suffix + ".xml" and is kept only when it holds an
// element named like the stem.
#include <memory>

#include "platform/CString.h"
#include "render/markup/XValidator.h"

CString GetTemplatesFolder();        // system folder + "templates/"
CString GetLibraryFolder();          // system folder + "library/"
CString GetDocTemplatesFolder();     // templates folder + "documents/"
CString GetLayoutTemplatesFolder();  // templates folder + "layouts/"
CString GetColorSchemesFolder();     // templates folder + "colorschemes/"
CString GetProjectTemplatesFolder(); // templates folder + "projects/"

// Replaces the slot's document by the file's, or empties the slot when the file is missing or
// lacks the root element. Returns the slot's new content.
CXValidator* LoadXmlCatalog(std::unique_ptr<CXValidator>& slot, const CString& folder, const CString& stem,
                            const CString& rootTag);

// Loaders read their catalogue again; getters load it only while it is missing, so a catalogue
// that failed to load is tried again on every call. Null when there is none.
CXValidator* LoadLibraryCatalog();
CXValidator* LoadProjectTemplateCatalog();
CXValidator* LoadColorSchemeCatalog();
CXValidator* LoadDocTemplateCatalog();
CXValidator* LoadLayoutTemplateCatalog();
CXValidator* GetLibraryCatalog();
CXValidator* GetProjectTemplateCatalog();
CXValidator* GetColorSchemeCatalog();
CXValidator* GetDocTemplateCatalog();
CXValidator* GetLayoutTemplateCatalog();
// Deletes the five catalogues; called at exit with the rest of the process-wide state.
void FreeXmlCatalogs();
