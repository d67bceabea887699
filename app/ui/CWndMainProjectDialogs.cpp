// The project-wide dialogs the main window runs for its own commands (the dialogs themselves are
// registered by the program, see ProjectDialogs.h).
#include "app/ui/CWndMain.h"
#include "app/ui/ProjectDialogs.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/model/ShellIds.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"

void CWndMain::OnProjectColors() {
    if (!GetProject() || IsSiteBuildRunning() || !HasProjectDialog(ID_PROJECT_COLORS)) return;
    RunProjectDialog(ID_PROJECT_COLORS, *GetProject(), this);
    // Picks are stored as they are made, so Cancel does not undo them: every page is stale.
    MarkAllDocumentsChanged();
    PostCommand(this, 33166);
}
