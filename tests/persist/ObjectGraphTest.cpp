#include <gtest/gtest.h>

#include <string>

#include "persist/CPSArchive.h"
#include "persist/CPSFactory.h"
#include "persist/CPSStreamMemory.h"
#include "tests/persist/ArchiveTestUtil.h"
#include "tests/persist/PersistTestClasses.h"

namespace {

const std::string kNodeName = "09000000 43546573744E6F6465";     // "CTestNode"
const std::string kOtherName = "0A000000 43546573744F74686572";  // "CTestOther"

class ObjectGraph : public testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    void TearDown() override {
        CTestObject::FreeUnowned();
        EXPECT_EQ(CTestObject::LiveCount(), 0u);
    }
};

template <typename T>
std::unique_ptr<T> ReadAs(Loader& in) {
    CPSBase* object = in.ar.ReadObject();
    T* typed = dynamic_cast<T*>(object);
    if (!typed) delete object;
    return std::unique_ptr<T>(typed);
}

// A chain of `depth` nodes, each the only child of the one before.
std::unique_ptr<CTestNode> Chain(int depth) {
    auto root = std::make_unique<CTestNode>("0");
    CTestNode* last = root.get();
    for (int i = 1; i < depth; ++i) last = last->AddChild(new CTestNode(""));
    return root;
}

}  // namespace

TEST_F(ObjectGraph, ABackReferenceStoresAnObjectOnceAndAClassNameOnce) {
    CTestNode a("A", 1);
    CTestNode* b = a.AddChild(new CTestNode("B", 2));
    b->m_link = &a;
    Bytes bytes = Store([&](CPSArchive& ar) { ar.WriteObject(&a); });
    EXPECT_EQ(ToHex(bytes), ToHex("01000000 01000000 01000000" + kNodeName +
                                  " 01000000 41 01000000 01000000"    // A: name, value, one child
                                  " 02000000 01000000"                // B: object 2 of class 1, no name
                                  " 01000000 42 02000000 00000000"    // B: name, value, no children
                                  " 01000000"                         // B's link: back to A
                                  " 00000000"));                      // A's link: null

    Loader in(bytes);
    auto copy = ReadAs<CTestNode>(in);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->m_children.size(), 1u);
    EXPECT_EQ(copy->m_children[0]->m_name, "B");
    EXPECT_EQ(copy->m_children[0]->m_link, copy.get());
    EXPECT_EQ(copy->m_link, nullptr);
    EXPECT_EQ(CTestObject::LiveCount(), 4u);  // two written, two read
}

TEST_F(ObjectGraph, SharedAndSelfReferencesReadBackAsOneObject) {
    CTestRecord record;
    record.m_owned = std::make_unique<CTestNode>("self");
    record.m_owned->m_link = record.m_owned.get();
    record.m_shared = {record.m_owned.get(), nullptr, record.m_owned.get(), &record};
    Bytes bytes = Store([&](CPSArchive& ar) { ar.WriteObject(&record); });
    // The shared list: four entries, the node as index 2 twice, null, the record as index 1.
    EXPECT_EQ(ToHex(Bytes(bytes.end() - 20, bytes.end())), ToHex("04000000 02000000 00000000 02000000 01000000"));

    Loader in(bytes);
    auto copy = ReadAs<CTestRecord>(in);
    ASSERT_TRUE(copy && copy->m_owned);
    EXPECT_EQ(copy->m_owned->m_link, copy->m_owned.get());
    EXPECT_EQ(copy->m_shared, (std::vector<CPSBase*>{copy->m_owned.get(), nullptr, copy->m_owned.get(), copy.get()}));
}

TEST_F(ObjectGraph, AGraphCopiesThroughOneMemoryStream) {
    CTestNode tree("root");
    tree.AddChild(new CTestNode("one", 1))->AddChild(new CTestNode("two", 2));
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive out(stream);
        out.WriteObject(&tree);
        EXPECT_TRUE(out.Flush());
    }
    stream.Close();
    stream.Open(true);
    CPSArchive in(stream);
    EXPECT_EQ(in.GetVersion(), 256);
    std::unique_ptr<CTestNode> copy(dynamic_cast<CTestNode*>(in.ReadObject()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_children.at(0)->m_children.at(0)->m_name, "two");
    EXPECT_FALSE(in.HasError());
}

TEST_F(ObjectGraph, OwningFieldsRefuseBackReferences) {
    struct Case {
        const char* what;
        std::string hex;
    };
    const Case cases[] = {
        // A node that would own itself: freed twice, walked forever.
        {"node inside itself", "01000000 01000000 01000000" + kNodeName + " 00000000 00000000 01000000 01000000"},
        // Two children that are one object.
        {"one child owned twice", "01000000 01000000 01000000" + kNodeName + " 00000000 00000000 02000000"
                                  " 02000000 01000000 00000000 00000000 00000000 00000000"
                                  " 02000000"},
    };
    for (const Case& c : cases) {
        Loader in(c.hex);
        auto node = ReadAs<CTestNode>(in);
        EXPECT_EQ(in.ar.GetError(), PSError::OwnedBackReference) << c.what;
    }
}

