#pragma once
// The update hand-over: a copy of the program started with
//   -update:"<package>" -updateid:"<package id>" -lang:"<code>"
// (each switch one argument, quotes included) unpacks a downloaded update package into the
// install folder, moves the waiting replacements over the program and language files, starts
// the new program and records the package id. Also the start-up clean-up of that copy and the
// replacement of the companion program.
#include <functional>

#include "platform/CString.h"

struct UpdateSwitches {
    bool updatePresent = false;  // "-update:\"" occurs
    bool wellFormed = false;     // ... and its path has a closing quote
    CString archivePath;
    int packageId = 0;            // 0 when missing
    CString languageCode = "en";  // "en" when missing
};

// Searches the raw command line, case-sensitively, at each switch's first occurrence.
UpdateSwitches ParseUpdateSwitches(const CString& commandLine);

// The folder above the system folder: `SystemPath` as a folder with every "system2006/" removed
// (any letter case; the rest keeps its case). Empty when the setting is missing.
CString GetInstallFolder();

// Self-update replaces the program's own files, which only works where this user may write to
// the install folder (a user-local install).
bool IsSelfUpdatePossible(const CString& installFolder);

enum class HandOverResult {
    Installed,         // done; the process ends
    NotOpened,         // the package cannot be opened: go on as a normal run (no clean-up)
    SignatureRejected, // no valid signature: nothing installed; go on as a normal run (no clean-up)
    NotWritable,       // the install folder is not this user's to change: nothing installed, likewise
    UnpackFailed,      // an entry did not arrive or could not be put in place: nothing installed, the
                       // package kept; likewise
};
// The message for the failures, for the standard error output (the hand-over has no window).
const char* DescribeHandOverResult(HandOverResult result);

// Reads the package once and verifies the signature of those bytes, installs all their entries
// into the install folder or none (StagedInstall.h), deletes the package, moves the replacements
// over their targets (60 seconds each), starts "<install>Tarnwick" and, for a package id above 0,
// writes `UpdatePackageID_<code>`.
HandOverResult RunUpdateHandOver(const UpdateSwitches& switches, const CString& installFolder);

// Copies the source over the target (through a new file renamed into place, so the target is
// never half written), then deletes the source; up to 2 x seconds attempts 500 ms apart. False
// when the source is missing or every attempt failed (the source stays).
bool MoveFileWithRetries(const CString& source, const CString& target, int seconds);
// Deletes the file, retrying up to 2 x seconds times 500 ms apart while the system reports it
// busy; false when it is missing or cannot be deleted.
bool DeleteFileWithRetries(const CString& path, int seconds);

// The temporary program copy of a finished hand-over: GetTempFolder() + "Tarnwick_temp".
CString GetTemporaryProgramCopyPath();
// Normal starts only: removes that copy (60 seconds of retries).
void DeleteTemporaryProgramCopy();
// When "<program>_va_new" waits beside the running program, it replaces "<program>_va" (up to
// 120 attempts 500 ms apart) and is deleted.
void ReplaceCompanionProgram(const CString& programPath);

// Replaces the 500 ms wait between attempts; null restores it.
void SetRetryWaitForTesting(std::function<void()> wait);
// Called right after the package's signature was found good; null removes it.
void SetSignatureCheckedHookForTesting(std::function<void()> hook);
