// The content tree in the workspace on root > A > {A1, A2}, B, C: drag and drop, renaming in place,
// context menus, and the tree surviving a save, close and reopen.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/ui/MainMenuData.h"
#include "app/ui/WxText.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "project/PendingDeletions.h"
#include "projectdb/CCDBProject.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/workspace/ui/WorkspaceFixture.h"
#include "workspace/ui/CViewDocument.h"

namespace {

// Fixture for the content-tree tests. Each test gets a freshly saved and opened project and keeps
// a pointer to it. A test that closes and reopens the project must point m_project at the new one,
// because the old object is no longer the window's project.
class ContentTreeTest : public WorkspaceTest {
protected:
    ContentTreeTest() { m_project = &OpenProject(SaveAbcProject()); }

    // A drag of the node's item that ends over the point, as the mouse would do it.
    void DragAndDrop(const CCDBBase* node, const wxPoint& drop, bool ctrl, bool shift) {
        // The drag starts at the node's label point, the same spot a mouse press would hit.
        // DragOver runs before Drop so the tree has the hover state a real drag would leave, such
        // as the cursor and the insert line that the tests check.
        Tree().BeginDrag(Tree().FindItem(node), LabelPoint(node));
        Tree().DragOver(drop, ctrl, shift);
        Tree().Drop(drop, ctrl, shift);
        // Pumps the queued events so the move or copy, and the selection and page load that follow
        // it, have run before the caller compares the texts.
        PumpEvents(3);
    }
    // TreeText reads the labels of the wx tree items, and ModelText reads the project's nodes.
    // Tests compare both so a change has to reach the model and the display alike. The format
    // lists children in parentheses and leaves the root out, as in "A(A1 A2) B C".
    CString TreeText() const { return DescribeItems(&m_project->m_root); }
    CString ModelText() const { return DescribeTree(m_project->m_root); }

