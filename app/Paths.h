#pragma once
// The program-wide folders (the system folder and those derived from it, the user's temporary and
// Documents folders), path normalisation, the limits on path and name lengths, and the
// write-access test. Folder texts end in '/' unless empty.
#include "platform/CString.h"

// May the program write to its own folders and to the machine-wide settings; false until
// TestWriteAccess has run.
extern bool g_hasWriteAccess;

// Reads `SystemPath` (machine-wide) into the system folder, normalises it and runs the
// write-access test. Always true.
bool InitSystemPath();
CString GetSystemPath();
CString GetHelpFolder();         // system folder + "help/"
CString GetHelpContentFolder();  // help folder + "content/"
// A folder of this user's alone (mode 0700) below the temporary folder; empty when none can be made.
CString GetTempFolder();
// The user's Documents folder; empty when there is no home folder.
CString GetDocumentsFolder();
// The user's own data folder, $XDG_DATA_HOME/tarnwick/ (else ~/.local/share/tarnwick/): what packages
// and updates install for this user (components, templates, language packs). Lookups search it
// before the read-only system folder. Empty when there is no home folder; not created here.
CString GetUserDataFolder();
// The folder part of a file path ('\\' read as '/'); empty for a bare name.
CString GetFolderOfPath(const CString& path);
// '\\' becomes '/', and a '/' is appended when the result is not empty.
CString NormalizeFolderPath(const CString& path);
// Sets g_hasWriteAccess: the machine-wide settings and the system folder can both be written.
void TestWriteAccess();

bool IsProjectPathLengthValid(const CString& text);   // fewer than 180 bytes
bool IsResourcePathLengthValid(const CString& text);  // fewer than 68
bool IsFolderNameLengthValid(const CString& text);    // fewer than 60
bool IsFileNameLengthValid(const CString& text);      // fewer than 75
