#pragma once
// The colour-scheme step of the new-project wizard without its window: the preview layers of the
// chosen template (its own, or the program's default ones), the schemes it offers (the template's
// own colours first, then the catalogue's) and the scheme it preselects.
#include <vector>

#include "platform/CString.h"
#include "styles/ColorSchemes.h"

struct CProjectTemplateEntry;

// The template's layers (its wizard folder, its id as the scheme name); the program's default
// layers when there is no template or it has none.
void LoadTemplateColorSchemeLayers(const CProjectTemplateEntry* entry, const CString& templatesFolder,
                                   CColorSchemeLayers& layers);

// The template's own colours as a scheme: the entry "<Default colors for project>" (13706) holding
// the colours of the template's project file, named "<project default>" (13705). Null when the file
// cannot be read.
bool MakeTemplateDefaultScheme(const CProjectTemplateEntry& entry, const CString& templatesFolder,
                               CColorSchemeEntry& out);

// DefaultColorScheme.info of the project-templates folder: its first 1024 bytes, trimmed; empty
// when the file is missing.
CString ReadDefaultColorSchemeName(const CString& templatesFolder);

// The first of the names that equals `name` without regard to case, else 0 (-1 for no names).
int FindPreselectedScheme(const std::vector<CString>& names, const CString& name);
