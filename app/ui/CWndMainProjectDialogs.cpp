// The project-wide dialogs the main window runs for its own commands (the dialogs themselves are
// registered by the program, see ProjectDialogs.h).
#include "app/ui/CWndMain.h"
#include "app/ui/ProjectDialogs.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/model/ShellIds.h"
#include "project/ui/CDlgProjectProperties.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"

void CWndMain::OnProjectColors() {
    if (!GetProject() || IsSiteBuildRunning() || !HasProjectDialog(ID_PROJECT_COLORS)) return;
    RunProjectDialog(ID_PROJECT_COLORS, *GetProject(), this);
    // Picks are stored as they are made, so Cancel does not undo them: every page is stale.
    MarkAllDocumentsChanged();
    PostCommand(this, 33166);
}

void CWndMain::OnGreStyles() {
    if (!GetProject() || IsSiteBuildRunning() || !HasProjectDialog(ID_GRE_STYLES)) return;
    if (!RunProjectDialog(ID_GRE_STYLES, *GetProject(), this)) return;
    // Pictures of the changed styles are drawn anew by the next build; the others stay cached.
    MarkAllDocumentsChanged();
    PostCommand(this, 33166);
}

void CWndMain::OnTextStyles() {
    if (!GetProject() || IsSiteBuildRunning() || !HasProjectDialog(ID_TEXT_STYLES)) return;
    const bool changed = RunProjectDialog(ID_TEXT_STYLES, *GetProject(), this);
    // The views learn that styles may have changed whatever the dialog did.
    PostCommand(this, 33149);
    Update();
    if (!changed) return;
    MarkAllDocumentsChanged();
    PostCommand(this, 33166);
}

int CWndMain::ShowProjectProperties(int startPage) {
    if (!GetProject() || IsSiteBuildRunning()) return wxID_CANCEL;
    const ProjectPropertiesOutcome outcome = RunProjectPropertiesSheet(*GetProject(), this, startPage);
    if (!ApplyProjectPropertiesOutcome(*GetProject(), outcome)) return wxID_CANCEL;
    UpdateTitle();
    MarkAllDocumentsChanged();
    PostCommand(this, 33166);
    return 1;
}
