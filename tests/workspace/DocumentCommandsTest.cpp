// The document commands on root > A (about.htm) > {A1, A2}, B, C: add, copy, delete, move,
// rename in place, layouts and the start page, with their placeholder pages and page files.
#include <gtest/gtest.h>

#include <set>

#include "platform/PathUtil.h"
#include "project/PendingDeletions.h"
#include "projectdb/CCDBDoc.h"
#include "tests/support/CStringPrinter.h"
#include "tests/support/TempFolder.h"
#include "tests/workspace/AbcProject.h"
#include "workspace/ContentTreeWalk.h"
#include "workspace/DocumentCommands.h"

namespace {

class DocumentCommandsTest : public testing::Test {
protected:
    DocumentCommandsTest() { ClearPendingDeletions(); }
    ~DocumentCommandsTest() override { ClearPendingDeletions(); }

    CString Folder() const { return CString((m_temp / "abc/").c_str()); }
    CCDBProject& Project() { return *abc.project; }
    bool PageExists(const CString& name) const { return pathutil::FileExists(Folder() + "site/" + name); }
    bool ListedForDeletion(const CString& name) const {
        return g_pendingDeletions.count(Folder() + "site/" + name) > 0;
    }
    // The titles of the documents whose pages need a build, in tree order.
    CString Marked() const {
        CString marked;
        ForEachContentNode(abc.Root(), [&](const CCDBBase& node) {
            if (node.IsDocument() && node.IsChanged()) marked += (marked.IsEmpty() ? "" : " ") + node.GetTitle();
        });
        return marked;
    }

