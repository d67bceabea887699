#pragma once
// The workspace's layout commands as operations on the open project: add (from a layout template
// file, blank, or as a copy), import a layout file, delete, and the page patch that shows changed
// layout properties in the preview without a new render.
#include "platform/CString.h"

class CCDBPageTemplate;
class CCDBProject;

// What the add-layout dialog gives.
struct CNewLayout {
    CString name;
    bool createNew = true;
    CString templateFile;                          // create new: a layout file; empty for a blank layout
    const CCDBPageTemplate* cloneSource = nullptr;  // otherwise: the layout copied (none: nothing added)
};

enum class CAddLayoutResult { kAdded, kNothing, kImportFailed };

// Adds the layout with the dialog's name, a preview file name no page uses, a new id and no
// default flag, last in the project's list; `added` is set for kAdded.
CAddLayoutResult AddLayout(CCDBProject& project, const CNewLayout& spec, CCDBPageTemplate*& added);

// Imports a layout file as a new layout, titled "Main", "Main 1", "Main 2", ... so that no other
// layout has its title (ignoring case). Null when the file could not be imported.
CCDBPageTemplate* ImportLayoutFile(CCDBProject& project, const CString& path);

enum class CLayoutDeletion { kDeleted, kRefusedDefault, kNotInProject };
// Deletes the layout; its documents go to the default layout (its id is empty when there is none).
CLayoutDeletion DeleteLayout(CCDBProject& project, CCDBPageTemplate* layout);

// The component texts of the layout's components taken again from the installed definitions.
void ReapplyComponentDefinitions(CCDBPageTemplate& layout);

// The live preview after the layout's properties changed: the body's style as the renderer writes
// it, and the colour ("" for none) and decoration of the three link rules.
struct CLayoutPagePatch {
    struct LinkRule {
        CString selector;  // "a", "a:visited", "a:hover"
        CString color;
        CString decoration;  // "underline" or "none"
    };
    CString bodyStyle;
    LinkRule links[3];
};
CLayoutPagePatch BuildLayoutPagePatch(CCDBProject& project, CCDBPageTemplate& layout);
// The page-side script that applies the patch to the document shown in the preview.
CString BuildLayoutPatchScript(const CLayoutPagePatch& patch);