    // Points to the project the window holds. It is reassigned after a reopen.
    CCDBProject* m_project = nullptr;
};

TEST_F(ContentTreeTest, DraggingAOntoItsChildIsRefusedWithTheNoDropCursor) {
    // A1 only has an on-screen label to hover once A is expanded.
    Tree().ExpandAll();
    CCDBBase* a = Find("A");
    Tree().BeginDrag(Tree().FindItem(a), LabelPoint(a));
    Tree().DragOver(LabelPoint(Find("A1")), false, false);
    EXPECT_EQ(Tree().GetDragCursor(), CTreeContent::DragCursor::kNoDrop);
    // Moving onto B shows the cursor is not stuck on no-drop. Going back to A1 before Drop makes
    // the refused drop the one being tested.
    Tree().DragOver(LabelPoint(Find("B")), false, false);
    EXPECT_EQ(Tree().GetDragCursor(), CTreeContent::DragCursor::kMove);
    Tree().DragOver(LabelPoint(Find("A1")), false, false);
    Tree().Drop(LabelPoint(Find("A1")), false, false);
    PumpEvents(3);
    // A refused drop still ends the drag, and neither the model nor the display changes.
    EXPECT_FALSE(Tree().IsDragging());
    EXPECT_EQ(ModelText(), "A(A1 A2) B C");
    EXPECT_EQ(TreeText(), "A(A1 A2) B C");

    // A drop beside a title or on the dragged item itself sends nothing either.
    DragAndDrop(Find("C"), BesideLabelPoint(Find("B")), false, false);
    DragAndDrop(Find("C"), LabelPoint(Find("C")), false, false);
    EXPECT_EQ(ModelText(), "A(A1 A2) B C");
}

// The mouse and keys as the display delivers them: the tree's own drag, then our drop.
TEST_F(ContentTreeTest, TheMouseDragsADocumentOntoAnotherAndCopiesItWithCtrl) {
    // Sends real input through the display, so the tree's own drag detection starts the drag
    // rather than a BeginDrag call.
    wxUIActionSimulator input;
    const auto drag = [&](const char* source, const char* target, bool ctrl) {
        const wxPoint from = Tree().ClientToScreen(LabelPoint(Find(source)));
        const wxPoint to = Tree().ClientToScreen(LabelPoint(Find(target)));
        input.MouseMove(from);
        PumpEvents(3);
        input.MouseDown();
        PumpEvents(3);
        // Moves in eight steps from the source label to the target label. At step 4 the point is
        // from + (to - from) * 4 / 8, which is halfway.
        for (int step = 1; step <= 8; ++step) {
            input.MouseMove(from + (to - from) * step / 8);
            PumpEvents(2);
        }
        // Ctrl goes down before the last move, so the drag-over for that position already sees it
        // and shows the copy cursor that is checked before release.
        if (ctrl) input.KeyDown(WXK_CONTROL);
        // The eighth step already ended on the target. Moving one pixel further guarantees a
        // motion event arrives after Ctrl is pressed.
        input.MouseMove(to + wxPoint(1, 0));
        PumpEvents(3);
        if (ctrl) {
            EXPECT_EQ(Tree().GetDragCursor(), CTreeContent::DragCursor::kCopy);
        }
        input.MouseUp();
        // Ctrl is released only after the button, so the drop itself still sees it.
        if (ctrl) input.KeyUp(WXK_CONTROL);
        PumpEvents(5);
    };
    drag("C", "B", false);
    EXPECT_FALSE(Tree().IsDragging());
    EXPECT_EQ(ModelText(), "A(A1 A2) B(C)");
    // The plain drag moved C under B. The Ctrl drag copies A with its children under B, after C,
    // and the original A stays first.
    drag("A", "B", true);
    EXPECT_EQ(ModelText(), "A(A1 A2) B(C A(A1 A2))");
}

TEST_F(ContentTreeTest, ADropMovesTheDocumentBelowTheTargetAndShowsIt) {
    // A drop on a label makes the dragged node the last child of the target. The tree then selects
    // the moved node, and the document view edits it.
    DragAndDrop(Find("C"), LabelPoint(Find("B")), false, false);
    EXPECT_EQ(ModelText(), "A(A1 A2) B(C)");
    EXPECT_EQ(TreeText(), "A(A1 A2) B(C)");
    EXPECT_EQ(Tree().GetSelectedNode(), Find("C"));
    EXPECT_EQ(Workspace().GetDocumentView()->GetEditedRecord(), Find("C"));
}

TEST_F(ContentTreeTest, CtrlDragCopiesAndShiftDropInsertsBeforeTheTarget) {
    Tree().ExpandAll();
    DragAndDrop(Find("A"), LabelPoint(Find("A1")), true, false);  // a copy may go into A's own subtree
    // The copy lands as A1's child with A's children copied too, while A1 and A2 keep their
    // places.
    EXPECT_EQ(ModelText(), "A(A1(A(A1 A2)) A2) B C");
    CCDBBase* copy = Tree().GetSelectedNode();
    ASSERT_NE(copy, nullptr);
    // The copy gets a file name of its own, and its page is written to disk at once.
    EXPECT_EQ(copy->GetFilename(), "about1.htm");
    EXPECT_TRUE(PageExists("about1.htm"));

    // With Shift held during the hover, the tree shows the insert line and keeps the move cursor.
    // The next hover without Shift hides the line, so it follows the current modifier state.
    Tree().BeginDrag(Tree().FindItem(Find("C")), LabelPoint(Find("C")));
    Tree().DragOver(LabelPoint(Find("B")), false, true);
    EXPECT_TRUE(Tree().IsInsertLineShown());
    EXPECT_EQ(Tree().GetDragCursor(), CTreeContent::DragCursor::kMove);
    Tree().DragOver(LabelPoint(Find("B")), false, false);
    EXPECT_FALSE(Tree().IsInsertLineShown());
    // Shift at the drop inserts C as B's sibling, before it, rather than under it.
    Tree().Drop(LabelPoint(Find("B")), false, true);
    PumpEvents(3);
    EXPECT_FALSE(Tree().IsInsertLineShown());
    EXPECT_EQ(ModelText(), "A(A1(A(A1 A2)) A2) C B");
    // The first top-level label is still A, so the display order matches the model after the
    // insert.
    EXPECT_EQ(DescribeItems(&m_project->m_root).Left(1), "A");
    EXPECT_EQ(Tree().GetSelectedNode(), Find("C"));
    WaitForPage(*Workspace().GetDocumentView());
    EXPECT_TRUE(SaveScreenshot(m_window, "ContentTreeAfterDrops.png"));
}

TEST_F(ContentTreeTest, F2WithTheLockOnRenamesTheDocumentAndItsPage) {
    CCDBBase* b = Find("B");
    // The test needs B's file name locked beforehand, because it checks that the rename still
    // changes the file.
    ASSERT_TRUE(b->IsFilenameLocked());
    Tree().SelectNode(b);
    PumpEvents(3);
    // F2 goes in as the tree's own key-down event wrapping a key event, which opens the in-place
    // editor without going through the display.
    wxKeyEvent f2(wxEVT_KEY_DOWN);
    f2.m_keyCode = WXK_F2;
    wxTreeEvent key(wxEVT_TREE_KEY_DOWN, &Tree(), wxTreeItemId());
    key.SetKeyEvent(f2);
    Tree().GetEventHandler()->ProcessEvent(key);
    PumpEvents(3);
    wxTextCtrl* edit = Tree().GetEditControl();
    ASSERT_NE(edit, nullptr);
    edit->SetValue(wxString::FromUTF8("\xC3\x84rger & Co"));
    PumpEvents(3);
    // The field takes the rest of the row, not only the width of the old title.
    EXPECT_GE(edit->GetSize().x, Tree().GetClientSize().x - edit->GetPosition().x - 8);
    WaitForPage(*Workspace().GetDocumentView());
    EXPECT_TRUE(SaveScreenshot(m_window, "ContentTreeRename.png"));
    // With discardChanges false, the typed text is committed as the new title.
    Tree().EndEditLabel(Tree().FindItem(b), false);
    PumpEvents(5);
    EXPECT_EQ(b->GetTitle(), "\xC4rger & Co");
    // The new file name comes from the title, with the space and the ampersand gone.
    EXPECT_EQ(b->GetFilename(), "ArgerCo.htm");
    EXPECT_EQ(FromWx(Tree().GetItemText(Tree().FindItem(b))), "\xC4rger & Co");
    EXPECT_TRUE(PageExists("ArgerCo.htm"));
    // The old page is only queued for deletion here.
    EXPECT_TRUE(g_pendingDeletions.count(m_project->GetSiteFolder() + "b.htm"));  // gone when saved

    // The root and groups keep their labels.
    Tree().SelectNode(&m_project->m_root);
    // The root cannot be renamed, so no edit field opens.
    Tree().EditSelectedLabel();
    PumpEvents(3);
    EXPECT_EQ(Tree().GetEditControl(), nullptr);
}

TEST_F(ContentTreeTest, SavedClosedAndReopenedTheProjectShowsTheChangedTree) {
    // Shift at the drop puts C before A, so C becomes the first top-level node.
    DragAndDrop(Find("C"), LabelPoint(Find("A")), false, true);
    Tree().SelectNode(Find("B"));
    Tree().EditSelectedLabel();
    PumpEvents(3);
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    Tree().GetEditControl()->SetValue(wxString::FromUTF8("\xC3\x84rger & Co"));
    Tree().EndEditLabel(Tree().FindItem(Find("B")), false);
    PumpEvents(3);
    const CString path = m_project->GetFolder() + m_project->GetFileName();
    ASSERT_FALSE(PageExists("ArgerCo.htm") && !PageExists("b.htm"));

    m_window->ProcessCommand(33054);  // save
    PumpEvents(3);
    EXPECT_FALSE(PageExists("b.htm"));  // the renamed page's old file goes with the save
    // The save has already stored the changes, so answering No at the closing question loses
    // nothing.
    m_answer = msgbox::IDNO;
    m_window->ProcessCommand(33048);  // close
    PumpEvents(3);
    ASSERT_EQ(m_window->GetProject(), nullptr);

    // Reopening from the same path shows that the order, the title and the file name all came from
    // the saved file.
    m_project = &OpenProject(path);
    EXPECT_EQ(ModelText(), "C A(A1 A2) \xC4rger & Co");
    // Child 2 is the third top-level node, which is the renamed B after C and A.
    EXPECT_EQ(FromWx(Tree().GetItemText(Tree().FindItem(m_project->m_root.GetChild(2)))), "\xC4rger & Co");
    EXPECT_EQ(m_project->m_root.GetChild(2)->GetFilename(), "ArgerCo.htm");
}

TEST_F(ContentTreeTest, TheContextMenuFitsTheNodeAndItsCommandsApplyToIt) {
    std::vector<std::vector<unsigned>> menus;
    unsigned choose = 0;
    // The hook stands in for the real popup. It records each menu as its command ids, with
    // separators left out, and returns choose as the picked command.
    CViewMain::SetPopupMenuHook([&](wxMenu& menu, const wxPoint&) {
        std::vector<unsigned> commands;
        for (wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator()) commands.push_back(CommandFromMenuId(item->GetId()));
        menus.push_back(commands);
        return choose;
    });
    auto* group = new CCDBBase("G", CCDBBase::kGroup);
    m_project->m_root.InsertChild(0, group);
    // Gives the tree an item for the group inserted directly into the model.
    Tree().RefreshSubtree(&m_project->m_root);

    Workspace().OnContentContextMenu(wxPoint(10, 10), Find("B"));
    Workspace().OnContentContextMenu(wxPoint(10, 10), &m_project->m_root);
    Workspace().OnContentContextMenu(wxPoint(10, 10), group);
    // Three requests produce only two menus: the group gets none, and the root's list is shorter
    // than a document's.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0], (std::vector<unsigned>{33016, 33018, 33021, 33019, 33017, 33020}));
    EXPECT_EQ(menus[1], (std::vector<unsigned>{33016, 33019, 33017}));
    EXPECT_EQ(Workspace().GetContextNode(), group);  // no menu, but the context moved

    // Delete through the menu: asked, then C's deletion shows B.
    m_answer = msgbox::IDYES;
    // Set before the request so the hook picks this command as if it were clicked.
    choose = 33018;
    Workspace().OnContentContextMenu(wxPoint(10, 10), Find("C"));
    PumpEvents(5);
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back().text, "Are you sure to delete document C?");
    EXPECT_EQ(ModelText(), "G A(A1 A2) B");
    EXPECT_EQ(Tree().GetSelectedNode(), Find("B"));
    EXPECT_EQ(Workspace().GetContextNode(), nullptr);  // it was the deleted node

