// The workspace's rules without a window: the splitter, the pane layout, the update-UI answers, the
// content tree's icons, drops and labels, and the change-layout choice.
#include <gtest/gtest.h>

#include "projectdb/CCDBDoc.h"
#include "tests/support/CStringPrinter.h"
#include "tests/support/TempFolder.h"
#include "tests/workspace/AbcProject.h"
#include "workspace/ChangeLayoutChoice.h"
#include "workspace/ContentTreeRules.h"
#include "workspace/SplitterGeometry.h"
#include "workspace/WorkspaceCommandRules.h"
#include "workspace/WorkspaceGeometry.h"

namespace {

// The 800 x 600 area every splitter case is laid out in.
const CRect kArea{0, 0, 800, 600};

// The bar is 4 pixels wide. A left-sized position of 200 gives panes of 0 to 200 and 204 to 800. A
// right-sized one keeps 200 on the right, so the bar sits at 596. Positions are held to 0 to 800.
// At 900 the second pane starts at 804, beyond its right edge, and so is empty.
TEST(SplitterGeometry, PanesFollowTheOrientationAndThePositionStaysInTheArea) {
    struct Case {
        int orientation;
        int position;
        CRect pane1;
        CRect pane2;
    };
    const Case cases[] = {
        {CSplitterGeometry::kLeftSized, 200, {0, 0, 200, 600}, {204, 0, 800, 600}},
        {CSplitterGeometry::kRightSized, 200, {0, 0, 596, 600}, {600, 0, 800, 600}},
        {CSplitterGeometry::kSinglePane, 200, {0, 0, 800, 600}, {0, 0, 0, 0}},
        {CSplitterGeometry::kLeftSized, -5, {0, 0, 0, 600}, {4, 0, 800, 600}},
        {CSplitterGeometry::kLeftSized, 900, {0, 0, 800, 600}, {804, 0, 800, 600}},
    };
    for (const Case& test : cases) {
        CSplitterGeometry splitter(test.orientation);
        splitter.m_position = test.position;
        splitter.Recalc(kArea);
        EXPECT_EQ(splitter.m_pane1, test.pane1) << test.orientation << "/" << test.position;
        EXPECT_EQ(splitter.m_pane2, test.pane2) << test.orientation << "/" << test.position;
    }
}

// The default position puts the bar at 200 to 204. The grab point 201 is 1 into the bar, so a move
// to x gives position x - 1. For example, 101 gives 100, raised to the collapsed 160. Moving to
// 1000 is held to 800 - 4 = 796.
TEST(SplitterGeometry, ADragStaysWithinItsLimitsAndAClickCollapsesAndRestores) {
    CSplitterGeometry splitter(CSplitterGeometry::kLeftSized);
    splitter.m_collapsedPosition = 160;
    splitter.Recalc(kArea);
    EXPECT_FALSE(splitter.OnButtonDown({100, 300}));  // not on the bar
    ASSERT_TRUE(splitter.OnButtonDown({201, 300}));
    EXPECT_TRUE(splitter.OnMouseMove({101, 300}, kArea));
    EXPECT_EQ(splitter.m_position, 160);  // never below the collapsed position
    splitter.OnMouseMove({1000, 300}, kArea);
    EXPECT_EQ(splitter.m_position, 796);  // the other pane keeps room for the bar
    splitter.OnMouseMove({301, 300}, kArea);
    EXPECT_TRUE(splitter.OnButtonUp(kArea));
    EXPECT_EQ(splitter.m_position, 300);

    // A click without a move collapses; the next one restores the width before the first.
    ASSERT_TRUE(splitter.OnButtonDown({301, 10}));
    splitter.OnButtonUp(kArea);
    EXPECT_EQ(splitter.m_position, 160);
    ASSERT_TRUE(splitter.OnButtonDown({161, 10}));
    splitter.OnButtonUp(kArea);
    EXPECT_EQ(splitter.m_position, 300);

    // Right-sized panes grow to the left.
    CSplitterGeometry right(CSplitterGeometry::kRightSized);
    right.Recalc(kArea);
    ASSERT_TRUE(right.OnButtonDown({597, 0}));
    right.OnMouseMove({497, 0}, kArea);
    EXPECT_EQ(right.m_position, 300);

    // One pane has no bar.
    CSplitterGeometry single(CSplitterGeometry::kSinglePane);
    single.Recalc(kArea);
    EXPECT_FALSE(single.OnButtonDown({0, 0}));
    EXPECT_FALSE(single.IsOnBar({0, 0}));
    // A size with 32 as its width is refused, while 33 wide is accepted even at 10 high.
    EXPECT_FALSE(CSplitterGeometry::AcceptsSize(32, 32));
    EXPECT_TRUE(CSplitterGeometry::AcceptsSize(33, 10));
}

// The right pane's view is inset to start at (206, 1). The two 78 x 20 tabs sit side by side from
// x = 4, 22 pixels above the bottom. The tree fills the left pane between the 36-pixel tool strip
// and the tab strip.
TEST(WorkspaceGeometry, PlacesTabsTreeToolbarAndViewInThePanes) {
    const CWorkspaceLayout layout = ComputeWorkspaceLayout({0, 0, 200, 600}, {204, 0, 1000, 600}, {78, 20});
    EXPECT_EQ(layout.contentTab, (CRect{4, 578, 82, 598}));
    EXPECT_EQ(layout.layoutTab, (CRect{82, 578, 160, 598}));
    EXPECT_EQ(layout.tree, (CRect{0, 37, 199, 575}));
    EXPECT_EQ(layout.toolStrip, (CRect{0, 0, 200, 36}));
    EXPECT_EQ(layout.tabStrip, (CRect{0, 575, 200, 600}));
    EXPECT_EQ(layout.toolbar, (CRect{2, 2, 98, 34}));
    EXPECT_EQ(layout.view, (CRect{206, 1, 1000, 600}));
}

// A command that is not answered is passed on to other handlers. Some commands answer for one kind
// of view only. For example, 33063 is not answered in a document view, but is answered and
// disabled with no view. 33222 and 40000 are never answered here.
TEST(WorkspaceCommandRules, AnswerForTheirViewsAndPassTheRestOn) {
    using View = CWorkspaceUiState::View;
    const CWorkspaceUiState documentView{true, View::kDocument, false, true, true};
    const CWorkspaceUiState editingDocument{true, View::kDocument, true, true, true};
    const CWorkspaceUiState layoutView{true, View::kLayout, false, false, false};
    const CWorkspaceUiState editingLayout{true, View::kLayout, true, false, false};
    const CWorkspaceUiState noView{false, View::kNone, false, false, false};
    const CWorkspaceUiState groupSelected{true, View::kDocument, false, false, false};
    struct Case {
        unsigned command;
        const CWorkspaceUiState& state;
        bool answered;
        bool enabled;
    };
    const Case cases[] = {
        {33009, documentView, true, true},    {33009, editingDocument, true, false},
        {33009, layoutView, true, false},     {33011, documentView, true, true},
        {33014, groupSelected, true, false},  {33015, editingDocument, true, true},
        {33010, documentView, true, false},   {33018, documentView, true, true},
        {33018, groupSelected, true, false},  // the context node is not valid
        {33021, editingDocument, true, false}, {33123, layoutView, true, true},
        {33123, noView, true, false},         {33190, layoutView, true, true},
        {33190, documentView, true, false},   {33199, editingLayout, true, true},
        {33109, editingLayout, true, true},   {33108, documentView, true, false},
        {33101, editingLayout, true, true},   {33101, layoutView, true, false},
        {57637, editingDocument, true, true}, {57634, documentView, true, true},
        {57634, noView, true, false},         {33063, documentView, false, false},
        {33063, noView, true, false},         {33222, documentView, false, false},
        {40000, documentView, false, false},
    };
    for (const Case& test : cases) {
        const CWorkspaceCommandAnswer answer = AnswerWorkspaceCommand(test.command, test.state);
        EXPECT_EQ(answer.answered, test.answered) << test.command;
        if (answer.answered) EXPECT_EQ(answer.enabled, test.enabled) << test.command;
    }
}

// m_temp is declared before abc because the project's initializer uses the temporary folder. That
// declaration order must be kept.
class ContentTreeRulesTest : public testing::Test {
protected:
    TempFolder m_temp;
    CAbcProject abc = MakeAbcProject(CString((m_temp / "abc/").c_str()));
};

// Root and group nodes get icon 0. The page records give 1, 9, 17 and 25 as they are and as they
// are switched off. The result for b is the same without a project.
TEST_F(ContentTreeRulesTest, IconsTellDocumentsTheStartPageAndSwitchedOffPages) {
    auto* group = new CCDBBase("G", CCDBBase::kGroup);
    abc.Root().AddChild(group);
    abc.c->SetEnabled(false);
    EXPECT_EQ(GetContentNodeImage(abc.project.get(), abc.Root()), 0);
    EXPECT_EQ(GetContentNodeImage(abc.project.get(), *group), 0);
    EXPECT_EQ(GetContentNodeImage(abc.project.get(), *abc.b), 1);
    EXPECT_EQ(GetContentNodeImage(abc.project.get(), *abc.a), 9);
    EXPECT_EQ(GetContentNodeImage(abc.project.get(), *abc.c), 17);
    abc.a->SetEnabled(false);
    EXPECT_EQ(GetContentNodeImage(abc.project.get(), *abc.a), 25);
    EXPECT_EQ(GetContentNodeImage(nullptr, *abc.b), 1);
}

// Ctrl makes a copy, which may land inside the source's own subtree. Shift inserts before the
// hovered node at its index in its parent. Index -1 means appending as the last child. With shift
// on the root, which has no parent, the node is appended to the root. A null source or hovered
// node gives no drop.
TEST_F(ContentTreeRulesTest, DropsMoveCopyOrInsertBeforeAndNeverIntoTheirOwnSubtree) {
    using Effect = CContentDrop::Effect;
    struct Case {
        CCDBBase* source;
        CCDBBase* hovered;
        bool ctrl;
        bool shift;
        Effect effect;
        CCDBBase* target;
        int index;
    };
    const Case cases[] = {
        {abc.a, abc.a1, false, false, Effect::kNone, nullptr, -1},   // into its own subtree
        {abc.a, abc.a1, true, false, Effect::kCopy, abc.a1, -1},     // a copy may go there
        {abc.a, abc.a, false, false, Effect::kNone, nullptr, -1},    // onto itself
        {abc.c, abc.b, false, false, Effect::kMove, abc.b, -1},      // last child of B
        {abc.c, abc.b, false, true, Effect::kMove, &abc.Root(), 1},  // before B
        {abc.c, abc.a2, true, true, Effect::kCopy, abc.a, 1},
        {abc.a, abc.a2, false, true, Effect::kNone, nullptr, -1},    // before A2 is inside A
        {abc.b, &abc.Root(), false, true, Effect::kMove, &abc.Root(), -1},  // the root has no parent
        {abc.b, nullptr, false, false, Effect::kNone, nullptr, -1},
        {nullptr, abc.b, false, false, Effect::kNone, nullptr, -1},
    };
    int row = 0;
    for (const Case& test : cases) {
        const CContentDrop drop = EvaluateContentDrop(abc.Root(), test.source, test.hovered, test.ctrl, test.shift);
        EXPECT_EQ(drop.effect, test.effect) << "row " << row;
        EXPECT_EQ(drop.target, test.target) << "row " << row;
        if (drop.effect != Effect::kNone) EXPECT_EQ(drop.index, test.index) << "row " << row;
        ++row;
    }
    // Only page nodes can be renamed in the tree. The root, a group and null are refused.
    auto* group = new CCDBBase("G", CCDBBase::kGroup);
    abc.Root().AddChild(group);
    EXPECT_TRUE(CanEditContentLabel(abc.b));
    EXPECT_FALSE(CanEditContentLabel(&abc.Root()));
    EXPECT_FALSE(CanEditContentLabel(group));
    EXPECT_FALSE(CanEditContentLabel(nullptr));
}

// The project starts with one layout, so adding one gives two choices. An unknown id preselects
// the first, and an empty list gives -1. Accepting with nothing selected returns false and leaves
// the choice's layout id as it was.
TEST_F(ContentTreeRulesTest, TheLayoutChoicePreselectsThePresentLayoutElseTheFirst) {
    auto* other = new CCDBPageTemplate("Other");
    abc.project->m_layouts.emplace_back(other);
    const std::vector<CCDBPageTemplate*> layouts = GetLayoutChoices(*abc.project);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(FindLayoutChoice(layouts, other->m_id), 1);
    EXPECT_EQ(FindLayoutChoice(layouts, "{gone}"), 0);
    EXPECT_EQ(FindLayoutChoice({}, other->m_id), -1);
    CChangeLayoutChoice choice{"{before}", false};
    EXPECT_FALSE(AcceptLayoutChoice(layouts, -1, choice));  // nothing selected: the dialog stays
    EXPECT_EQ(choice.layoutId, "{before}");
    EXPECT_TRUE(AcceptLayoutChoice(layouts, 1, choice));
    EXPECT_EQ(choice.layoutId, other->m_id);
}

}  // namespace