TEST_F(ObjectGraph, AnObjectOfTheWrongClassIsRefusedAndFreed) {
    // A node whose link is a new CTestOther: the archive made it and frees it.
    Loader made("01000000 01000000 01000000" + kNodeName + " 00000000 00000000 00000000"
                " 02000000 02000000 01000000" + kOtherName + " 07000000");
    auto node = ReadAs<CTestNode>(made);
    EXPECT_EQ(made.ar.GetError(), PSError::WrongClass);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->m_link, nullptr);
    node.reset();
    EXPECT_EQ(CTestObject::LiveCount(), 0u);

    // A node owned by a record that links back to the record: the record is not freed by the
    // refusal, it belongs to the caller.
    CTestRecord record;
    record.m_owned = std::make_unique<CTestNode>("n");
    Bytes bytes = Store([&](CPSArchive& ar) { ar.WriteObject(&record); });
    bytes[bytes.size() - 8] = 1;  // the node's link, null, becomes a back reference to the record
    Loader back(bytes);
    auto copy = ReadAs<CTestRecord>(back);
    EXPECT_EQ(back.ar.GetError(), PSError::WrongClass);
    ASSERT_TRUE(copy && copy->m_owned);
    EXPECT_EQ(copy->m_owned->m_link, nullptr);
}

TEST_F(ObjectGraph, AnAbandonedLoadFreesWhatNoOwnerTookOnce) {
    // Links are shared fields: a node that a link read as new belongs to no field.
    CTestNode loose("loose");
    CTestRecord record;
    record.m_shared = {&loose, &loose};
    CTestNode root("root");
    root.AddChild(new CTestNode("child"))->m_link = &loose;
    Bytes rootBytes = Store([&](CPSArchive& ar) { ar.WriteObject(&root); });
    rootBytes.resize(rootBytes.size() - 2);  // into the root's own link
    struct Case {
        const char* what;
        Bytes bytes;
        PSError error;
        bool claimLink;  // the caller takes over the child's link before giving up
    };
    const Case cases[] = {
        // The record is refused and freed by the archive; the node in its shared list is not.
        {"object of the wrong class", Store([&](CPSArchive& ar) { ar.WriteObject(&record); }), PSError::WrongClass, false},
        // The root and its child are the caller's, the linked node is nobody's.
        {"data ends after a link", rootBytes, PSError::EndOfData, false},
        {"claimed object", rootBytes, PSError::EndOfData, true},
    };
    const size_t written = CTestObject::LiveCount();
    for (const Case& c : cases) {
        Loader in(c.bytes);
        std::unique_ptr<CTestNode> read;
        in.ar.ReadOwnedObject(read);
        EXPECT_EQ(in.ar.GetError(), c.error) << c.what;
        std::unique_ptr<CTestNode> claimed;
        if (c.claimLink) {
            ASSERT_TRUE(read && read->m_children.size() == 1 && read->m_children[0]->m_link) << c.what;
            claimed.reset(read->m_children[0]->m_link);
            in.ar.ClaimObject(claimed.get());
        }
        read.reset();
        in.ar.FreeUnclaimedObjects();
        in.ar.FreeUnclaimedObjects();  // nothing is left to free twice
        EXPECT_EQ(CTestObject::LiveCount(), written + (claimed ? 1 : 0)) << c.what;
    }
}

TEST_F(ObjectGraph, NestingIsBounded) {
    for (int depth : {CPSArchive::kMaxNesting, CPSArchive::kMaxNesting + 1}) {
        auto chain = Chain(depth);
        Bytes bytes = Store([&](CPSArchive& ar) { ar.WriteObject(chain.get()); });
        Loader in(bytes);
        auto copy = ReadAs<CTestNode>(in);
        EXPECT_EQ(in.ar.GetError(), depth > CPSArchive::kMaxNesting ? PSError::TooDeep : PSError::None) << depth;
    }
}

TEST(PersistentClasses, AreFoundByExactFamilyAndName) {
    RegisterTestClasses();
    std::unique_ptr<CPSBase> node(CPSArchive::FindFactory(1, "CTestNode"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetClassName(), "CTestNode");
    EXPECT_EQ(node->GetFamilyId(), 1);
    EXPECT_EQ(CPSArchive::FindFactory(1, "CTestnode"), nullptr);
    EXPECT_EQ(CPSArchive::FindFactory(1, "CTestNode "), nullptr);
    EXPECT_EQ(CPSArchive::FindFactory(2, "CTestNode"), nullptr);
    node.reset();
    EXPECT_EQ(CTestObject::LiveCount(), 0u);
}

TEST(PersistentClasses, TheNewestRegistrationWinsAndRegisteringAgainChangesNothing) {
    RegisterTestClasses();
    auto listLength = [] {
        int n = 0;
        for (const CPSFactoryBase* f = GetFirstFactory(); f && n < 1000; f = f->GetNext()) ++n;
        return n;
    };
    static CPSFactory<CTestOther> older(1, "CTestShadowed");
    static CPSFactory<CTestNode> newer(1, "CTestShadowed");
    RegisterFactory(older);
    RegisterFactory(newer);
    int length = listLength();
    RegisterFactory(older);
    RegisterTestClasses();
    EXPECT_EQ(listLength(), length);
    EXPECT_EQ(GetFirstFactory(), &newer);

    std::unique_ptr<CPSBase> made(CPSArchive::FindFactory(1, "CTestShadowed"));
    EXPECT_NE(dynamic_cast<CTestNode*>(made.get()), nullptr);
}
