// The workspace in the main window: the sample project's tree, the two tabs, screenshots.
#include <gtest/gtest.h>

#include "app/ui/CDibTab.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBProject.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/workspace/ui/WorkspaceFixture.h"
#include "workspace/ui/CListLayout.h"
#include "workspace/ui/CViewDocument.h"
#include "workspace/ui/CViewTemplate.h"

// Opening a copy of the sample project must show the workspace with the root's item expanded and
// its children titled as DescribeItems writes them, where a child's own items follow in
// parentheses, as Plants(Roses Herbs).
TEST_F(WorkspaceTest, TheSampleProjectOpensIntoTheWorkspaceWithItsTree) {
    CCDBProject& project = OpenProject(CopySampleProject());
    CViewMain& workspace = Workspace();
    ASSERT_TRUE(workspace.IsShown());
    EXPECT_EQ(DescribeItems(&project.m_root), "Welcome Plants(Roses Herbs) Contact Search");
    EXPECT_TRUE(Tree().IsExpanded(Tree().FindItem(&project.m_root)));
    // The start page is shown (Home after loading) and the tree follows.
    EXPECT_EQ(workspace.GetDocumentView()->GetEditedRecord(), Find("Welcome"));
    EXPECT_EQ(Tree().GetSelectedNode(), Find("Welcome"));
    EXPECT_TRUE(PageExists("index.htm"));
    // WaitForPage gives up after at most ten seconds; asserting here stops the test before
    // PageText reads a page that never loaded.
    ASSERT_TRUE(WaitForPage(*workspace.GetDocumentView()));
    EXPECT_NE(PageText(*workspace.GetDocumentView()).find("Welcome to our garden shop"), std::string::npos);
    EXPECT_TRUE(SaveScreenshot(m_window, "Workspace.png"));

    // Ctrl+2 goes through the main window's accelerators and shows the second tab, index 1: the
    // layout list and the layout view take the places of the tree and the document view.
    PressAccelerator('2', true);
    EXPECT_EQ(workspace.GetShownTab(), 1);
    EXPECT_TRUE(workspace.GetLayoutList()->IsShown());
    EXPECT_FALSE(Tree().IsShown());
    EXPECT_TRUE(workspace.GetLayoutView()->IsShown());
    EXPECT_FALSE(workspace.GetDocumentView()->IsShown());
    EXPECT_TRUE(workspace.GetLayoutTab()->IsSelected());
    // The list has one row per layout of the project, the first titled Default, and the view
    // starts on the first layout.
    EXPECT_EQ(workspace.GetLayoutList()->GetItemCount(), static_cast<int>(project.m_layouts.size()));
    EXPECT_EQ(FromWx(workspace.GetLayoutList()->GetItemText(0)), "Default");
    EXPECT_EQ(workspace.GetLayoutView()->GetShownLayout(), project.m_layouts.front().get());
    ASSERT_TRUE(WaitForPage(*workspace.GetLayoutView()));
    EXPECT_TRUE(SaveScreenshot(m_window, "WorkspaceLayouts.png"));

    // Ctrl+1 returns to the first tab, which brings back the tree and the document view.
    PressAccelerator('1', true);
    EXPECT_EQ(workspace.GetShownTab(), 0);
    EXPECT_TRUE(Tree().IsShown());
    EXPECT_TRUE(workspace.GetDocumentView()->IsShown());
    EXPECT_FALSE(workspace.GetLayoutView()->IsShown());
    EXPECT_TRUE(workspace.GetContentTab()->IsSelected());
}
