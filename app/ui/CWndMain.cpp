#include "app/ui/CWndMain.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textentry.h>

#include "app/RecentProjects.h"
#include "app/StringTable.h"
#include "app/Paths.h"
#include "app/ui/CTarnwickApp.h"
#include "app/ui/CViewStart.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/NativeWindows.h"
#include "app/ui/ProjectDialogs.h"
#include "app/ui/ProgramIcons.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/UpdateOnStart.h"
#include "app/ui/WorkspaceViewHost.h"
#include "app/ui/WxText.h"
#include "app/ui/model/ShellIds.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"

wxDEFINE_EVENT(EVT_TWK_HELP_TOPIC, wxCommandEvent);

namespace {

CWndMain* g_mainWindow = nullptr;

constexpr int kToolbarHeight = 50;
constexpr int kStatusHeight = 24;

wxMenu* BuildMenu(const std::vector<CMenuItemSpec>& items) {
    auto* menu = new wxMenu;
    for (const CMenuItemSpec& item : items) {
        if (item.IsSeparator())
            menu->AppendSeparator();
        else if (item.IsSubmenu())
            menu->AppendSubMenu(BuildMenu(item.children), ToWx(item.text));
        else if (item.checkable)
            menu->AppendCheckItem(MenuIdFromCommand(item.commandId), ToWx(item.text));
        else
            menu->Append(MenuIdFromCommand(item.commandId), ToWx(item.text));
    }
    return menu;
}

wxMenuBar* BuildMenuBar() {
    auto* bar = new wxMenuBar;
    for (const CMenuItemSpec& menu : GetMainMenuSpec()) bar->Append(BuildMenu(menu.children), ToWx(menu.text));
    return bar;
}

// Cut, copy, paste, select all, undo and redo while a text field has the focus.
bool IsTextEditingKey(wxWindow* focus, unsigned modifiers, int keyCode) {
    if (!dynamic_cast<wxTextEntry*>(focus)) return false;
    if (keyCode >= 'a' && keyCode <= 'z') keyCode -= 'a' - 'A';
    if (modifiers == kAccelCtrl)
        return keyCode == 'A' || keyCode == 'C' || keyCode == 'V' || keyCode == 'X' || keyCode == 'Z' ||
               keyCode == 'Y' || keyCode == WXK_INSERT;
    if (modifiers == kAccelShift) return keyCode == WXK_INSERT || keyCode == WXK_DELETE;
    return false;
}

unsigned ModifiersOf(const wxKeyEvent& event) {
    unsigned modifiers = 0;
    if (event.ShiftDown()) modifiers |= kAccelShift;
    if (event.ControlDown()) modifiers |= kAccelCtrl;
    if (event.AltDown()) modifiers |= kAccelAlt;
    return modifiers;
}

}  // namespace

CWndMain* GetMainWindow() { return g_mainWindow; }

void PostHelpTopic(unsigned topicId) {
    if (!g_mainWindow) return;
    auto* event = new wxCommandEvent(EVT_TWK_HELP_TOPIC);
    event->SetInt(static_cast<int>(topicId));
    g_mainWindow->GetEventHandler()->QueueEvent(event);
}

CWndMain::CWndMain() : m_splashTimer(this, kSplashTimerId) {}

CWndMain::~CWndMain() {
    if (GetUpdateUIReceiver() == this) SetUpdateUIReceiver(nullptr);
    if (g_mainWindow == this) g_mainWindow = nullptr;
    m_splashTimer.Stop();
    m_splash.reset();
    if (CWndHelp* help = FindHelpWindow()) help->Destroy();
    // The views borrow the project: they let go of it before it is freed, and the session no
    // longer reaches them once they are gone.
    m_session.CloseProject();
    m_session.SetViewHooks({});
    DestroyChildren();
}

bool CWndMain::Create() {
    if (!wxFrame::Create(nullptr, wxID_ANY, "Tarnwick - Corvane", wxDefaultPosition, wxSize(1024, 720),
                         wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN))
        return false;
    g_mainWindow = this;
    SetUpdateUIReceiver(this);
    SetMenuBar(BuildMenuBar());
    OnCreate();
    RealizeBeforeShow(this);
    return true;
}

