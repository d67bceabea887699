#pragma once
// Native paths ('/') as 8-bit program text, joined with one helper; conversion to the file
// system's UTF-8 names at the edge; safe joining of names read from files.
#include <string>

#include "platform/CString.h"

namespace pathutil {

// `folder` + '/' + `name`, with exactly one separator between them; an empty folder gives `name`.
CString JoinPath(const CString& folder, const CString& name);
// True for one safe path segment: not empty, not "." or "..", no '/', '\\', ':' or NUL.
bool IsSafePathSegment(const CString& name);
// The folder path with a separator at the end unless it is empty.
CString WithTrailingSeparator(const CString& folder);

// Program text <-> the file system's UTF-8 names.
std::string ToFs(const CString& path);
CString FromFs(const std::string& path);

bool FileExists(const CString& path);    // a regular file
bool FolderExists(const CString& path);  // a directory
// Makes the folder unless it exists. True when it is (now) a real folder, never a link to one: a
// folder made for outside data must not lead somewhere else. `created` tells whether it was made.
bool MakeFolderNoLink(const CString& path, bool* created = nullptr);
// The name as stored when a file of that name exists in `folder`, else the first entry whose
// name matches it without regard to case, else `name` unchanged.
CString ResolveNameCase(const CString& folder, const CString& name);

}  // namespace pathutil
