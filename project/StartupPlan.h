#pragma once
// What the program's start routine decides and prepares before any window exists, in its fixed
// order: update hand-over or normal run, the clean-up of the hand-over copy, the settings
// migration, the companion program, the language pack and the first-run values, the placeholder
// table, the system folder and write-access test, the recent-project clean-up, the page
// Content-type and FTP mode settings, whether the user must still accept the agreement, the
// project file named on the command line, and the repair of damaged settings files. The window part (agreement dialog, main window, posting
// the open command) is left to the caller.
#include <vector>

#include "platform/CString.h"
#include "project/UpdateHandOver.h"

struct StartupPlan {
    bool endProcess = false;          // the hand-over ran: end without a window
    HandOverResult handOver = HandOverResult::NotOpened;
    bool handOverAttempted = false;   // a well-formed update switch was found
    CString languagePack;             // the pack now in use; empty for the built-in English
    bool showAgreement = false;       // `HasReadEula` does not read as 1
    CString commandLineFile;          // the project to open from the message loop (command 33209)
    std::vector<CString> settingsWarnings;  // damaged settings files, repaired: one message each
};

// `arguments` are the program's arguments without the program itself, as passed (the update
// switches keep their quotes); `programPath` is the running program file.
StartupPlan PrepareStartup(const std::vector<CString>& arguments, const CString& programPath);

// The raw command line: the arguments joined with single blanks.
CString JoinCommandLine(const std::vector<CString>& arguments);
// The first argument that is not a switch (does not start with '-'), when the command line holds
// more than white space; empty otherwise.
CString FindCommandLineFile(const std::vector<CString>& arguments);

// The agreement was accepted: `HasReadEula` = 1 machine-wide, or per user when that fails.
void RecordAgreementAccepted();
// The agreement was declined: the newest numbered backup of the previous version's program
// ("<program>_2", "_3", ... before an ".exe" when the name has one) is copied to the name with
// "Revert" in place of its number, which goes into the previous version's `ProgramNew` for its
// launcher. Nothing happens without `Program` or a backup numbered 2.
void RollBackToPreviousVersion();
