/*
 * The workspace window: a splitter whose left pane holds two tabs, the content tree and the layout
 * list, each with its own toolbar, and whose right pane holds the document view or the layout
 * view; only one set is visible at a time. Commands arrive through OnCommand or ProcessCommand:
 * HandleCommand carries out tree and layout actions, and any other command is queued to whichever
 * page view is shown. Update-UI queries first go through AnswerWorkspaceCommand with the state
 * GetUiState collects, are then narrowed by IsAvailable, and otherwise fall to the shown view.
 * SetProject passes the project to every child and clears the context node, so it needs
 * CreateChildren to have run.
 */
#include "workspace/ui/CViewMain.h"

#include <unistd.h>
#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/webview.h>

#include "app/StringTable.h"
#include "app/ui/ButtonDibs.h"
#include "app/ui/CDibButtonToolBar.h"
#include "app/ui/CDibTab.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/ShellColors.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/WxText.h"
#include "app/ui/model/PngResources.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"
#include "workspace/WorkspaceGeometry.h"
#include "workspace/ui/CListLayout.h"
#include "workspace/ui/CViewDocument.h"
#include "workspace/ui/CViewTemplate.h"
#include "workspace/ui/CWorkspaceDialogs.h"

namespace {

// Cell size and cell indexes in the BTNS_SMALL_TOOLBAR strip; every button shares the same hover
// cell and pressed cell.
constexpr int kToolbarCell = 29;
constexpr int kToolbarCellHeight = 30;
constexpr int kHotCell = 33;
constexpr int kPressedCell = 34;
const wxColour kLightGray(0xF4, 0xF4, 0xF4);

// A function-local static shared by every CViewMain; while the hook is empty, TrackPopupMenu uses
// the window kit's popups.
CViewMain::PopupMenuHook& PopupHook() {
    static CViewMain::PopupMenuHook hook;
    return hook;
}

}  // namespace

void RegisterWorkspaceView() {
    // A view whose Create fails is deleted and null is returned, so the caller never receives a
    // half-created window.
    SetWorkspaceViewFactory([](wxWindow* parent, int id) -> wxWindow* {
        auto* view = new CViewMain;
        if (!view->Create(parent, id)) {
            delete view;
            return nullptr;
        }
        return view;
    });
}

void CViewMain::SetPopupMenuHook(PopupMenuHook hook) { PopupHook() = std::move(hook); }

// m_dialogs is never null: the constructor makes one, and SetDialogs ignores null.
CViewMain::CViewMain() : CViewSplitterBase2(CSplitterGeometry::kLeftSized), m_dialogs(new CWorkspaceDialogs) {}

// The result of unlink is not checked, so a file that is already gone is passed over without
// notice.
CViewMain::~CViewMain() {
    // Files that pastes left behind for the program's own use.
    for (const CString& path : m_tempPasteFiles) ::unlink(pathutil::ToFs(path).c_str());
}

void CViewMain::SetDialogs(std::unique_ptr<CWorkspaceDialogs> dialogs) {
    if (dialogs) m_dialogs = std::move(dialogs);
}

// The order matters: the splitter geometry comes first because CreateChildren places the page
// views in m_pane2, and SetProject(m_project) runs only after the children it dereferences exist.
bool CViewMain::Create(wxWindow* parent, int id) {
    if (!CViewSplitterBase2::Create(parent, id, wxPoint(0, 0), parent->GetClientSize(), wxTAB_TRAVERSAL))
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    CSplitterGeometry& splitter = GetSplitter();
    // Collapsed and normal splitter positions in pixels, recalculated against the pane area before
    // any child is placed.
    splitter.m_collapsedPosition = 160;
    splitter.m_position = 200;
    splitter.Recalc(GetPaneArea());
    CreateChildren();
    Bind(wxEVT_MENU, &CViewMain::OnCommand, this);
    ShowTab(0);
    SetProject(m_project);
    RecalcLayout();
    return true;
}

