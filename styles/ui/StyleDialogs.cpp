#include "styles/ui/StyleDialogs.h"

#include "app/ui/ProjectDialogs.h"
#include "app/ui/model/ShellIds.h"
#include "styles/ui/CDlgSiteColors.h"

void RegisterStyleDialogs() {
    RegisterProjectDialog(ID_PROJECT_COLORS, [](CCDBProject& project, wxWindow* parent) {
        CDlgSiteColors dialog(&project, parent);
        dialog.DoModal();
        // Every pick is in the project already, whichever button closed the dialog.
        return true;
    });
}
