// Which pages a change of the content tree marks: the changed documents and the pages that show
// the tree (menus, links to documents, search results), all of them when the server framework
// comes or goes.
#include <gtest/gtest.h>

#include "projectdb/CCDBDoc.h"
#include "tests/render/components/ComponentFixture.h"
#include "tests/support/CStringPrinter.h"
#include "tests/support/TempFolder.h"
#include "tests/workspace/AbcProject.h"
#include "workspace/ContentTreeWalk.h"
#include "workspace/DocumentCommands.h"
#include "workspace/PageBuildMarks.h"

namespace {

using comptest::ComponentScript;

TEST(MarkupLinksToDocuments, FindsOnlyLinksWhoseTargetComesFromTheTree) {
    // Pairs each markup with whether it should count as linking to a document.
    struct Case {
        const char* markup;
        bool links;
    };
    // Tree targets (next, fixed, firstchild, parent) count whatever their case and with or without
    // a closing semicolon. Ext, res and extref do not, and neither do an unknown type such as
    // nextpage, a space after the colon or an empty value.
    const Case cases[] = {
        {"<a name=\"src_action_type:next;\">n</a>", true},
        {"<a name=\"SRC_ACTION_TYPE:Fixed;src_action_contentid:%7Bx%7D;\">f</a>", true},
        {"<a name=\"src_action_type:firstchild\">c</a>", true},
        {"<a name=\"src_action_type:parent;\">", true},
        {"<a name=\"src_action_type:ext;src_action_ext:http%3A//x;\">e</a>", false},
        {"<a name=\"src_action_type:res;\"> src_action_type:extref;", false},
        {"<a name=\"src_action_type:nextpage;\">", false},  // no such type
        {"<p>src_action_type: next</p>", false},
        {"", false},
        {"src_action_type:", false},
    };
    for (const Case& test : cases) EXPECT_EQ(MarkupLinksToDocuments(test.markup), test.links) << test.markup;
}

class PageBuildMarksTest : public testing::Test {
protected:
    // Joins the titles of the changed nodes, in walk order, with single spaces.
    CString Marked() const {
        CString marked;
        ForEachContentNode(abc.Root(), [&](const CCDBBase& node) {
            if (node.IsChanged()) marked += (marked.IsEmpty() ? "" : " ") + node.GetTitle();
        });
        return marked;
    }
    // A second layout with one component built by `build`; B and C use it.
    CCDBPageTemplate* LayoutForBAndC(ComponentScript& script) {
        auto* layout = new CCDBPageTemplate("Listing");
        layout->m_components.emplace_back(script.Build("Comp1_Test").release());
        abc.project->m_layouts.emplace_back(layout);
        abc.b->SetLayoutId(layout->m_id);
        abc.c->SetLayoutId(layout->m_id);
        return layout;
    }

    TempFolder m_temp;
    CAbcProject abc = MakeAbcProject(CString((m_temp / "abc/").c_str()));
};

TEST_F(PageBuildMarksTest, AMenuOnALayoutMarksItsPagesWheneverTheTreeChanges) {
    ComponentScript script("Menu");
    script.AddMenuClasses();
    script.AddObject("Menu", "menu");
    LayoutForBAndC(script);
    // Moving A2 to the top changes the tree, so both pages that show the menu are marked.
    ASSERT_NE(MoveDocument(*abc.project, *abc.a2, abc.Root(), -1), nullptr);
    EXPECT_EQ(Marked(), "B C");
}

TEST_F(PageBuildMarksTest, LinksToDocumentsInALayoutOrABodyMarkTheirPages) {
    auto* linking = new CCDBPageTemplate("Linking");
    // C's layout links to the previous document and A1's body links to its parent, while A2 only
    // links outside. Renaming B therefore marks A1, Bee and C but not A2.
    linking->m_markup = "<a name=\"src_action_type:prev;\">back</a>[sys_doctext_insert]";
    abc.project->m_layouts.emplace_back(linking);
    abc.c->SetLayoutId(linking->m_id);
    static_cast<CCDBDoc*>(abc.a1)->m_html = "<a name=\"src_action_type:parent;\">up</a>";
    static_cast<CCDBDoc*>(abc.a2)->m_html = "<a name=\"src_action_type:ext;\">out</a>";
    ASSERT_TRUE(RenameDocument(*abc.project, *abc.b, "Bee"));
    EXPECT_EQ(Marked(), "A1 Bee C");
}

TEST_F(PageBuildMarksTest, ActionsOfComponentsCountWhenTheirTargetComesFromTheTree) {
    // Each case runs on a fresh project swapped into abc, so marks from the first case can't reach
    // the second. Swapping back at the end restores the fixture's own project.
    for (const auto& [type, marked] : {std::pair{"NEXT", "B C"}, std::pair{"EXT", ""}}) {
        CAbcProject fresh = MakeAbcProject(CString((m_temp / "fresh/").c_str()));
        std::swap(abc, fresh);
        ComponentScript script("Button");
        script.AddActionClass();
        CZClass* action = script.AddObject("Link", "action");
        // A NEXT action takes its target from the tree and marks B and C; an EXT action marks
        // nothing beyond the copy.
        comptest::Field(action, "Type") = CZValue(type);
        LayoutForBAndC(script);
        ASSERT_NE(CopyDocument(*abc.project, *abc.a1, *abc.a, -1), nullptr);
        // The copy keeps A1's title, so the string starts with A1.
        CString expected = "A1";  // the copy
        if (*marked) expected += CString(" ") + marked;
        EXPECT_EQ(Marked(), expected) << type;
        std::swap(abc, fresh);
    }
}

TEST_F(PageBuildMarksTest, SearchResultPagesListEveryDocument) {
    ComponentScript script("Results");
    // The main class's SystemSearchResult attribute makes the layout list search results, so
    // deleting A2 marks B and C.
    script.Main().m_attributes.SetValue("SystemSearchResult", CZValue(true));
    LayoutForBAndC(script);
    const CDocumentDeletion plan = PlanDocumentDeletion(*abc.project, *abc.a2);
    ASSERT_TRUE(DeleteDocument(*abc.project, *abc.a2, plan));
    EXPECT_EQ(Marked(), "B C");
}

TEST_F(PageBuildMarksTest, WhenTheServerFrameworkComesOrGoesEveryPageChanges) {
    ComponentScript script("Mailer");
    // The component asks for the mail package of the framework.
    script.Add(comptest::Member("RequiresTwkfPackage", comptest::Str("mail")));
    auto* framework = new CCDBPageTemplate("Framework");
    framework->m_components.emplace_back(script.Build("Comp1_Mailer").release());
    abc.project->m_layouts.emplace_back(framework);
    // The first page that needs the framework changes the head of every page.
    ChangeDocumentLayout(*abc.project, *abc.c, framework->m_id, false);
    EXPECT_EQ(Marked(), "Content A A1 A2 B C");
    abc.Root().SetChangedRecursive(false);
    // A second one changes only itself.
    ChangeDocumentLayout(*abc.project, *abc.b, framework->m_id, false);
    // B is the second such page, so only B is marked.
    EXPECT_EQ(Marked(), "B");
}

}  // namespace