void CViewMain::CreateChildren() {
    const CSplitterGeometry& splitter = GetSplitter();
    m_contentTab = new CDibTab;
    m_contentTab->Create(wxPoint(0, 0), this, 33211, "WORKSPACE_TAB");
    m_contentTab->SetCaption(ToWx(LoadStringById(14442)));
    m_layoutTab = new CDibTab;
    m_layoutTab->Create(wxPoint(100, 0), this, 33213, "WORKSPACE_TAB");
    m_layoutTab->SetCaption(ToWx(LoadStringById(3503)));

    m_tree = new CTreeContent;
    // Tree and list start with placeholder rectangles; LayoutPanes gives them their real sizes.
    m_tree->Create(this, kIdContentTree, this, wxRect(0, 0, 10, 10));
    m_layoutList = new CListLayout;
    m_layoutList->Create(this, kIdLayoutList, wxRect(0, 0, 3000, 10));
    m_layoutList->SetClickHandler([this] { OnLayoutListClick(); });
    m_layoutList->SetContextHandler(
        [this](const wxPoint& point, CCDBPageTemplate* layout) { OnLayoutContextMenu(point, layout); });

    const wxRect pane = ToWxRect(splitter.m_pane2);
    m_documentView = new CViewDocument;
    m_documentView->Create(this, kIdDocumentView, pane);
    // After a link navigation, the document view reports to the workspace through
    // OnBrowserNavigated.
    m_documentView->SetNavigatedHandler([this] { OnBrowserNavigated(); });
    m_layoutView = new CViewTemplate;
    m_layoutView->Create(this, kIdLayoutView, pane);

    // The hidden editing control through which pasted markup is read.
    m_pasteControl = wxWebView::New(this, kIdPasteControl, "about:blank", wxPoint(-200, -200), wxSize(1, 1));
    // wxWebView::New returns null when no web backend is available; the rest of the workspace is
    // still created.
    if (m_pasteControl) {
        m_pasteControl->Hide();
        // The body is contenteditable so that pasted markup lands in it.
        m_pasteControl->SetPage("<html><head></head><body contenteditable=\"true\"></body></html>", "about:blank");
        m_pasteControl->SetEditable(true);
    }
    CreateToolbars();
}

void CViewMain::CreateToolbars() {
    CIImageRGBA strip;
    // Without the picture strip the workspace works through menus and keys alone.
    if (!LoadPngResource("BTNS_SMALL_TOOLBAR", strip)) return;
    // Both bars get the same rectangle, computed with a 78x20 tab size; ShowTab keeps one of them
    // hidden.
    const CRect rect = ComputeWorkspaceLayout(GetSplitter().m_pane1, GetSplitter().m_pane2, CSize{78, 20}).toolbar;
    // Each pair maps a cell index of the strip to a command id; cell 2 is shared by one command on
    // each bar.
    const auto makeBar = [&](std::initializer_list<std::pair<int, unsigned>> buttons) {
        auto* bar = new CDibButtonToolBar;
        bar->Create(this, ToWxRect(rect));
        bar->SetBackgroundColor(GetMenuColor());
        for (const auto& [cell, command] : buttons) {
            CToolbarButtonImageSpec spec;
            spec.cellWidth = kToolbarCell;
            spec.cellHeight = kToolbarCellHeight;
            spec.strip = &strip;
            spec.iconCell = cell;
            spec.hotCell = kHotCell;
            spec.pressedCell = kPressedCell;
            spec.background = ToColorRGBA(GetMenuColor());
            bar->AddButton(command, BuildToolbarButtonDib(spec));
        }
        return bar;
    };
    m_contentToolbar = makeBar({{0, 33009}, {1, 33014}, {2, 33011}});
    m_layoutToolbar = makeBar({{3, 33190}, {4, 33198}, {2, 33193}});
    // Runs only when the strip loaded, because the early return above skips it.
    m_layoutList->SetUpColumnAndIcons();
}

// --- panes ---------------------------------------------------------------------------------------

void CViewMain::LayoutPanes() {
    // A no-op until CreateChildren has made the tree.
    if (!m_tree) return;
    const CSplitterGeometry& splitter = GetSplitter();
    // Falls back to the same 78x20 tab size that CreateToolbars uses.
    const wxSize tabSize = m_contentTab ? m_contentTab->GetSize() : wxSize(78, 20);
    const CWorkspaceLayout layout =
        ComputeWorkspaceLayout(splitter.m_pane1, splitter.m_pane2, CSize{tabSize.x, tabSize.y});
    m_contentTab->SetSize(ToWxRect(layout.contentTab));
    m_layoutTab->SetSize(ToWxRect(layout.layoutTab));
    m_tree->SetSize(ToWxRect(layout.tree));
    // Tree and list share one rectangle, as do the two toolbars and the two page views, so the
    // hidden set already has the right size when ShowTab shows it.
    m_layoutList->SetSize(ToWxRect(layout.tree));
    m_layoutList->FitColumn();
    for (CDibButtonToolBar* bar : {m_contentToolbar, m_layoutToolbar})
        if (bar) bar->SetSize(ToWxRect(layout.toolbar));
    m_documentView->SetSize(ToWxRect(layout.view));
    m_layoutView->SetSize(ToWxRect(layout.view));
}