void CWndMain::OnCreate() {
    SetIcons(GetProgramIcons());
    m_splash = std::make_unique<CWndSplash>();
    m_splash->Show(this);
    m_splash->SetDismissHandler([this] { CallAfter(&CWndMain::CloseSplash); });
    // Shown after the splash, this window would cover it where no window manager keeps it above.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown() && m_splash) CallAfter([this] { if (m_splash) m_splash->Raise(); });
        event.Skip();
    });

    m_toolbar = new CWndMainToolbar;
    m_toolbar->Create(this);
    m_statusBar = new CMainStatusBar;
    m_statusBar->Create(0, wxRect(10, 10, 10, 10), this, kStatusBarId);
    // The workspace is a plain panel in a program that registered none.
    const wxSize client = GetClientSize();
    m_startView = new CViewStart(this, kShellChildId);
    m_startView->Hide();
    m_workspaceView = CreateWorkspaceView(this, kShellChildId);
    if (!m_workspaceView)
        m_workspaceView = new wxPanel(this, kShellChildId, wxPoint(0, 0), client, wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    m_workspaceView->Hide();

    Bind(wxEVT_SIZE, &CWndMain::OnSize, this);
    Bind(wxEVT_MENU, &CWndMain::OnMenu, this);
    Bind(wxEVT_MENU_OPEN, &CWndMain::OnMenuOpen, this);
    Bind(wxEVT_CHAR_HOOK, &CWndMain::OnCharHook, this);
    Bind(wxEVT_AUX1_UP, &CWndMain::OnAuxButtonUp, this);
    Bind(wxEVT_AUX2_UP, &CWndMain::OnAuxButtonUp, this);
    Bind(wxEVT_TIMER, &CWndMain::OnTimer, this, kSplashTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &CWndMain::OnClose, this);
    Bind(EVT_TWK_HELP_TOPIC, &CWndMain::OnHelpTopicEvent, this);
    Bind(wxEVT_IDLE, &CWndMain::OnIdle, this);

    m_session.SetViewHooks(MakeViewHooks());
    ShowView(0);
    LayoutChildren();
    // Counted from here: starting the start page's browser can take a while, and the splash
    // stays its full time over a window that is ready.
    m_splashTimer.StartOnce(kSplashMilliseconds);
    if (GetUpdateOnStart() && g_hasWriteAccess) PostCommand(this, 33055);
    // A project named on the command line is opened first (command 33209): the tip comes after
    // it, or not at all when it fails and the program ends.
    if (CTarnwickApp::GetCommandLineFile().IsEmpty())
        PostCommand(this, 32784);
    else
        m_startupTipDue = true;
}

void CWndMain::OnSize(wxSizeEvent& event) {
    event.Skip();
    LayoutChildren();
}

void CWndMain::LayoutChildren() {
    if (!m_toolbar) return;
    const wxSize client = GetClientSize();
    m_toolbar->SetSize(0, 0, client.x, kToolbarHeight);
    const int viewHeight = std::max(0, client.y - kToolbarHeight - kStatusHeight);
    m_startView->SetSize(0, kToolbarHeight, client.x, viewHeight);
    m_workspaceView->SetSize(0, kToolbarHeight, client.x, viewHeight);
    m_statusBar->SetSize(0, client.y - kStatusHeight, client.x, kStatusHeight);
}

void CWndMain::ShowView(int which) {
    if (!m_startView) return;
    m_startView->Show(which == 0);
    m_workspaceView->Show(which != 0);
    // Made anew each time: the recent list may have changed since, and its rows must match it.
    if (which == 0) static_cast<CViewStart*>(m_startView)->Refresh();
}

bool CWndMain::CloseProject() {
    // A build pumps messages and works on the project: it must end first.
    if (IsSiteBuildRunning()) return false;
    m_session.CloseProject();
    ShowView(0);
    UpdateTitle();
    // Nothing said about the project that was open stays.
    CMainStatusBar::SetText(CString());
    return true;
}

void CWndMain::UpdateTitle() { SetTitle(ToWx(m_session.GetTitleText())); }

void CWndMain::OnTimer(wxTimerEvent& event) {
    if (event.GetId() == static_cast<int>(kSplashTimerId)) CloseSplash();
}

void CWndMain::CloseSplash() {
    m_splash.reset();
    m_splashTimer.Stop();
}

