/*
 * Gives the workspace UI tests a main window with a loaded project and ways to drive and inspect
 * it. The constructor registers the workspace view; OpenProject opens the window on first use,
 * loads the project and waits until the start page is shown; the destructor closes the window and
 * clears the popup menu hook and view factory again. Find, DescribeItems, LabelPoint and
 * BesideLabelPoint read the tree and project, PressAccelerator sends key presses to the window,
 * and WaitForPage and PageText wait for a browser view's page and read its text.
 */
#include "tests/workspace/ui/WorkspaceFixture.h"

#include <cstdlib>
#include <filesystem>
#include <wx/webview.h>

#include "app/ui/WorkspaceViewHost.h"
#include "app/ui/WxText.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "tests/app/ui/WxTestApp.h"
#include "workspace/ui/CViewDocument.h"

namespace {

// A virtual display has no accelerated compositing: WebKit draws into its windows (and so into the
// screenshots) only without it. Set before the first browser starts its processes.
[[maybe_unused]] const int g_noCompositing = ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);

}  // namespace

WorkspaceTest::WorkspaceTest() { RegisterWorkspaceView(); }

// The window is closed first, then the popup menu hook is cleared so a hook set by one test never
// answers menus in the next.
WorkspaceTest::~WorkspaceTest() {
    CloseWindow();
    CViewMain::SetPopupMenuHook({});
    SetWorkspaceViewFactory({});
}

CViewMain& WorkspaceTest::Workspace() const {
    auto* view = dynamic_cast<CViewMain*>(m_window->GetWorkspaceView());
    // Throws rather than returning null, so callers can use the reference directly.
    if (!view) throw std::runtime_error("no workspace view");
    return *view;
}

CCDBProject& WorkspaceTest::OpenProject(const CString& path) {
    if (!m_window) OpenWindow();
    EXPECT_TRUE(m_window->LoadProject(path));
    PumpEvents(10);
    // Opening ends by going Home (a posted command): the start page is shown before the test starts,
    // so that it never replaces what the test selects.
    CCDBProject& project = *m_window->GetProject();
    // At most 100 rounds; when the project has no start page, the loop does not run.
    for (int round = 0; round < 100 && project.FindStartPage() &&
                        Workspace().GetDocumentView()->GetEditedRecord() != project.FindStartPage();
         ++round)
        PumpEvents(1);
    return project;
}

// Builds the Abc project in m_temp/abc/ and saves it there as Abc.twk, returning the saved file's
// path.
CString WorkspaceTest::SaveAbcProject() {
    const CString folder = CString((m_temp / "abc/").c_str());
    CAbcProject abc = MakeAbcProject(folder);
    EXPECT_TRUE(abc.project->Save(folder + "Abc.twk"));
    return folder + "Abc.twk";
}

void WorkspaceTest::PressAccelerator(int keyCode, bool ctrl, bool shift) {
    // The key goes to the window as wxEVT_CHAR_HOOK, so the window's accelerator handling sees it
    // before any control.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetControlDown(ctrl);
    key.SetShiftDown(shift);
    key.SetEventObject(m_window);
    m_window->GetEventHandler()->ProcessEvent(key);
    PumpEvents(5);
}

wxPoint WorkspaceTest::LabelPoint(const CCDBBase* node) const {
    wxRect rect;
    EXPECT_TRUE(Tree().GetBoundingRect(Tree().FindItem(node), rect, true));
    // The middle of the item's label rectangle, as given by the tree.
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

wxPoint WorkspaceTest::BesideLabelPoint(const CCDBBase* node) const {
    wxRect rect;
    EXPECT_TRUE(Tree().GetBoundingRect(Tree().FindItem(node), rect, true));
    // 30 pixels right of the label, on the row's middle line.
    return wxPoint(rect.GetRight() + 30, rect.y + rect.height / 2);
}

CString WorkspaceTest::DescribeItems(const CCDBBase* node) const {
    CString text;
    const wxTreeItemId item = Tree().FindItem(node);
    wxTreeItemIdValue cookie;
    bool first = true;
    // Children are joined with blanks, and a child with children of its own is followed by them in
    // parentheses, for example "A(A1 A2) B C".
    for (wxTreeItemId child = Tree().GetFirstChild(item, cookie); child.IsOk(); child = Tree().GetNextChild(item, cookie)) {
        if (!first) text += " ";
        first = false;
        text += FromWx(Tree().GetItemText(child));
        if (Tree().GetChildrenCount(child, false) > 0) text += "(" + DescribeItems(Tree().GetNode(child)) + ")";
    }
    return text;
}

CCDBBase* WorkspaceTest::Find(const char* title) const { return m_window->GetProject()->m_root.FindByTitle(title); }

bool WorkspaceTest::PageExists(const CString& fileName) const {
    return pathutil::FileExists(m_window->GetProject()->GetSiteFolder() + fileName);
}

namespace {

template <typename View>
bool WaitForViewPage(const View& view) {
    // At most 1000 rounds; a page that never loads makes the result false.
    for (int i = 0; i < 1000 && !view.IsPageLoaded(); ++i) PumpEvents(1);
    // The page is painted after it loaded.
    PumpEvents(10);
    return view.IsPageLoaded();
}

std::string BrowserText(wxWebView* browser) {
    wxString text;
    // Empty when there is no browser or the script fails.
    if (!browser || !browser->RunScript("document.body ? document.body.innerText : ''", &text)) return std::string();
    return text.utf8_string();
}

}  // namespace

bool WorkspaceTest::WaitForPage(const CPagePreview& view) { return WaitForViewPage(view); }

bool WorkspaceTest::WaitForPage(const CViewBrowserBase& view) { return WaitForViewPage(view); }

std::string WorkspaceTest::PageText(const CPagePreview& view) { return BrowserText(view.GetBrowser()); }

std::string WorkspaceTest::PageText(const CViewBrowserBase& view) { return BrowserText(view.GetBrowser()); }
