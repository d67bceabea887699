/*
 * Runs the program's start and exit on top of wxApp. OnInit turns the arguments into a startup
 * plan, shows its warnings, checks the browser engine, may require the agreement, installs the
 * message pump hook, stores the command-line project as a full path, creates the main window and
 * posts the command that opens that project. The command-line file and the exit status live in
 * file-level variables behind static methods, so other code can set a status that OnRun returns in
 * place of the loop's own. OnExit clears the pump hook and frees the catalogs before wxApp's own
 * exit.
 */
#include "app/ui/CTarnwickApp.h"

#include <cstdio>
#include <filesystem>
#include <wx/image.h>
#include <wx/webview.h>

#include "app/AppHelpers.h"
#include "app/HttpFetch.h"
#include "app/StringTable.h"
#include "app/ui/CDlgEula.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MessageBoxHook.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "project/StartupPlan.h"
#include "render/page/SiteBuildState.h"

namespace {

// Set before the main window is made, because CWndMain's creation reads it to decide whether the
// start-up tip waits for the project.
CString g_commandLineFile;
// Zero means the main loop's own result becomes the exit status.
int g_exitStatus = 0;

CString GetProgramPath() {
    std::error_code error;
    // On Linux, /proc/self/exe links to the running executable; on any error an empty path is
    // handed to PrepareStartup.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString() : pathutil::FromFs(self.string());
}

}  // namespace

CTarnwickApp::CTarnwickApp() = default;

int CTarnwickApp::DoMessageBox(const CString& prompt, unsigned type) { return ShowMessageBoxDialog(prompt, type); }

CString CTarnwickApp::GetCommandLineFile() { return g_commandLineFile; }

void CTarnwickApp::SetCommandLineFile(const CString& path) { g_commandLineFile = path; }

void CTarnwickApp::SetExitStatus(int status) { g_exitStatus = status; }

int CTarnwickApp::GetExitStatus() { return g_exitStatus; }

int CTarnwickApp::OnRun() {
    const int status = wxApp::OnRun();
    // Any non-zero status set during the run wins: if the loop returns 0 after SetExitStatus(1),
    // the process exits with 1.
    return g_exitStatus != 0 ? g_exitStatus : status;
}

bool CTarnwickApp::CheckBrowserEngine() {
    // Both checks must pass; otherwise the error box is shown and false makes OnInit end the
    // start.
    if (IsIE55OrLater() && wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return true;
    int major = 0, minor = 0;
    CString version, detail;
    // The version detail is appended only when a version could be read; otherwise the base message
    // stands alone.
    if (GetIEVersion(major, minor, version)) detail = CString::Formatted(LoadStringById(8501).c_str(), version.c_str());
    AppMessageBox(LoadStringById(8502) + detail, msgbox::MB_OK | msgbox::MB_ICONERROR);
    return false;
}

bool CTarnwickApp::OnInit() {
    InstallMessageBoxHooks();
    std::vector<CString> arguments;
    // argv[0] is skipped; the program's own path comes from GetProgramPath instead.
    for (int i = 1; i < argc; ++i) arguments.push_back(FromWx(argv[i]));
    // Hand-over, migration, language, placeholders, folders, recent list, page and FTP settings.
    const StartupPlan plan = PrepareStartup(arguments, GetProgramPath());
    if (plan.endProcess) return false;
    // The hand-over result goes to standard error only, never to a dialog.
    if (plan.handOverAttempted) std::fprintf(stderr, "%s\n", DescribeHandOverResult(plan.handOver));

    wxInitAllImageHandlers();
    // One box per warning, all shown before the browser check, so they appear even when that check
    // ends the start.
    for (const CString& warning : plan.settingsWarnings) AppMessageBox(warning, msgbox::MB_OK | msgbox::MB_ICONWARNING);
    if (!CheckBrowserEngine()) return false;

    if (plan.showAgreement) {
        CDlgEula agreement(nullptr);
        // Any answer other than OK rolls back and ends the start; acceptance is recorded only
        // after OK.
        if (agreement.DoModal() != msgbox::IDOK) {
            RollBackToPreviousVersion();
            return false;
        }
        RecordAgreementAccepted();
    }

    // Long builds keep the window alive between pages.
    SetMessagePumpHook([] {
        // wxTheApp is checked because the hook may still be called while the app object is
        // unavailable; the hook always returns true.
        if (wxTheApp) wxTheApp->Yield(true);
        return true;
    });

    if (!plan.commandLineFile.IsEmpty()) {
        // The recent list and the project's folder need the full path. Known before the window
        // is made, which holds its start-up tip back until the project is open.
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(pathutil::ToFs(plan.commandLineFile), error);
        // When absolute() fails, the path is kept as given. Otherwise "site/../p.twk" in /work
        // becomes "/work/p.twk".
        SetCommandLineFile(error ? plan.commandLineFile : pathutil::FromFs(full.lexically_normal().string()));
    }

    auto* window = new CWndMain;
    window->Create();
    SetTopWindow(window);
    window->Show();
    window->Update();

    // Reads the path stored above; the open command is posted, so it runs from the event loop
    // after the window is shown.
    if (!GetCommandLineFile().IsEmpty()) PostCommand(window, 33209);
    return true;
}

void CTarnwickApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                                   const wxChar* msg) {
    // The function only prints and returns, so execution carries on past the failed check.
    std::fprintf(stderr, "%s(%d): check \"%s\" failed in %s: %s\n", wxString(file).utf8_str().data(), line,
                 wxString(cond).utf8_str().data(), wxString(func).utf8_str().data(), wxString(msg).utf8_str().data());
}

int CTarnwickApp::OnExit() {
    // The hook is cleared before the catalogs are freed and wxApp exits, so no later pump calls
    // Yield during teardown.
    SetMessagePumpHook(nullptr);
    FreeAppCatalogs();
    return wxApp::OnExit();
}