void CWndMain::OnClose(wxCloseEvent& event) {
    if (IsSiteBuildRunning() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // The program ends here too (Exit): the open project's last chance to be saved.
    if (!QuerySaveProject() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Only this window's top level children remain (help); they go with the program.
    if (CWndHelp* help = FindHelpWindow()) help->Destroy();
    Destroy();
}

void CWndMain::OnIdle(wxIdleEvent& event) {
    if (CWndHelp* help = FindHelpWindow()) help->UpdateToolBar();
    event.Skip();
}

// --- commands -----------------------------------------------------------------------------------

void CWndMain::OnMenu(wxCommandEvent& event) { ProcessCommand(CommandFromMenuId(event.GetId())); }

void CWndMain::ProcessCommand(unsigned commandId) {
    if (!HandleAppCommand(commandId)) ForwardCommand(commandId);
}

void CWndMain::ForwardCommand(unsigned commandId) {
    for (wxWindow* view : {m_startView, m_workspaceView}) {
        if (!view || !view->IsShown()) continue;
        // A view that does not handle the command drops it: it must not come back up to the
        // frame and be forwarded again.
        auto* command = new wxCommandEvent(wxEVT_MENU, static_cast<int>(commandId));
        command->StopPropagation();
        view->GetEventHandler()->QueueEvent(command);
    }
}

unsigned CWndMain::TranslateAccelerator(unsigned modifiers, int keyCode) {
    return FindAcceleratorCommand(modifiers, keyCode);
}

void CWndMain::OnCharHook(wxKeyEvent& event) {
    // A text field being typed in (a name edited in the content tree) keeps its own editing keys.
    if (IsTextEditingKey(FindFocus(), ModifiersOf(event), event.GetKeyCode())) {
        event.Skip();
        return;
    }
    // The frame sees every key before the focused child (a browser included), as an accelerator
    // table would; a key whose command is unavailable goes on to the focused control.
    if (const unsigned command = TranslateAccelerator(ModifiersOf(event), event.GetKeyCode());
        command && IsCommandAvailable(command)) {
        ProcessCommand(command);
        return;
    }
    event.Skip();
}

void CWndMain::OnAuxButtonUp(wxMouseEvent& event) {
    const unsigned command = event.GetEventType() == wxEVT_AUX1_UP ? 33121 : 33122;
    CGenericCmdUI record;
    record.SetId(command);
    OnUpdateUIQuery(command, record);
    if (record.IsEnabled()) PostCommand(this, command);
    event.Skip();
}

bool CWndMain::OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) {
    const bool open = GetProject() != nullptr;
    switch (commandId) {
    // Answered here and handled here.
    case 33046: record.Enable(g_hasWriteAccess); return true;
    case 33048: case 33054: case 33202: record.Enable(open && !IsSiteBuildRunning()); return true;
    case 33050: case 33209: case 33049: case 33252: record.Enable(!IsSiteBuildRunning()); return true;
    case 33151: case 33216: record.Enable(!LoadRecentProjects().empty() && !IsSiteBuildRunning()); return true;
    case 33144: case 33145: case 33150: record.Enable(open && !IsSiteBuildRunning() && HasProjectDialog(commandId)); return true;
    case 33148: record.Enable(open && !IsSiteBuildRunning()); return true;
    // The frame's own commands whose dialogs, views or services come with later parts of the
    // program: shown, but not available yet.
    case 33047: case 33055: case 57610:
    case 33251:
    case 33146: case 33147: case 33169:
    case 33203: case 33204: case 33205: case 33206:
        record.Enable(false);
        return true;
    default: break;
    }
    if (AnswerFrameCommand(commandId, record)) return true;
    AskViews(commandId, record);
    return false;
}

// --- help ---------------------------------------------------------------------------------------

CWndHelp* CWndMain::FindHelpWindow() const {
    return m_help && !m_help->IsBeingDeleted() ? m_help : nullptr;
}

CWndHelp* CWndMain::GetHelpWindow() {
    if (CWndHelp* help = FindHelpWindow()) return help;
    auto* help = new CWndHelp;
    if (!help->Create()) {
        delete help;
        return nullptr;
    }
    help->Bind(wxEVT_DESTROY, [this, help](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == help && m_help == help) m_help = nullptr;
        event.Skip();
    });
    m_help = help;
    return help;
}

void CWndMain::OnHelpTopic(unsigned topicId) {
    if (CWndHelp* help = GetHelpWindow()) help->ShowTopic(topicId);
}

void CWndMain::OnHelpTopicEvent(wxCommandEvent& event) { OnHelpTopic(static_cast<unsigned>(event.GetInt())); }
