#pragma once
// Copies of resource files taken before the resource manager changes or deletes them, so that a
// project closed without saving finds its files as its project file describes them. Answering
// No to the save prompt puts them back; saving throws them away.
//
// Copies live in the project's cache folder as "_resbackup_image_" + id (the resource's file)
// and "_resbackup_thumb_" + id (its web thumbnail), with the copied file's extension when it is
// .gif, .jpg, .jpeg or .png. The first copy in a run is never overwritten, so it holds the state
// before the first change.
#include <map>

#include "platform/CString.h"

class CCDBProject;

// Backup path to the path of the file it copies. Process-wide; ordered by backup path.
extern std::map<CString, CString> g_resourceBackups;

// Copies the resource's file and thumbnail unless copies exist already; false when the project
// has no resource of that id.
bool BackupResourceFiles(CCDBProject& project, const CString& id);
// Copies every backup over its file and drops the cached list tile of each restored image, so
// that it is made again. The list stays: DiscardResourceBackups follows.
bool RestoreDeletedResources(CCDBProject& project);
// Deletes every backup file and empties the list.
bool DiscardResourceBackups();
