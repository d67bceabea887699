#pragma once
// The import of files into a resource folder as the user meets it: the file dialog, the import
// options (asked only when pictures were chosen), a progress dialog that can be cancelled between
// two files, and a list of the files that could not be imported.
#include <vector>

#include <wx/window.h>

#include "platform/CString.h"

class CCDBProject;
class CCDBResFolder;

enum ImportFileFlags {
    kImportSeveralFiles = 1,  // more than one file may be chosen
    kImportImagesOnly = 2,    // the dialog offers picture files only
    kImportKeepList = 4,      // the caller leaves its resource list as it is
};

// The file dialog: several files with kImportSeveralFiles, pictures only with kImportImagesOnly;
// a type filter of 3 (Flash movies) preselects that filter. Starts in the folder the user last
// imported from. Empty when cancelled.
std::vector<CString> ChooseImportFiles(wxWindow* parent, int flags, int typeFilter);

// Everything after the file dialog. Returns how many files were imported; 0 when a path was too
// long (message 12001, nothing imported) or the options dialog was cancelled.
int ImportChosenFiles(wxWindow* parent, CCDBProject& project, CCDBResFolder& folder, const std::vector<CString>& paths);

// The whole command: without a folder it says that one must be made first (12002).
int ImportFilesToFolder(wxWindow* parent, CCDBProject& project, CCDBResFolder* folder, int flags, int typeFilter);