    // Deleting A1 shows A2; the answer No keeps the document.
    Tree().ExpandAll();
    Tree().SelectNode(Find("A1"));
    PumpEvents(3);
    // The answer is still Yes from before, so the selected A1 is deleted and its sibling A2 takes
    // the selection and the view.
    Workspace().ProcessCommand(33011);
    PumpEvents(5);
    EXPECT_EQ(ModelText(), "G A(A2) B");
    EXPECT_EQ(Tree().GetSelectedNode(), Find("A2"));
    EXPECT_EQ(Workspace().GetDocumentView()->GetEditedRecord(), Find("A2"));
    m_answer = msgbox::IDNO;
    Workspace().ProcessCommand(33011);
    PumpEvents(3);
    EXPECT_EQ(ModelText(), "G A(A2) B");

    // Set as Start Page through the context menu changes the icons.
    m_answer = msgbox::IDOK;
    choose = 33021;
    Workspace().OnContentContextMenu(wxPoint(10, 10), Find("B"));
    PumpEvents(5);
    EXPECT_TRUE(m_project->IsStartPage(*Find("B")));
    // The images of B's and A's items are read back by index after the start page changes.
    EXPECT_EQ(Tree().GetItemImage(Tree().FindItem(Find("B"))), 9);
    EXPECT_EQ(Tree().GetItemImage(Tree().FindItem(Find("A"))), 1);
}

}  // namespace
