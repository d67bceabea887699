#pragma once
// The program's only top-level window: toolbar, status bar and the two views between them (the
// start view while no project is open, the workspace while one is). It owns the open project, the
// help window and the splash, handles the application commands, forwards every other command to
// the visible view, and answers the update-UI query for its own commands (asking the views for
// the rest).
#include <memory>
#include <wx/frame.h>
#include <wx/timer.h>

#include "app/ui/CMainStatusBar.h"
#include "app/ui/CWndHelp.h"
#include "app/ui/CWndMainToolbar.h"
#include "app/ui/CWndSplash.h"
#include "app/ui/model/CGenericCmdUI.h"
#include "platform/CString.h"
#include "project/ProjectSession.h"
#include "project/ui/CProjectSessionDialogs.h"

class CREHRE;

class CCDBProject;
class wxMenu;

// Private window messages kept as event ids: 0x8400 opens a help topic (the int is the topic).
wxDECLARE_EVENT(EVT_TWK_HELP_TOPIC, wxCommandEvent);
// Any window opens a help topic by posting this to the main window.
void PostHelpTopic(unsigned topicId);

class CWndMain : public wxFrame, public CUpdateUIReceiver {
public:
    CWndMain();
    ~CWndMain() override;

    // Menu 204, the title "Tarnwick - Corvane", then the frame: splash, toolbar, status bar, views,
    // accelerators; posts the start-up commands.
    bool Create();

    // --- views and project ---------------------------------------------------------------------
    // 0: the start view; 1: the workspace view.
    void ShowView(int which);
    // Detaches the views, deletes the project; shows the start view, the title and status bar
    // without it. No question asked. False (nothing closed) while a site build runs.
    bool CloseProject();
    CCDBProject* GetProject() const { return m_session.GetProject(); }
    CProjectSession& GetSession() { return m_session; }
    // Loads the project file, makes it the open one and hands it to the views with the title and
    // status texts; false, no project open, when it cannot be read. No save prompt.
    bool LoadProject(const CString& path);
    // The save prompt; false when the caller must stop (Cancel, or a save that failed).
    bool QuerySaveProject();
    void UpdateTitle();
    wxWindow* GetStartView() const { return m_startView; }
    wxWindow* GetWorkspaceView() const { return m_workspaceView; }
    CWndMainToolbar* GetMainToolbar() const { return m_toolbar; }
    CMainStatusBar* GetMainStatusBar() const { return m_statusBar; }
    CWndSplash* GetSplash() const { return m_splash.get(); }

    // --- commands ------------------------------------------------------------------------------
    virtual void OpenRecentProject(unsigned commandId);
    // Posts the command to each view that is shown.
    virtual void ForwardCommand(unsigned commandId);
    // Runs a command as the menu, a button or a key would.
    void ProcessCommand(unsigned commandId);
    bool OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) override;
    // The update-UI answer: true when something handles the command now.
    bool IsCommandAvailable(unsigned commandId);
    // The command that a key with these modifiers (kAccel* flags) stands for; 0 for none.
    static unsigned TranslateAccelerator(unsigned modifiers, int keyCode);

    // --- help ----------------------------------------------------------------------------------
    // The help window, made anew when there is none or the user closed it.
    CWndHelp* GetHelpWindow();
    CWndHelp* FindHelpWindow() const;
    void OnHelpTopic(unsigned topicId);

    // --- menus ---------------------------------------------------------------------------------
    // The recent projects and installed languages rebuilt, the check mark of 33046 set.
    void OnInitMenu();
    // Every item of the popup enabled by the update-UI answer for its id.
    void OnInitMenuPopup(wxMenu* popup);
    static void SwitchUiLanguage(const CString& code);

    // --- application commands ------------------------------------------------------------------
    bool ClearGreImageCache();
    void RebuildAllDocuments();
    // "<n> pages written to <site folder>" after a rebuild.
    CString DescribeWrittenPages(const CREHRE& renderer) const;
    // Names the pages a rebuild could not write or refused, if any.
    void ReportUnbuiltPages(const CREHRE& renderer);
    void OnAbout();
    void OnAppExit();
    void OnStartupTip();
    void OnTipOfTheDay();
    void OnToggleUpdateOnStart();
    void OnOnlineSupport();
    void OnOpenProject();
    void OnOpenCommandLineProject();
    void OnCloseProject();
    void OnSaveProject();
    // The project colours dialog; afterwards every page is built anew.
    void OnProjectColors();

    static constexpr unsigned kSplashTimerId = 4711;
    static constexpr int kSplashMilliseconds = 3200;

private:
    void OnCreate();
    void OnSize(wxSizeEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnAuxButtonUp(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void CloseSplash();
    void OnClose(wxCloseEvent& event);
    void OnHelpTopicEvent(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The application commands; false for a command that goes to the views.
    bool HandleAppCommand(unsigned commandId);
    // The update-UI answer for the frame's commands that are always at hand (help, tips, exit,
    // languages, the recent entries after the first); false for other commands.
    bool AnswerFrameCommand(unsigned commandId, CGenericCmdUI& record) const;
    // Asks both views; a command that neither answers for is disabled. True when one answered.
    bool AskViews(unsigned commandId, CGenericCmdUI& record);
    void MarkAllDocumentsChanged();
    void LayoutChildren();
    // The open commands after their own checks: the save prompt, the load, the hand-over with
    // its status text, or the failure named with the file and its reason.
    CProjectSession::OpenResult OpenProjectFile(const CString& path);
    // What the views get from the session until the workspace and the start view exist.
    CProjectViewHooks MakeViewHooks();
    // The status text and title of a project just handed to the views; its start document shown.
    void ShowLoadedProject();

    CWndMainToolbar* m_toolbar = nullptr;
    CMainStatusBar* m_statusBar = nullptr;
    wxWindow* m_startView = nullptr;
    wxWindow* m_workspaceView = nullptr;
    CWndHelp* m_help = nullptr;  // a top-level window of its own
    std::unique_ptr<CWndSplash> m_splash;
    CProjectSessionDialogs m_sessionUi;
    CProjectSession m_session{m_sessionUi};
    wxTimer m_splashTimer;
    // The start-up tip waits until the project named on the command line is open.
    bool m_startupTipDue = false;
};

// The one main window, or null before it is made and after it is gone.
CWndMain* GetMainWindow();
