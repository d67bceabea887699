#pragma once
// The project templates installed with the program, as the catalogue "twkprojects_<language>.xml"
// of the project-templates folder lists them. Each "project" element names a template folder
// (projectpath) whose whole tree becomes a new project, the template's project file (id + ".twk"
// inside that folder), its preview picture (iconsrc) and the folder of its colour-scheme preview
// layers (wizardpath). Paths are relative to the project-templates folder and must stay inside it.
#include <vector>

#include "platform/CString.h"

class CXTag;

struct CProjectTemplateEntry {
    CString name;         // shown in the list and the preview caption
    CString iconSource;   // iconsrc
    CString projectSource;  // projectsrc: the entry is listed only when this file exists
    CString selected;     // "true" (exactly) preselects the entry
    CString projectPath;  // the folder copied into the new project
    CString id;           // the template's project file is id + ".twk", its preview id + ".png"
    CString wizardPath;   // where the colour-scheme page finds the template's preview layers

    // Folder + the relative path ('\' read as '/'); empty when the path is absolute or leads
    // outside the folder through "..".
    static CString Resolve(const CString& folder, const CString& relative);
    CString GetProjectFile(const CString& templatesFolder) const { return Resolve(templatesFolder, projectSource); }
    CString GetIconFile(const CString& templatesFolder) const { return Resolve(templatesFolder, iconSource); }
    // With a trailing '/' unless empty.
    CString GetTemplateFolder(const CString& templatesFolder) const;
    CString GetWizardFolder(const CString& templatesFolder) const;
};

struct CProjectTemplateList {
    std::vector<CProjectTemplateEntry> entries;
    int preselected = -1;  // the first entry, or the last whose `selected` is "true"; -1 when empty
};

// The direct "project" children of the first "twkprojects" element below the root (depth first),
// in order, those whose project file exists in `templatesFolder`. Null root: an empty list.
CProjectTemplateList ListProjectTemplates(CXTag* catalogRoot, const CString& templatesFolder);
// The same for the program's cached catalogue and its project-templates folder.
CProjectTemplateList ListInstalledProjectTemplates();
