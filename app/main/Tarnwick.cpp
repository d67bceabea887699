// The Tarnwick program: the persistent classes, the picture cache and the workspace view are
// registered before the application object starts.
#include <wx/app.h>

#include "app/ui/CTarnwickApp.h"
#include "imaging/GreImageCache.h"
#include "projectdb/ProjectDbClasses.h"
#include "publish/PublishClasses.h"
#include "script/ScriptClasses.h"
#include "workspace/ui/CViewMain.h"
#include "styles/ui/StyleDialogs.h"

int main(int argc, char** argv) {
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    RegisterPublishClasses();
    RegisterGreImageCache();
    RegisterWorkspaceView();
    RegisterStyleDialogs();
    wxApp::SetInstance(new CTarnwickApp);
    return wxEntry(argc, argv);
}