void CViewMain::PaintView(wxDC& dc) {
    const CSplitterGeometry& splitter = GetSplitter();
    const wxSize tabSize = m_contentTab ? m_contentTab->GetSize() : wxSize(78, 20);
    // The same layout as LayoutPanes, so the painted strips line up with the child windows.
    const CWorkspaceLayout layout =
        ComputeWorkspaceLayout(splitter.m_pane1, splitter.m_pane2, CSize{tabSize.x, tabSize.y});
    const wxColour menu = GetMenuColor();
    const wxColour line = GetLineColor();
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The tab strip: two lines in the menu colour and a black one above light grey.
    const wxRect tabs = ToWxRect(layout.tabStrip);
    dc.SetBrush(wxBrush(kLightGray));
    dc.DrawRectangle(tabs);
    dc.SetBrush(wxBrush(menu));
    // Example: for a strip at y=50, rows 51 and 52 are in the menu colour, row 53 is black, and
    // row 50 and the rows from 54 down stay light grey.
    dc.DrawRectangle(tabs.x, tabs.y + 1, tabs.width, 2);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(tabs.x, tabs.y + 3, tabs.width, 1);
    // The tool strip in the menu colour with its lines.
    const wxRect tools = ToWxRect(layout.toolStrip);
    dc.SetBrush(wxBrush(menu));
    dc.DrawRectangle(tools);
    dc.SetPen(wxPen(line));
    // The +1 reaches the right edge, because wxDC::DrawLine leaves out its end point.
    dc.DrawLine(tools.GetLeft(), tools.GetTop(), tools.GetRight() + 1, tools.GetTop());
    dc.SetPen(wxPen(kLightGray));
    dc.DrawLine(tools.GetLeft(), tools.GetBottom() - 2, tools.GetRight() + 1, tools.GetBottom() - 2);
    dc.DrawLine(tools.GetRight(), tools.GetTop(), tools.GetRight(), tools.GetBottom() + 1);
    // Frames around the tree and the right pane.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(line));
    // Inflate(1) puts the frame one pixel outside the tree's rectangle, so the tree window does
    // not cover it.
    dc.DrawRectangle(ToWxRect(layout.tree).Inflate(1));
    const wxRect pane2 = ToWxRect(splitter.m_pane2);
    dc.DrawRectangle(pane2);
    dc.SetPen(wxPen(menu));
    // A menu-coloured line just inside the left edge of the right pane's frame.
    dc.DrawLine(pane2.x + 1, pane2.y + 1, pane2.x + 1, pane2.GetBottom());
}

// --- project and tabs ----------------------------------------------------------------------------

void CViewMain::SetProject(CCDBProject* project) {
    m_project = project;
    // Nothing of the project before may stay reachable through the context node.
    m_contextNode = nullptr;
    // The document view drops its shown page and history here.
    m_documentView->SetProject(project);
    m_layoutView->SetProject(project);
    m_tree->SetProject(project);
    // The first layout, if any, is selected in the list and shown in the layout view; with no
    // layouts, the list is filled without a selection.
    CCDBPageTemplate* first = project && !project->m_layouts.empty() ? project->m_layouts.front().get() : nullptr;
    FillLayoutList(first);
    if (first) m_layoutView->ShowLayout(project, first);
}

void CViewMain::ShowTab(int tab) {
    m_shownTab = tab;
    // Tab 0 is content and tab 1 is layout; any other value hides both sets and deselects both
    // tabs.
    const bool content = tab == 0;
    const bool layout = tab == 1;
    // The hidden set first, so that focus never lands in a window about to be hidden.
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_documentView, m_contentToolbar, m_tree})
        if (window && !content) window->Hide();
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_layoutView, m_layoutToolbar, m_layoutList})
        if (window && !layout) window->Hide();
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_documentView, m_contentToolbar, m_tree})
        if (window && content) window->Show();
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_layoutView, m_layoutToolbar, m_layoutList})
        if (window && layout) window->Show();
    if (m_contentTab) m_contentTab->SetSelected(content);
    if (m_layoutTab) m_layoutTab->SetSelected(layout);
}

