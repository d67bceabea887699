#pragma once
// The main window with the workspace registered, over fresh settings, with message boxes recorded
// (MainWindowTest), and helpers to reach the workspace's parts, press keys and drive the tree.
#include <string>
#include <wx/treectrl.h>

#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/workspace/AbcProject.h"
#include "editor/ui/CViewBrowserBase.h"
#include "workspace/ui/CPagePreview.h"
#include "workspace/ui/CTreeContent.h"
#include "workspace/ui/CViewMain.h"

class WorkspaceTest : public MainWindowTest {
protected:
    WorkspaceTest();
    ~WorkspaceTest() override;

    CViewMain& Workspace() const;
    CTreeContent& Tree() const { return *Workspace().GetContentTree(); }
    // Opens the window and loads the project file.
    CCDBProject& OpenProject(const CString& path);
    // The test project saved as abc/Abc.twk below the temporary folder; its path.
    CString SaveAbcProject();
    // A key as the main window sees it first (accelerators), then events run.
    void PressAccelerator(int keyCode, bool ctrl, bool shift = false);
    // The middle of the node's title in the tree, in the tree's client coordinates.
    wxPoint LabelPoint(const CCDBBase* node) const;
    // A point right of every item's title on the node's row.
    wxPoint BesideLabelPoint(const CCDBBase* node) const;
    // The titles of the tree's items below the node's item, as DescribeTree writes the nodes.
    CString DescribeItems(const CCDBBase* node) const;
    // The node of the project with that title.
    CCDBBase* Find(const char* title) const;
    bool PageExists(const CString& fileName) const;
    // Waits (at most ten seconds) until the view's browser has loaded its page.
    static bool WaitForPage(const CPagePreview& view);
    static bool WaitForPage(const CViewBrowserBase& view);
    // The text of the page the view's browser shows.
    static std::string PageText(const CPagePreview& view);
    static std::string PageText(const CViewBrowserBase& view);
};