    TempFolder m_temp;
    CAbcProject abc = MakeAbcProject(Folder());
};

TEST_F(DocumentCommandsTest, ACopyOfAGetsNewNamesAndIdsForItselfAndItsChildren) {
    CCDBBase* copy = CopyDocument(Project(), *abc.a, abc.Root(), -1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(DescribeTree(abc.Root()), "A(A1 A2) B C A(A1 A2)");
    EXPECT_EQ(copy->GetFilename(), "about1.htm");
    EXPECT_EQ(copy->GetChild(0)->GetFilename(), "a11.htm");
    EXPECT_EQ(copy->GetChild(1)->GetFilename(), "a21.htm");
    const CCDBBase* originals[] = {abc.a, abc.a1, abc.a2};
    const CCDBBase* copies[] = {copy, copy->GetChild(0), copy->GetChild(1)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(copies[i]->GetId().IsEmpty());
        EXPECT_NE(copies[i]->GetId(), originals[i]->GetId());
        EXPECT_TRUE(PageExists(copies[i]->GetFilename())) << copies[i]->GetFilename();
    }
    EXPECT_EQ(Marked(), "A A1 A2");  // the copies; no page shows the tree

    // A second copy takes the next number; a copy inserted at an index lands there.
    CCDBBase* second = CopyDocument(Project(), *abc.a, abc.Root(), 1);
    EXPECT_EQ(second->GetFilename(), "about2.htm");
    EXPECT_EQ(abc.Root().IndexOfChild(second), 1);
}

TEST_F(DocumentCommandsTest, CopiesNeverShareANameEvenWhenTheirOriginalsAreNumberedAlike) {
    // c.htm and c1.htm ... c10.htm are all copied: c's copy and c1's copy would both draw "c11.htm".
    CCDBBase* holder = abc.c;
    for (int n = 1; n <= 10; ++n) {
        auto* page = new CCDBDoc(CString::Formatted("C%d", n));
        page->SetFilename(CString::Formatted("c%d.htm", n));
        holder->AddChild(page);
    }
    CCDBBase* copy = CopyDocument(Project(), *holder, *abc.b, -1);
    ASSERT_NE(copy, nullptr);
    std::set<CString> names;
    int count = 0;
    ForEachContentNode(abc.Root(), [&](const CCDBBase& node) {
        if (node.GetFilename().IsEmpty()) return;
        CString name = node.GetFilename();
        names.insert(name.MakeLower());
        ++count;
    });
    EXPECT_EQ(names.size(), static_cast<size_t>(count));
    EXPECT_EQ(copy->GetFilename(), "c11.htm");
    EXPECT_EQ(copy->GetChild(0)->GetFilename(), "c12.htm");  // c1's copy: c11 is the parent's now
}

TEST_F(DocumentCommandsTest, DeletingShowsTheNextSiblingElseTheParentForAFirstChildElseThePreviousOne) {
    struct Case {
        const char* deleted;
        const char* shown;
    };
    // A1 is a first child with a sibling after it; A2 the last of several; an only child shows its
    // parent.
    const Case cases[] = {{"C", "B"}, {"A1", "A2"}, {"A2", "A1"}, {"B", "C"}, {"A", "B"}};
    for (const Case& test : cases) {
        CCDBBase* node = abc.Root().FindByTitle(test.deleted);
        const CDocumentDeletion plan = PlanDocumentDeletion(Project(), *node);
        ASSERT_NE(plan.showAfter, nullptr) << test.deleted;
        EXPECT_EQ(plan.showAfter->GetTitle(), test.shown) << test.deleted;
    }
    abc.a->DeleteChild(abc.a2);
    EXPECT_EQ(PlanDocumentDeletion(Project(), *abc.a1).showAfter, abc.a);
    EXPECT_EQ(PlanDocumentDeletion(Project(), abc.Root()).parent, nullptr);  // the root has no parent
}

TEST_F(DocumentCommandsTest, DeletingRemovesTheSubtreeAndListsItsPagesForTheNextSave) {
    for (const char* name : {"about.htm", "a1.htm", "a2.htm"}) m_temp.Write(std::string("abc/site/") + name, " ");
    abc.b->AddRelated(abc.a->GetId());
    Project().m_greCache.emplace_back(new CCDBGREStyle);
    const CDocumentDeletion plan = PlanDocumentDeletion(Project(), *abc.a);
    ASSERT_TRUE(DeleteDocument(Project(), *abc.a, plan));
    EXPECT_EQ(DescribeTree(abc.Root()), "B C");
    EXPECT_EQ(abc.b->GetRelatedCount(), 0);
    EXPECT_EQ(Project().GetGreImageCount(), 0);
    // The pages stay on disk until the project is saved: declining to save keeps them.
    for (const char* name : {"about.htm", "a1.htm", "a2.htm"}) {
        EXPECT_TRUE(PageExists(name)) << name;
        EXPECT_TRUE(ListedForDeletion(name)) << name;
    }
    EXPECT_EQ(Marked(), "");  // no remaining page shows the tree

    // A new document that takes a deleted name again keeps its page.
    CNewDocument spec{"About again", "about.htm", CString(), "<p>x</p>"};
    EXPECT_EQ(AddDocument(Project(), abc.Root(), spec)->GetFilename(), "about.htm");
    EXPECT_FALSE(ListedForDeletion("about.htm"));
}

TEST_F(DocumentCommandsTest, AMoveWithinItsParentCountsTheIndexBeforeTheMove) {
    struct Case {
        const char* moved;
        int index;
        const char* tree;
    };
    const Case cases[] = {
        {"A", 3, "B C A(A1 A2)"},   // to 3 lands at 2
        {"A", 2, "B A(A1 A2) C"},   // down before C
        {"C", 0, "C A(A1 A2) B"},   // up
        {"B", -1, "A(A1 A2) C B"},  // last
        {"A2", 0, "A(A2 A1) B C"},
    };
    for (const Case& test : cases) {
        CAbcProject fresh = MakeAbcProject(Folder());
        CCDBBase* node = fresh.Root().FindByTitle(test.moved);
        CCDBBase* parent = fresh.Root().FindParentOf(node);
        EXPECT_EQ(MoveDocument(*fresh.project, *node, *parent, test.index), parent);
        EXPECT_EQ(DescribeTree(fresh.Root()), test.tree) << test.moved << " to " << test.index;
    }
    // Into another parent, before a child there.
    EXPECT_EQ(MoveDocument(Project(), *abc.c, *abc.a, 1), &abc.Root());
    EXPECT_EQ(DescribeTree(abc.Root()), "A(A1 C A2) B");
}

TEST_F(DocumentCommandsTest, AMoveIntoItsOwnSubtreeOrOfANodeThatIsNoDocumentIsRefused) {
    auto* group = new CCDBBase("G", CCDBBase::kGroup);
    abc.Root().AddChild(group);
    CCDBBase outside("Outside", CCDBBase::kDocument);
    EXPECT_EQ(MoveDocument(Project(), *abc.a, *abc.a1, -1), nullptr);  // its own child
    EXPECT_EQ(MoveDocument(Project(), *abc.a, *abc.a, -1), nullptr);   // itself
    EXPECT_EQ(MoveDocument(Project(), *group, *abc.b, -1), nullptr);   // a group
    EXPECT_EQ(MoveDocument(Project(), abc.Root(), *abc.b, -1), nullptr);
    EXPECT_EQ(MoveDocument(Project(), *abc.b, outside, -1), nullptr);  // a target outside the tree
    EXPECT_EQ(DescribeTree(abc.Root()), "A(A1 A2) B C G");
    // A copy into its own subtree is allowed: the copy is made before it goes in.
    ASSERT_NE(CopyDocument(Project(), *abc.a, *abc.a1, -1), nullptr);
    EXPECT_EQ(DescribeTree(abc.Root()), "A(A1(A(A1 A2)) A2) B C G");
}

TEST_F(DocumentCommandsTest, ARenameOfADocumentWithALockedNameRenamesItsPage) {
    struct Case {
        const char* title;
        const char* fileName;
    };
    const Case cases[] = {
        {"\xC4rger & Co", "ArgerCo.htm"},
        {"!!!", "default.htm"},   // nothing usable left
        {"?", "default.htm"},     // the node keeps its own name
        {"B", "B1.htm"},          // b.htm belongs to B
        {"  Spaced out ", "Spacedout.htm"},
    };
    m_temp.Write("abc/site/c.htm", " ");
    for (const Case& test : cases) {
        const CString before = abc.c->GetFilename();
        ASSERT_TRUE(RenameDocument(Project(), *abc.c, test.title)) << test.title;
        EXPECT_EQ(abc.c->GetTitle(), test.title);
        EXPECT_EQ(abc.c->GetFilename(), test.fileName) << test.title;
        EXPECT_TRUE(PageExists(test.fileName)) << "placeholder of " << test.fileName;
        if (before != test.fileName) EXPECT_TRUE(ListedForDeletion(before)) << before;
        EXPECT_FALSE(ListedForDeletion(test.fileName));
    }
    // The node may keep its own name; "default" is made unique like every other name; an unlocked
    // name stays whatever the title.
    ASSERT_TRUE(RenameDocument(Project(), *abc.b, "b"));
    EXPECT_EQ(abc.b->GetFilename(), "b.htm");
    ASSERT_TRUE(RenameDocument(Project(), *abc.a2, "!!!"));
    ASSERT_TRUE(RenameDocument(Project(), *abc.b, "***"));
    EXPECT_EQ(abc.a2->GetFilename(), "default.htm");
    EXPECT_EQ(abc.b->GetFilename(), "default1.htm");
    abc.a->SetFilenameLocked(false);
    ASSERT_TRUE(RenameDocument(Project(), *abc.a, "Other"));
    EXPECT_EQ(abc.a->GetFilename(), "about.htm");
    // An empty title or a node that is not a document changes nothing.
    EXPECT_FALSE(RenameDocument(Project(), *abc.a, ""));
    EXPECT_FALSE(RenameDocument(Project(), abc.Root(), "Root"));
    EXPECT_EQ(abc.a->GetTitle(), "Other");
}

TEST_F(DocumentCommandsTest, AddedDocumentsTakeTheParentsLayoutColoursIconsAndLanguage) {
    abc.a->SetPrimaryColor(CCDBColor(CIColorRGBA{1, 2, 3, 255}));
    abc.a->SetSecondaryIconId("icon2");
    abc.a->GetLanguage().m_id = 7;
    auto* other = new CCDBPageTemplate("Other");
    Project().m_layouts.emplace_back(other);

    CCDBDoc* inherited = AddDocument(Project(), *abc.a, {"New", "new page.htm", CString(), "<p>body</p>"});
    EXPECT_EQ(DescribeTree(abc.Root()), "A(A1 A2 New) B C");
    EXPECT_EQ(inherited->GetFilename(), "newpage.htm");
    EXPECT_EQ(inherited->GetLayoutId(), abc.layout->m_id);
    EXPECT_EQ(inherited->GetPrimaryColor().m_rgba.b, 3);
    EXPECT_EQ(inherited->GetSecondaryIconId(), "icon2");
    EXPECT_EQ(inherited->GetLanguage().m_id, 7);
    EXPECT_EQ(inherited->m_html, "<p>body</p>");
    EXPECT_TRUE(inherited->m_text.IsEmpty());

    CCDBDoc* chosen = AddDocument(Project(), *abc.a, {"New", "newpage.htm", other->m_id, CString()});
    EXPECT_EQ(chosen->GetFilename(), "newpage1.htm");
    EXPECT_EQ(chosen->GetLayoutId(), other->m_id);
    EXPECT_EQ(Marked(), "New New");

    // Every document of the tree has its placeholder page.
    ForEachContentNode(abc.Root(), [&](const CCDBBase& node) {
        if (node.IsDocument()) EXPECT_TRUE(PageExists(node.GetFilename())) << node.GetFilename();
    });
}

TEST_F(DocumentCommandsTest, ChangingTheLayoutMarksTheNodeOrItsWholeSubtree) {
    auto* other = new CCDBPageTemplate("Other");
    Project().m_layouts.emplace_back(other);
    ChangeDocumentLayout(Project(), *abc.a, other->m_id, false);
    EXPECT_EQ(abc.a->GetLayoutId(), other->m_id);
    EXPECT_EQ(abc.a1->GetLayoutId(), abc.layout->m_id);
    EXPECT_EQ(Marked(), "A");

    abc.Root().SetChangedRecursive(false);
    ChangeDocumentLayout(Project(), *abc.a, other->m_id, true);
    EXPECT_EQ(abc.a2->GetLayoutId(), other->m_id);
    EXPECT_EQ(Marked(), "A A1 A2");
}

TEST_F(DocumentCommandsTest, TheStartPageMovesAndItsRobotsLinesAreRebuilt) {
    EXPECT_EQ(SetStartPage(Project(), *abc.b), abc.a);
    EXPECT_TRUE(Project().IsStartPage(*abc.b));
    // Only the start page may be indexed: both pages change.
    EXPECT_EQ(Marked(), "A B");

    abc.Root().SetChangedRecursive(false);
    Project().m_settings.m_indexingHint = CCDBProjectSettings::kIndexAll;
    EXPECT_EQ(SetStartPage(Project(), *abc.c), abc.b);
    EXPECT_EQ(Marked(), "");
}

}  // namespace
