#pragma once
// The one-time carry-over of the previous version's settings ("Software\\Corvane\\Tarnwick\\2004")
// into this version's key, with the repairs of the two paths whose layout changed, the help tour
// copy and the package ids for the update service. Runs until `SettingsMigrated` reads as 1.
#include "platform/CString.h"

// The previous version's key, in both hives.
CString GetPreviousRegistryKeyPath();

void MigrateSettings();
// Per hive, user's first: a string of that name in the previous key replaces this key's value.
void CopySettingString(const CString& name);
// Per hive, user's first: a 4-byte value of that name in the previous key is copied only when this
// key lacks the value.
void CopySettingDword(const CString& name);
// What CopyFolderTree leaves out and does to its copies.
struct FolderCopyOptions {
    bool skipDotFolders = true;  // sub-folders whose name starts with '.'
    bool makeWritable = false;   // every copy writable by its owner (a read-only source stays usable)
};
// Copies the folder's files and sub-folders into `target`, overwriting files; symbolic links are
// not followed nor copied. False only for an empty path.
bool CopyFolderTree(const CString& source, const CString& target, const FolderCopyOptions& options = {});