unsigned CViewMain::GetHelpTopic() const {
    // The editing help topic applies only while the document view is both shown and editing.
    if (m_documentView && m_documentView->IsShown() && m_documentView->IsEditing()) return kDocumentEditingHelpTopic;
    return kWorkspaceHelpTopic;
}

void CViewMain::FillLayoutList(const CCDBPageTemplate* selected) { m_layoutList->Fill(m_project, selected); }

// --- commands ------------------------------------------------------------------------------------

void CViewMain::OnCommand(wxCommandEvent& event) { ProcessCommand(static_cast<unsigned>(event.GetId())); }

void CViewMain::ProcessCommand(unsigned commandId) {
    // Commands that HandleCommand does not take go to the shown page view.
    if (!HandleCommand(commandId)) ForwardCommand(commandId);
}

void CViewMain::ForwardCommand(unsigned commandId) {
    // Only one of the two is visible: a command is never carried out twice.
    for (wxWindow* view : std::initializer_list<wxWindow*>{m_layoutView, m_documentView}) {
        if (!view || !view->IsShown()) continue;
        // Queued rather than processed, so the view acts after the current handler returns;
        // StopPropagation keeps a command the view skips from climbing back to this window's
        // OnCommand and being forwarded again.
        auto* command = new wxCommandEvent(wxEVT_MENU, static_cast<int>(commandId));
        command->StopPropagation();
        view->GetEventHandler()->QueueEvent(command);
    }
}

bool CViewMain::HandleCommand(unsigned commandId) {
    CCDBBase* selected = m_tree->GetSelectedNode();
    // Toolbar commands act on the tree selection, where deletion and properties need a document,
    // and context-menu commands act on m_contextNode.
    CCDBBase* selectedDocument = selected && selected->IsDocument() ? selected : nullptr;
    switch (commandId) {
    case 33009: AddDocumentUnder(selected); return true;
    case 33016: AddDocumentUnder(m_contextNode); return true;
    case 33011: DeleteDocument(selectedDocument); return true;
    case 33018: DeleteDocument(m_contextNode); return true;
    case 33014: ShowDocumentProperties(selectedDocument); return true;
    case 33020: ShowDocumentProperties(m_contextNode); return true;
    case 33017: ChangeLayout(m_contextNode); return true;
    case 33021: SetAsStartPage(m_contextNode); return true;
    case 33036: OnEditShortcut(); return true;
    case 33044: OnSelectAll(); return true;
    case 33109: ImportLayout(); return true;
    case 33149: return true;  // the text-style lists belong to the editor's toolbars
    case 33171: OnSave(); return true;
    case 33190: AddLayout(); return true;
    case 33193: DeleteLayout(m_layoutList->GetSelectedLayout()); return true;
    case 33198: EditLayoutProperties(m_layoutList->GetSelectedLayout()); return true;
    case 33211: ShowTab(0); return true;
    case 33213: ShowTab(1); return true;
    case 33222: CleanUpDefaultResources(); return true;
    // Pasting comes with the paste commands; they are answered disabled until then.
    case 33019: case 33250: case 57637: return true;
    default: return false;
    }
}

void CViewMain::OnSave() {
    // Only a view that is shown and editing receives its save command.
    if (m_layoutView->IsShown() && m_layoutView->IsEditing()) SendCommand(m_layoutView, 33199, this);
    if (m_documentView->IsShown() && m_documentView->IsEditing()) SendCommand(m_documentView, 33015, this);
}

void CViewMain::OnEditShortcut() {
    // Only a view that is shown and not yet editing receives its edit command.
    if (m_layoutView->IsShown() && !m_layoutView->IsEditing()) SendCommand(m_layoutView, 33194, this);
    if (m_documentView->IsShown() && !m_documentView->IsEditing()) SendCommand(m_documentView, 33012, this);
}

void CViewMain::OnSelectAll() {
    // Select All in a document takes the document's body, never the layout around it.
    if (m_documentView->IsShown() && m_documentView->IsEditing() && m_documentView->GetBrowser()) {
        m_documentView->GetBrowser()->SetFocus();
        // The script selects the contents of the element with the same id as
        // CViewDocument::kBodyElementId, and returns quietly when that element is absent.
        m_documentView->RunPageScript(
            "(function(){var e=document.getElementById('sys_doctext_insert');if(!e)return;"
            "var r=document.createRange();r.selectNodeContents(e);var s=window.getSelection();"
            "s.removeAllRanges();s.addRange(r);})();");
    }
    if (m_layoutView->IsShown() && m_layoutView->IsEditing() && m_layoutView->GetBrowser())
        m_layoutView->GetBrowser()->SelectAll();
}

