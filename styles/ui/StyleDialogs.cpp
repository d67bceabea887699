#include "styles/ui/StyleDialogs.h"

#include "app/ui/ProjectDialogs.h"
#include "app/ui/model/ShellIds.h"
#include "styles/ui/CDlgGreStyles.h"
#include "projectdb/CCDBProject.h"
#include "styles/ui/CDlgSiteColors.h"
#include "styles/ui/CDlgStyles.h"

void RegisterStyleDialogs() {
    RegisterProjectDialog(ID_PROJECT_COLORS, [](CCDBProject& project, wxWindow* parent) {
        CDlgSiteColors dialog(&project, parent);
        dialog.DoModal();
        // Every pick is in the project already, whichever button closed the dialog.
        return true;
    });
    RegisterProjectDialog(ID_GRE_STYLES, [](CCDBProject& project, wxWindow* parent) {
        CDlgGreStyles dialog(&project, parent);
        dialog.DoModal();
        // Additions, names and deletions stay whichever button closed it; edits and deletions
        // change what pages show.
        return dialog.IsChanged();
    });
    RegisterProjectDialog(ID_TEXT_STYLES, [](CCDBProject& project, wxWindow* parent) {
        CDlgStyles dialog(&project, &project.m_styleLib, parent);
        dialog.DoModal();
        return dialog.IsModified();
    });
}
