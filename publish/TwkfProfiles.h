#pragma once
// Where the server framework's profiles live, and whether the program has any: the components
// that need the framework are offered only when it does.
#include "platform/CString.h"

// The system folder + "twkf/".
CString GetTwkfFolder();
// True when the framework folder holds a file whose name matches "twkf_system_*.xml", compared
// without regard to case as the file search of the design does.
bool TwkfProfilesAvailable();
// The server type that the system profiles of the user-interface language describe, when they
// describe one: "LAMP", "WISA" or "WIMA" from the marker "_lamp_", "_wisa_" or "_wima_" of the
// profile's file name ("twkf_system_*_<language>.xml", names compared without regard to case,
// taken in name order). False, and the type empty, without such a profile or with a second profile
// after one of a known type.
bool FindTwkfSystemType(CString& type);
