#pragma once
// Files and folders whose removal waits for the next save of the project: removed resource
// folders with their thumbnail folders, pages written for the external browser. Saving removes
// them; declining to save forgets them and leaves them on disk.
#include <map>

#include "platform/CString.h"

// Full path to "is a folder". Process-wide; ordered by path.
extern std::map<CString, bool> g_pendingDeletions;

// Registers the path; a path already listed only gets the new flag.
void AddPendingDeletion(const CString& path, bool isFolder);
// The path is in use again (a page name given to a document anew): it is no longer listed.
void RemovePendingDeletion(const CString& path);
// Removes every listed entry, deepest paths first (a folder's contents before the folder; a
// folder goes only when it is empty by then), empties the list whatever failed, then discards
// the resource backups: the removals are final.
void PurgePendingDeletions();
// Empties the list without touching the disk.
void ClearPendingDeletions();
