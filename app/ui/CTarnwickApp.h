#pragma once
// The application object: the start routine (update hand-over or normal run, settings and
// language, the browser-engine check, the agreement, the main window, the project named on the
// command line) and the exit routine. Every message box of the program goes to the program's own
// box through it.
#include <wx/app.h>

#include "platform/CString.h"

class CWndMain;

class CTarnwickApp : public wxApp {
public:
    CTarnwickApp();

    // The start routine; false ends the process at once.
    bool OnInit() override;
    // The main loop; its result, or the status set by SetExitStatus, is the process's exit status.
    int OnRun() override;
    int OnExit() override;
    // A failed check inside the window kit is reported on standard error; it never stops the
    // user with a dialog.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;
    // The program's box for a text and message-box type; the pressed button's answer.
    static int DoMessageBox(const CString& prompt, unsigned type);
    // The project file named on the command line; empty when none.
    static CString GetCommandLineFile();
    static void SetCommandLineFile(const CString& path);
    // A failure that ends the program (the project named on the command line could not be
    // opened) makes the exit status non-zero.
    static void SetExitStatus(int status);
    static int GetExitStatus();

private:
    // The browser engine the help, agreement and editor need; false after saying so.
    static bool CheckBrowserEngine();
};