// --- update-UI -----------------------------------------------------------------------------------

CWorkspaceUiState CViewMain::GetUiState() const {
    CWorkspaceUiState state;
    state.projectOpen = m_project != nullptr;
    // Without a project the page views show nothing: no command may go to them.
    if (!m_project)
        state.view = CWorkspaceUiState::View::kNone;
    else if (m_documentView->IsShown())
        state.view = CWorkspaceUiState::View::kDocument;
    else if (m_layoutView->IsShown())
        state.view = CWorkspaceUiState::View::kLayout;
    // Editing is reported only for the view that is shown.
    state.editing = state.view == CWorkspaceUiState::View::kDocument ? m_documentView->IsEditing()
                    : state.view == CWorkspaceUiState::View::kLayout ? m_layoutView->IsEditing()
                                                                      : false;
    const CCDBBase* selected = m_tree->GetSelectedNode();
    state.selectedIsDocument = selected && selected->IsDocument();
    // The context node counts only while it is the project root or lies under it, so a node taken
    // out of the tree no longer enables the context commands.
    state.contextNodeValid = m_project && m_contextNode &&
                             (m_contextNode == &m_project->m_root || m_project->m_root.IsAncestorOf(m_contextNode));
    return state;
}

bool CViewMain::IsAvailable(unsigned commandId) const {
    switch (commandId) {
    // Changes of the tree and the layouts wait while a build walks them.
    case 33009: case 33011: case 33016: case 33017: case 33018: case 33021: case 33109: case 33190: case 33193:
        return !IsSiteBuildRunning();
    case 33014: case 33020: return m_dialogs->CanShowDocumentProperties() && !IsSiteBuildRunning();
    case 33198: return m_dialogs->CanShowLayoutProperties() && !IsSiteBuildRunning();
    // The paste ids are always reported unavailable here, in line with HandleCommand answering
    // them without action.
    case 33019: case 33250: case 57637: return false;
    default: break;
    }
    // The rest belongs to the page views.
    if (m_documentView->IsShown()) return m_documentView->HandlesCommand(commandId);
    if (m_layoutView->IsShown()) return m_layoutView->HandlesCommand(commandId);
    return false;
}

bool CViewMain::OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) {
    if (commandId == 33211 || commandId == 33213) {
        // The tab commands depend only on whether a project is open.
        record.Enable(m_project != nullptr);
        return true;
    }
    const CWorkspaceCommandAnswer answer = AnswerWorkspaceCommand(commandId, GetUiState());
    if (answer.answered) {
        // A workspace answer still has to pass IsAvailable, so a running build disables tree and
        // layout changes even when the state would allow them.
        record.Enable(answer.enabled && IsAvailable(commandId));
        return true;
    }
    // The shown view fills the record itself, but false is returned whether or not the view
    // answered.
    if (m_layoutView->IsShown()) m_layoutView->OnUpdateUIQuery(commandId, record);
    if (m_documentView->IsShown()) m_documentView->OnUpdateUIQuery(commandId, record);
    return false;
}

// --- popups ----------------------------------------------------------------------------------------

unsigned CViewMain::TrackPopupMenu(wxMenu& menu, const wxPoint& screenPoint, bool throughMainWindow) {
    // Returns the chosen command id when the caller acts on the choice, or 0 when the choice goes
    // through the main window.
    CWndMain* main = GetMainWindow();
    // The main window's OnInitMenuPopup runs on the menu before either way of showing it.
    if (main) main->OnInitMenuPopup(&menu);
    if (PopupHook()) {
        const unsigned chosen = PopupHook()(menu, screenPoint);
        // As the window kit would deliver the choice.
        if (chosen && throughMainWindow && main) main->ProcessCommand(chosen);
        return throughMainWindow ? 0 : chosen;
    }
    if (throughMainWindow && main) {
        main->PopupMenu(&menu, main->ScreenToClient(screenPoint));
        return 0;
    }
    const int id = GetPopupMenuSelectionFromUser(menu, ScreenToClient(screenPoint));
    // wxID_NONE, a dismissed menu, becomes 0; any other menu id is mapped back to its command id.
    return id == wxID_NONE ? 0 : CommandFromMenuId(id);
}
