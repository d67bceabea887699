/*
 * Supplies the default add dialogs. Each one asks only for a name through a shared prompt that
 * trims the name and rejects blanks, then fills the spec. A document gets the name as its title
 * and the name plus ".htm" as its file, with no layout id and no HTML. A layout is a copy of the
 * shown layout, else of the project's first one, and is created new only when neither exists.
 */
#include "workspace/ui/CWorkspaceDialogs.h"

#include "app/StringTable.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBProject.h"
#include "app/ui/CDlgAddName.h"

namespace {

// The trimmed name typed into the prompt; false for Cancel or a name of blanks only (which says so).
bool AskForName(wxWindow* owner, unsigned captionId, unsigned labelId, CString& name) {
    CDlgAddName prompt(LoadStringById(captionId), LoadStringById(labelId), owner);
    if (prompt.DoModal() != wxID_OK) return false;
    name = prompt.m_name;
    name.Trim();
    if (name.IsEmpty()) {
        AppMessageBox(12600, msgbox::MB_OK);
        return false;
    }
    return true;
}

}  // namespace

bool CWorkspaceDialogs::RunAddDocument(wxWindow* owner, CCDBProject&, CCDBBase*&, CNewDocument& spec) {
    CString title;
    // The parent stays as the caller preset it.
    if (!AskForName(owner, 14496, 14497, title)) return false;
    spec.title = title;
    // For example, the title "News" gives the file "News.htm".
    spec.fileName = title + ".htm";
    spec.layoutId.Empty();
    spec.html.Empty();
    return true;
}

bool CWorkspaceDialogs::RunAddLayout(wxWindow* owner, CCDBProject& project, const CCDBPageTemplate* shown,
                                     CNewLayout& spec) {
    CString name;
    if (!AskForName(owner, 14498, 14499, name)) return false;
    spec.name = name;
    // With no shown layout, the project's first layout is the source. createNew is true only when
    // there is no source at all.
    const CCDBPageTemplate* source = shown ? shown : project.m_layouts.empty() ? nullptr : project.m_layouts.front().get();
    spec.createNew = source == nullptr;
    spec.templateFile.Empty();
    spec.cloneSource = source;
    return true;
}
