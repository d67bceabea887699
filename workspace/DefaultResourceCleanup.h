#pragma once
// A maintenance command for the program's own template projects: the files of the default
// resource folder that nothing in the project uses are deleted, with the resources that name them.
// Only offered when the machine-wide setting DebugLocalization is 1.
#include "platform/CString.h"

class CCDBProject;
class CCDBResBase;

struct CCleanUpResult {
    int filesDeleted = 0;
    int resourcesRemoved = 0;
    int namesKept = 0;  // file names of used resources
};

// The project has a default resource folder holding a resource, and DebugLocalization is 1.
bool CanCleanUpDefaultResources(const CCDBProject& project);
// A page body or layout markup names the resource's id, or a layout, component, graphic style or
// text style refers to it.
bool IsResourceUsed(CCDBProject& project, const CCDBResBase& resource);
// Deletes every file of the folder's directory that no used resource names, and the resources that
// name those files. The files of removed resources are backed up first, so that declining to save
// the project brings them back.
CCleanUpResult CleanUpDefaultResources(CCDBProject& project);
// "%d files deleted (%d resources removed, %d remaining)".
CString FormatCleanUpResult(const CCleanUpResult& result);
