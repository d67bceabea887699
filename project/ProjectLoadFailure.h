#pragma once
// Why a project file could not be opened, told to the user with the file's path: the generic
// "Failed to load project!" alone leaves a user guessing between a typing error, a permission
// and a damaged file.
#include "platform/CString.h"

enum class ProjectLoadFailure {
    kNone,
    kNotAFilePath,   // no folder part
    kFolderTooLong,  // the folder path is 180 characters or more
    kMissing,
    kUnreadable,     // not a file, or the user may not read it
    kNewer,          // written by a newer version of the program
    kDamaged,        // read but not a complete project file
};

// The reason a file that failed to load failed.
ProjectLoadFailure DiagnoseProjectFile(const CString& path);
// "Failed to load project!", the path and the reason on lines of their own.
CString DescribeProjectLoadFailure(const CString& path, ProjectLoadFailure failure);
