// The Tarnwick program: the persistent classes and the picture cache are registered before the
// application object starts.
#include <wx/app.h>

#include "app/ui/CTarnwickApp.h"
#include "imaging/GreImageCache.h"
#include "projectdb/ProjectDbClasses.h"
#include "publish/PublishClasses.h"
#include "script/ScriptClasses.h"
#include "styles/ui/StyleDialogs.h"

int main(int argc, char** argv) {
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    RegisterPublishClasses();
    RegisterGreImageCache();
    RegisterStyleDialogs();
    wxApp::SetInstance(new CTarnwickApp);
    return wxEntry(argc, argv);
}
