/*
 * Tests the content tree of CCDBBase nodes and CCDBDoc documents: editing child lists, pre-order
 * searches, depth and ancestor queries, recursive setters, copies, and node records read and
 * written across file versions. The helpers allocate nodes with new and hand them to AddChild or
 * InsertChild; the tests never delete added nodes, and after DetachChild the caller wraps the node
 * in a unique_ptr. Tree builds one six-node tree, root included, whose second "home" lets searches
 * show their order. NodeRecord assembles one node's stored bytes field by field so that tests can
 * vary the version, the child list and the colours.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "projectdb/CCDBBase.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/ProjectDbClasses.h"
#include "tests/projectdb/RecordBytes.h"
#include "tests/projectdb/TimeZone.h"

namespace {

CCDBBase* Group(const char* title) { return new CCDBBase(title, CCDBBase::kGroup); }

CCDBDoc* Doc(const char* title, const char* filename) {
    auto* doc = new CCDBDoc(title);
    doc->SetFilename(filename);
    return doc;
}

// Joins the direct children's titles with commas, so a whole child list can be checked as one
// string such as "A,a,b".
std::string Titles(const CCDBBase& node) {
    std::string titles;
    for (int i = 0; i < node.GetChildCount(); ++i) titles += std::string(i ? "," : "") + node.GetChild(i)->GetTitle().c_str();
    return titles;
}

// root "Content"
//   group "News"
//     doc "Home" index.htm
//     group "Archive"
//       doc "Old" old.htm
//   doc "home" other.htm      (a second "home", later in pre-order)
struct Tree {
    // The order of the AddChild calls fixes the pre-order: the "Home" under News comes before the
    // root's own "home".
    Tree() {
        news = root.AddChild(Group("News"));
        home = news->AddChild(Doc("Home", "index.htm"));
        archive = news->AddChild(Group("Archive"));
        old = archive->AddChild(Doc("Old", "old.htm"));
        other = root.AddChild(Doc("home", "other.htm"));
    }
    // The root is held by value, so it and the nodes added below it go away with the Tree.
    CCDBBase root{"Content", CCDBBase::kRoot};
    CCDBBase* news;
    CCDBBase* home;
    CCDBBase* archive;
    CCDBBase* old;
    CCDBBase* other;
};

TEST(CCDBBase, NewNodeDefaults) {
    const CCDBBase node("Group", CCDBBase::kGroup);
    EXPECT_EQ(node.GetTitle(), "Group");
    // Each new node gets a 38-character id, different for every construction.
    EXPECT_EQ(node.GetId().GetLength(), 38);
    EXPECT_NE(node.GetId(), CCDBBase("Group", CCDBBase::kGroup).GetId());
    EXPECT_TRUE(node.IsGroup());
    EXPECT_FALSE(node.IsDocument() || node.IsRoot());
    EXPECT_EQ(node.GetPriority(), 3);
    EXPECT_EQ(node.GetAuxInt(), 2);
    EXPECT_EQ(node.GetAuxInt2(), 1);
    // GetLanguage is called through const_cast because the test holds the node as const.
    EXPECT_EQ(const_cast<CCDBBase&>(node).GetLanguage().m_id, 0);
    EXPECT_TRUE(node.IsEnabled() && node.IsSearchable() && node.IsInMenus() && node.IsFilenameLocked());
    EXPECT_EQ(node.GetPrimaryColor().m_kind, CCDBColor::kNone);
    EXPECT_EQ(node.GetSecondaryColor().m_kind, CCDBColor::kNone);
    EXPECT_TRUE(node.IsChanged());

    const CCDBDoc doc("Page");
    EXPECT_TRUE(doc.IsDocument());
    EXPECT_TRUE(doc.GetContent().IsEmpty());
    EXPECT_TRUE(doc.GetHtml().IsEmpty());
}

TEST(CCDBBase, ChildListOperations) {
    CCDBBase sorted("Content", CCDBBase::kRoot);
    // Sorting ignores case, so "A" and "a" go before "b".
    for (const char* title : {"b", "A", "a"}) sorted.InsertChildSorted(Group(title));
    EXPECT_EQ(Titles(sorted), "A,a,b");
    // Equal titles keep their order of insertion: the first "A" stays first.
    EXPECT_EQ(sorted.GetChild(0)->GetTitle(), "A");
    // A null child is ignored and the count stays at 3.
    sorted.InsertChildSorted(nullptr);
    EXPECT_EQ(sorted.GetChildCount(), 3);

    struct Case {
        int position;
        const char* expected;
    };
    // Positions below 0 or past the end append at the end, as -1 and 99 show.
    const Case cases[] = {{0, "x,1,2"}, {1, "1,x,2"}, {2, "1,2,x"}, {-1, "1,2,x"}, {99, "1,2,x"}};
    for (const Case& c : cases) {
        CCDBBase parent("p", CCDBBase::kGroup);
        parent.AddChild(Group("1"));
        parent.AddChild(Group("2"));
        // Inserting null returns null and leaves the list as it was, so the next insert still sees
        // "1,2".
        EXPECT_EQ(parent.InsertChild(c.position, nullptr), nullptr);
        CCDBBase* x = Group("x");
        EXPECT_EQ(parent.InsertChild(c.position, x), x);
        EXPECT_EQ(Titles(parent), c.expected) << c.position;
    }

    Tree t;
    EXPECT_EQ(t.root.CountSubtreeNodes(), 6);
    // DeleteChild looks only at direct children, so a grandchild passed to it stays in the tree.
    t.root.DeleteChild(t.home);  // not a direct child: nothing happens
    EXPECT_EQ(t.root.CountSubtreeNodes(), 6);
    t.news->DetachChild(t.home);
    // After DetachChild the node belongs to the caller, so the unique_ptr frees it.
    std::unique_ptr<CCDBBase> detached(t.home);
    EXPECT_EQ(Titles(*t.news), "Archive");
    // Deleting position 0 removes News together with its whole subtree.
    t.root.DeleteChildAt(0);
    EXPECT_EQ(Titles(t.root), "home");
    t.root.DeleteChild(t.other);
    EXPECT_EQ(t.root.GetChildCount(), 0);
}

TEST(CCDBBase, SearchesArePreOrderAndIgnoreCase) {
    Tree t;
    // FindByTitle ignores case and searches in pre-order, so the nested "Home" is found before the
    // root's own "home".
    EXPECT_EQ(t.root.FindByTitle("HOME"), t.home);
    // FindChildByTitle looks only at direct children, where the root's "home" is the only match.
    EXPECT_EQ(t.root.FindChildByTitle("HOME"), t.other);
    CString lowerId = t.old->GetId();
    lowerId.MakeLower();
    EXPECT_EQ(t.root.FindById(lowerId), t.old);
    EXPECT_EQ(t.root.FindById("{nope}"), nullptr);
    // Filename search also ignores case.
    EXPECT_EQ(t.root.FindByFilename("OLD.HTM"), t.old);
    t.news->SetFilename("");
    // News now has an empty filename, yet searching for "" finds nothing: an empty name never
    // matches.
    EXPECT_EQ(t.root.FindByFilename(""), nullptr);
    EXPECT_EQ(t.root.FindChildByType(CCDBBase::kDocument), t.other);
    // Counting looks only at direct children, so the nested Archive group is not counted.
    EXPECT_EQ(t.root.CountChildrenOfType(CCDBBase::kGroup), 1);
    EXPECT_TRUE(t.archive->ContainsType(CCDBBase::kDocument));
    EXPECT_FALSE(t.archive->ContainsType(CCDBBase::kRoot));
    EXPECT_EQ(t.news->IndexOfChild(t.archive), 1);
    // IndexOfChild gives -1 for a node that is a grandchild, not a direct child.
    EXPECT_EQ(t.root.IndexOfChild(t.archive), -1);
    EXPECT_FALSE(t.root.HasChild(t.old));

    EXPECT_TRUE(t.root.IsAncestorOf(t.old));
    EXPECT_TRUE(t.news->IsAncestorOf2(t.old));
    EXPECT_FALSE(t.news->IsAncestorOf(t.other));
    // A node is not its own ancestor.
    EXPECT_FALSE(t.old->IsAncestorOf(t.old));

    EXPECT_EQ(t.root.FindParentOf(t.old), t.archive);
    // The root has no parent within its own tree, so null comes back.
    EXPECT_EQ(t.root.FindParentOf(&t.root), nullptr);
    EXPECT_EQ(t.root.FindAncestorOfType(t.old, CCDBBase::kGroup), t.archive);
    EXPECT_EQ(t.root.FindAncestorOfType(t.old, CCDBBase::kRoot), &t.root);
    // The search starts above the given node, so Archive's group ancestor is News, not Archive
    // itself.
    EXPECT_EQ(t.root.FindAncestorOfType(t.archive, CCDBBase::kGroup), t.news);
    EXPECT_EQ(t.root.FindAncestorOfType(t.news, CCDBBase::kDocument), nullptr);

    const CCDBBase outsider("x", CCDBBase::kDocument);
    struct DepthCase {
        const CCDBBase* node;
        int depth;
    };
    // Depth counts the root as 1; a node outside the given root has depth 0.
    const DepthCase depths[] = {{&t.root, 1}, {t.news, 2}, {t.archive, 3}, {t.old, 4}, {&outsider, 0}};
    for (const DepthCase& c : depths) EXPECT_EQ(c.node->GetDepth(&t.root), c.depth) << c.node->GetTitle().c_str();
    EXPECT_EQ(t.old->FindAncestorAtDepth(&t.root, 2), t.news);
    // Asking at a node's own depth returns the node itself; deeper or at 0 gives null, as does a
    // root the node is not under.
    EXPECT_EQ(t.old->FindAncestorAtDepth(&t.root, 4), t.old);
    EXPECT_EQ(t.old->FindAncestorAtDepth(&t.root, 5), nullptr);
    EXPECT_EQ(t.old->FindAncestorAtDepth(&t.root, 0), nullptr);
    EXPECT_EQ(t.old->FindAncestorAtDepth(t.other, 1), nullptr);

    t.other->SetId("{START}");
    // Start-page ids are compared ignoring case.
    EXPECT_TRUE(IsStartPage(*t.other, "{start}"));
    EXPECT_EQ(FindStartPage(&t.root, "{Start}"), t.other);
    // FindStartPage searches only below the node it is given, and the start page is not under
    // News.
    EXPECT_EQ(FindStartPage(t.news, "{Start}"), nullptr);
}

TEST(CCDBBase, FilenameUniqueness) {
    Tree t;
    struct Case {
        const char* name;
        const CCDBBase* named;
        bool unique;
    };
    // The second field names the node that would carry the filename; its own current name does not
    // count against it, and names are compared ignoring case.
    const Case cases[] = {
        {"fresh.htm", nullptr, true},
        {"INDEX.HTM", nullptr, false},
        {"index.htm", t.home, true},   // keeping its own name
        {"old.htm", t.home, false},    // taking another node's name
        {"Other.htm", t.other, true},
        {"other.htm", t.home, false},
    };
    for (const Case& c : cases) EXPECT_EQ(t.root.IsFilenameUnique(c.name, c.named), c.unique) << c.name;
    // Only the subtree below the node asked is searched, so "index.htm" from News is free under
    // Archive.
    EXPECT_TRUE(t.archive->IsFilenameUnique("index.htm", nullptr));  // only the subtree counts
}

TEST(CCDBBase, KeywordsAndRelatedIds) {
    CCDBBase node("n", CCDBBase::kDocument);
    node.AddKeyword("News");
    node.AddKeyword("NEWS");
    node.AddKeyword("Sport");
    // AddKeyword drops "NEWS" as a duplicate of "News" because it ignores case.
    ASSERT_EQ(node.GetKeywordCount(), 2);
    node.AddKeyword("x");
    // SetKeyword does not check for duplicates, so the list now holds both "Sport" and "sport".
    node.SetKeyword(2, "sport");  // no duplicate test here
    node.RemoveKeyword("SPORT");
    // RemoveKeyword removed both "Sport" and "sport", bringing three keywords down to one.
    ASSERT_EQ(node.GetKeywordCount(), 1);
    EXPECT_EQ(node.GetKeyword(0), "News");

    Tree t;
    for (CCDBBase* n : {static_cast<CCDBBase*>(&t.root), t.news, t.old}) {
        n->AddRelated("{A}");
        n->AddRelated("{A}");
        n->AddRelated("{a}");
    }
    // AddRelated kept all three entries on each node, and the recursive removal takes out one
    // entry per node, leaving two.
    t.root.RemoveRelatedRecursive("{A}");  // the first match of each node only
    for (CCDBBase* n : {static_cast<CCDBBase*>(&t.root), t.news, t.old}) {
        ASSERT_EQ(n->GetRelatedCount(), 2);
        EXPECT_EQ(n->GetRelated(1), "{a}");
    }
    t.old->RemoveRelated("{A}");
    ASSERT_EQ(t.old->GetRelatedCount(), 1);
    EXPECT_EQ(t.old->GetRelated(0), "{a}");
}

TEST(CCDBBase, SubtreeSettersAndLayouts) {
    Tree t;
    // Clearing the changed flags first lets the checks below see which nodes each call marks.
    t.root.SetChangedRecursive(false);
    t.home->SetLayoutId("{L1}");
    t.old->SetLayoutId("{l1}");
    t.other->SetLayoutId("{L2}");

    // Layout ids match ignoring case, so Old with "{l1}" is marked too; nodes without the layout
    // stay unchanged.
    t.root.MarkChangedByLayout("{L1}");
    EXPECT_TRUE(t.home->IsChanged() && t.old->IsChanged());
    EXPECT_FALSE(t.other->IsChanged() || t.root.IsChanged());

    t.root.SetChangedRecursive(false);
    // Replacing a layout id also marks each node it touches as changed.
    t.root.ReplaceLayoutId("{L1}", "{L3}");
    EXPECT_EQ(t.home->GetLayoutId(), "{L3}");
    EXPECT_EQ(t.old->GetLayoutId(), "{L3}");
    EXPECT_TRUE(t.home->IsChanged() && t.old->IsChanged());
    EXPECT_EQ(t.other->GetLayoutId(), "{L2}");
    EXPECT_FALSE(t.other->IsChanged());

    // Recursive setters reach the node and its subtree only; the root's "home" outside News keeps
    // its values.
    t.news->SetLayoutIdRecursive("{L4}");
    EXPECT_EQ(t.old->GetLayoutId(), "{L4}");
    EXPECT_EQ(t.other->GetLayoutId(), "{L2}");
    t.news->SetEnabledRecursive(false);
    EXPECT_FALSE(t.old->IsEnabled());
    EXPECT_TRUE(t.other->IsEnabled());
    t.root.SetTimesRecursive(CTime(1000));
    EXPECT_EQ(t.old->GetCreated(), CTime(1000));
    EXPECT_EQ(t.old->GetModified(), CTime(1000));
}

// Months come out counting from 0, so March is 2 and January 0.
TEST(CCDBBase, TimeTextCountsMonthsFromZero) {
    // Times are turned into calendar fields in a set zone so the expected text does not depend on
    // the machine.
    CScopedTimeZone zone("UTC");
    CCDBBase node("n", CCDBBase::kDocument);
    node.SetCreated(CTime(2006, 3, 6, 7, 8, 9));
    node.SetModified(CTime(2006, 1, 1, 0, 0, 0));
    EXPECT_EQ(node.GetCreatedText(), "2006,2,6,7,8,9");
    EXPECT_EQ(node.GetModifiedText(), "2006,0,1,0,0,0");
    node.SetModified(CTime(INT64_MAX));
    // A time this large gives this fixed text instead of a date.
    EXPECT_EQ(node.GetModifiedText(), "0,-1,0,-1,-1,-1");
}

TEST(CCDBBase, CopiesKeepIdsAndDeepCopyChildren) {
    Tree t;
    t.old->AddKeyword("k");
    CCDBDoc* home = static_cast<CCDBDoc*>(t.home);
    home->m_html = "<p>x</p>";
    t.news->SetChangedRecursive(false);

    std::unique_ptr<CCDBBase> clone(t.news->Clone());
    // A clone comes out marked as changed even though its source was cleared.
    EXPECT_TRUE(clone->IsChanged());
    ASSERT_EQ(clone->CountSubtreeNodes(), 4);
    EXPECT_EQ(clone->GetId(), t.news->GetId());
    EXPECT_EQ(clone->FindById(t.old->GetId())->GetKeyword(0), "k");
    // Clone copies deeply: the copy has the same ids but different objects.
    EXPECT_NE(clone->FindById(t.old->GetId()), t.old);
    // The document child is cloned as a CCDBDoc, so its HTML survives.
    auto* homeCopy = dynamic_cast<CCDBDoc*>(clone->GetChild(0));
    ASSERT_NE(homeCopy, nullptr);
    EXPECT_EQ(homeCopy->GetId(), home->GetId());
    EXPECT_EQ(homeCopy->GetHtml(), "<p>x</p>");

    CCDBBase target("t", CCDBBase::kGroup);
    target.AddChild(Group("gone"));
    target.AddKeyword("gone");
    target.SetChanged(false);
    // Assignment replaces the old children and keywords and also copies the source's changed flag,
    // here false.
    target = *t.news;
    EXPECT_FALSE(target.IsChanged());
    EXPECT_EQ(Titles(target), "Home,Archive");
    EXPECT_EQ(target.GetKeywordCount(), 0);

    // Taking the value of its own descendant: the source is copied before the old children go.
    target = *target.GetChild(1);
    EXPECT_EQ(target.GetTitle(), "Archive");
    EXPECT_EQ(Titles(target), "Old");
    CCDBDoc doc("d");
    doc.AddChild(Doc("inner", "inner.htm"));
    static_cast<CCDBDoc*>(doc.GetChild(0))->m_text = "inner text";
    // Assigning from its own child copies that child's text and its empty child list.
    doc = *static_cast<CCDBDoc*>(doc.GetChild(0));
    EXPECT_EQ(doc.GetContent(), "inner text");
    EXPECT_EQ(doc.GetChildCount(), 0);
}

// A node record as a file of the version holds it; every optional part follows the version.
struct NodeRecord {
    int32_t version = kFileVersionCurrent;
    std::string children = I32(0);
    std::string primary = Color(2, "", 10, 20, 30, 255);
    std::string secondary = Color(1, "{C}", 0, 0, 0, 255);

    std::string Build() const {
        // The 2 is the kind the test reads back as a document, then priority 4 and aux number 7.
        std::string h = Str("Home") + Str("{N1}") + I32(2) + I32(4) + I32(7) + B(false);
        if (version >= kFileVersion2004) h += B(false) + B(true) + B(false);
        h += Str("home.htm") + Str("aux") + Str("About us");
        h += Str("{S}") + Str("{P}") + Str("{L}") + Str("{F}");
        h += TimeFields(2006, 3, 6, 12, 0, 0) + TimeFields(2006, 3, 7, 8, 30, 0) + I32(9);
        h += I32(2) + Str("news") + Str("sport") + I32(1) + Str("{R}");
        h += children;
        if (version >= kFileVersion1_2) h += Str("Short") + Str("Ann") + Str("C-1");
        return h + I32(7) + primary + secondary;
    }
};

TEST(CCDBBase, StoredRecordByVersion) {
    CScopedTimeZone zone("UTC");
    const NodeRecord current;
    // The node starts with a child and a keyword so the read can be seen to replace them.
    CCDBBase node;
    node.AddChild(Group("replaced"));
    node.AddKeyword("replaced");
    node.SetChanged(false);
    ASSERT_TRUE(ReadRecord(node, FromHex(current.Build())));
    // Reading marks the node as changed.
    EXPECT_TRUE(node.IsChanged());
    EXPECT_EQ(node.GetTitle(), "Home");
    EXPECT_EQ(node.GetId(), "{N1}");
    EXPECT_TRUE(node.IsDocument());
    EXPECT_EQ(node.GetPriority(), 4);
    EXPECT_EQ(node.GetAuxInt(), 7);
    EXPECT_FALSE(node.IsEnabled());
    EXPECT_FALSE(node.IsSearchable());
    EXPECT_TRUE(node.IsInMenus());
    EXPECT_FALSE(node.IsFilenameLocked());
    EXPECT_EQ(node.GetFilename(), "home.htm");
    EXPECT_EQ(node.GetAuxText(), "aux");
    EXPECT_EQ(node.GetDescription(), "About us");
    EXPECT_EQ(node.GetSecondaryIconId(), "{S}");
    EXPECT_EQ(node.GetPrimaryIconId(), "{P}");
    EXPECT_EQ(node.GetLayoutId(), "{L}");
    EXPECT_EQ(node.GetResourceFolderId(), "{F}");
    EXPECT_EQ(node.GetCreated(), CTime(2006, 3, 6, 12, 0, 0));
    EXPECT_EQ(node.GetModified(), CTime(2006, 3, 7, 8, 30, 0));
    EXPECT_EQ(node.GetAuxInt2(), 9);
    ASSERT_EQ(node.GetKeywordCount(), 2);
    EXPECT_EQ(node.GetKeyword(1), "sport");
    ASSERT_EQ(node.GetRelatedCount(), 1);
    EXPECT_EQ(node.GetChildCount(), 0);
    EXPECT_EQ(node.GetShortTitle(), "Short");
    EXPECT_EQ(node.GetAuthor(), "Ann");
    EXPECT_EQ(node.GetCustomId(), "C-1");
    EXPECT_EQ(node.GetLanguage().m_id, 7);
    EXPECT_EQ(node.GetPrimaryColor().GetRGBA(), (CIColorRGBA{10, 20, 30, 255}));
    EXPECT_EQ(node.GetSecondaryColor().m_ref, "{C}");
    // Writing the read node back must give the same bytes as were read.
    EXPECT_EQ(ToHex(WriteRecord(node)), ToHex(current.Build()));

    // Unset colours of files before 2004.0 take the colours those files showed.
    const std::string none = Color(0, "", 0, 0, 0, 255);
    const std::string clear = Color(2, "", 1, 2, 3, 0);
    struct Case {
        int32_t version;
        std::string primary, secondary;
        CIColorRGBA primaryRgba, secondaryRgba;
    };
    // For files before 2004, both colours come out as the fixed values in the first two rows
    // whatever the record holds; from 2004 on they are read as stored, alpha 0 included.
    const Case cases[] = {
        {kFileVersion1_1, none, clear, {153, 51, 51, 255}, {51, 51, 153, 255}},
        {kFileVersion1_2, clear, none, {153, 51, 51, 255}, {51, 51, 153, 255}},
        {kFileVersion2004, none, clear, {0, 0, 0, 255}, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        NodeRecord old;
        old.version = c.version;
        old.primary = c.primary;
        old.secondary = c.secondary;
        CCDBBase read;
        ASSERT_TRUE(ReadRecord(read, FromHex(old.Build()), c.version)) << c.version;
        const bool old2004 = c.version < kFileVersion2004;
        // Files before 2004 lack the three flags, and the node then reports searchable and
        // filename locked.
        EXPECT_EQ(read.IsSearchable(), old2004) << c.version;
        EXPECT_TRUE(read.IsInMenus());
        EXPECT_EQ(read.IsFilenameLocked(), old2004) << c.version;
        EXPECT_EQ(read.GetAuthor(), c.version >= kFileVersion1_2 ? "Ann" : "") << c.version;
        EXPECT_EQ(read.GetShortTitle(), c.version >= kFileVersion1_2 ? "Short" : "") << c.version;
        EXPECT_EQ(read.GetLanguage().m_id, old2004 ? 0 : 7);
        EXPECT_EQ(read.GetPrimaryColor().GetRGBA(), c.primaryRgba) << c.version;
        EXPECT_EQ(read.GetSecondaryColor().GetRGBA(), c.secondaryRgba) << c.version;
    }
}

TEST(CCDBBase, ChildrenComeBackAsTheirOwnClasses) {
    // Registering the classes lets the archive create each stored child as its own class.
    RegisterProjectDbClasses();
    CScopedTimeZone zone("UTC");
    Tree t;
    static_cast<CCDBDoc*>(t.old)->m_text = "old text";
    static_cast<CCDBDoc*>(t.old)->m_html = "";
    // Old has empty HTML and non-empty text, so both texts are checked to survive the round trip.
    const Bytes bytes = WriteRecord(t.root);

    CCDBBase read;
    ASSERT_TRUE(ReadRecord(read, bytes));
    EXPECT_EQ(read.CountSubtreeNodes(), 6);
    // The group child comes back as a plain node, not as a document.
    EXPECT_EQ(dynamic_cast<CCDBDoc*>(read.GetChild(0)), nullptr);
    auto* old = dynamic_cast<CCDBDoc*>(read.FindById(t.old->GetId()));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetContent(), "old text");
    EXPECT_EQ(old->GetHtml(), "");
    EXPECT_EQ(old->GetFilename(), "old.htm");
    // The whole tree written again must match the first write byte for byte.
    EXPECT_EQ(ToHex(WriteRecord(read)), ToHex(bytes));
}

TEST(CCDBBase, ChildListRefusesForeignAndSharedObjects) {
    RegisterProjectDbClasses();
    CScopedTimeZone zone("UTC");
    struct Case {
        const char* name;
        std::string children;
        PSError error;
    };
    const Case cases[] = {
        // A colour object where a node belongs.
        {"wrong class", I32(1) + I32(2) + I32(2) + I32(1) + Str("CCDBColor") + Color(0, "", 0, 0, 0, 255), PSError::WrongClass},
        // A back reference to the first object of the archive: it would be owned twice.
        {"back reference", I32(1) + I32(1), PSError::OwnedBackReference},
    };
    for (const Case& c : cases) {
        NodeRecord record;
        record.children = c.children;
        // An owning object in front, so that index 1 names an object of the archive.
        Bytes bytes = FromHex(I32(1) + I32(1) + I32(1) + Str("CCDBBase") + record.Build());
        // Only the archive's error code is checked; the object it returns is released by the
        // unique_ptr whatever it is.
        Loader loader(bytes);
        loader.ar.SetVersion(kFileVersionCurrent);
        std::unique_ptr<CPSBase> object(loader.ar.ReadObject());
        EXPECT_EQ(loader.ar.GetError(), c.error) << c.name;
    }
}

TEST(CCDBDoc, StoredTextsFollowTheNodeRecord) {
    CScopedTimeZone zone("UTC");
    // A document's record is the node record followed by two strings, the text and then the HTML.
    const std::string bytes = NodeRecord().Build() + Str("") + Str("<p class=\"normal\">Hi</p>");
    CCDBDoc doc;
    doc.m_text = "replaced";
    ASSERT_TRUE(ReadRecord(doc, FromHex(bytes)));
    EXPECT_EQ(doc.GetTitle(), "Home");
    // The stored empty text replaces what the object held before the read.
    EXPECT_EQ(doc.GetContent(), "");
    EXPECT_EQ(doc.GetHtml(), "<p class=\"normal\">Hi</p>");
    EXPECT_EQ(ToHex(WriteRecord(doc)), ToHex(bytes));
}

TEST(CCDBDoc, DefaultDocumentIsRefilledWhenItsTitleIsEmpty) {
    // The clock is pinned so the created and modified times of the defaults can be checked
    // exactly.
    platform_clock::SetClockForTesting([] { return int64_t{1141642800}; });
    // The default document is shared, so changes made through this reference persist between
    // constructions.
    CCDBDoc& defaults = GetDefaultDocument();
    defaults.SetDescription("changed");
    defaults.SetPrimaryColor(CCDBColor());
    defaults.m_html = "changed";
    defaults.SetTitle("Localised");
    // While the defaults have a title, building a document leaves the changed values alone.
    CCDBDoc first("x");
    EXPECT_EQ(defaults.GetDescription(), "changed");  // a title keeps the values

    defaults.SetTitle("");
    // With the title empty, building a document refills every default field, which the checks
    // below go through.
    CCDBDoc second("y");
    // Resetting the clock right after construction keeps the pinned time from leaking into other
    // tests.
    platform_clock::SetClockForTesting(nullptr);
    EXPECT_EQ(defaults.GetTitle(), "Title");
    EXPECT_EQ(defaults.GetPrimaryColor(), CCDBColor(CIColorRGBA{64, 64, 64, 255}));
    EXPECT_EQ(defaults.GetSecondaryColor(), CCDBColor(CIColorRGBA{192, 192, 192, 255}));
    EXPECT_EQ(defaults.GetPrimaryColor().m_rgba.a, 255);
    EXPECT_EQ(defaults.GetFilename(), "");
    EXPECT_EQ(defaults.GetDescription(), "This is a description of the document");
    EXPECT_EQ(defaults.GetAuthor(), "Author");
    EXPECT_EQ(defaults.GetCustomId(), "Custom ID");
    EXPECT_EQ(defaults.GetCreated(), CTime(1141642800));
    EXPECT_EQ(defaults.GetModified(), CTime(1141642800));
    EXPECT_EQ(defaults.GetPrimaryIconId(), "contenticonnormal");
    EXPECT_EQ(defaults.GetSecondaryIconId(), "contenticonsmall");
    EXPECT_EQ(defaults.GetHtml(),
              "<p class=\"normal\">This text will be replaced by the content of the different documents using this layout.</p>");
    EXPECT_TRUE(defaults.IsDocument());
    // The new document itself starts empty.
    EXPECT_TRUE(second.GetHtml().IsEmpty());
    EXPECT_TRUE(second.GetDescription().IsEmpty());
}

}  // namespace
