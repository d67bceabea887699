#pragma once
// Installs the files of an archive into a folder as one step: every entry is unpacked and synced
// into a staging folder inside the target first, and only when all of them arrived are they moved
// over the files they replace. A failure on the way puts back what was there, so the folder holds
// either the old files or all the new ones, never a mixture.
#include "platform/CString.h"

class CZipReader;

// False, the folder as it was, when an entry could not be unpacked (unsafe names included) or
// moved into place: a file or link stands where a folder must go, or a folder where a file must.
// The staging folder is removed either way.
bool InstallArchiveInto(CZipReader& zip, const CString& folder);
