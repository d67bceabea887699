#pragma once
// Where the server framework's profiles live, and whether the program has any: the components
// that need the framework are offered only when it does.
#include "platform/CString.h"

// The system folder + "twkf/".
CString GetTwkfFolder();
// True when the framework folder holds a file whose name matches "twkf_system_*.xml", compared
// without regard to case as the file search of the design does.
bool TwkfProfilesAvailable();
