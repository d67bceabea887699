/*
 * Feeds CPSArchive malformed or truncated bytes and checks that each failure sets one specific
 * PSError that then stays put. Later reads must yield zero or empty values, and no object made
 * during a failed load may be leaked. Test classes are registered before each test. TearDown frees
 * the objects no owner took and requires the live count of test objects to be back at zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamFile.h"
#include "tests/persist/ArchiveTestUtil.h"
#include "tests/persist/PersistTestClasses.h"
#include "tests/support/TempFolder.h"

namespace {

void ReadString(CPSArchive& ar) { CString s; ar >> s; }
// ReadObject hands any object it returns to the caller, so it is deleted here to keep the live
// count exact.
void ReadObjectAndFree(CPSArchive& ar) { delete ar.ReadObject(); }

// "CTestNode" as a class-name string.
const std::string kNodeName = "09000000 43546573744E6F6465";

class ArchiveErrors : public testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    void TearDown() override {
        CTestObject::FreeUnowned();
        EXPECT_EQ(CTestObject::LiveCount(), 0u);
    }
};

}  // namespace

TEST_F(ArchiveErrors, BadDataSetsTheStickyErrorState) {
    struct Case {
        const char* what;
        std::string hex;
        std::function<void(CPSArchive&)> read;
        PSError want;
    };
    // Each case gives input bytes, the read to try and the error it must set. Counts are refused
    // when negative or larger than the data can hold, and times when the date does not exist.
    // Object and class indexes are refused when they point outside what has been read so far.
    // Class names are refused when no factory is registered under that exact name and family.
    const Case cases[] = {
        {"negative string count", "FFFFFFFF", ReadString, PSError::BadCount},
        {"string count 0x7FFFFFFF", "FFFFFF7F 2A000000", ReadString, PSError::BadCount},
        {"string list count 0x7FFFFFFF", "FFFFFF7F 00000000", [](CPSArchive& ar) { std::vector<CString> l; ar >> l; }, PSError::BadCount},
        {"map count 0x7FFFFFFF", "FFFFFF7F 00000000 00000000", [](CPSArchive& ar) { std::map<CString, CString> m; ar >> m; }, PSError::BadCount},
        {"negative class-name count", "FEFFFFFF", [](CPSArchive& ar) { CString s; ar.ReadClassName(s); }, PSError::BadCount},
        {"font count above the record", "3D000000" + std::string(122, '0'), [](CPSArchive& ar) { LOGFONT f; ar >> f; }, PSError::BadCount},
        {"negative font count", "FFFFFFFF", [](CPSArchive& ar) { LOGFONT f; ar >> f; }, PSError::BadCount},
        {"year before 1900", "6B070000 0C000000 1F000000 00000000 00000000 00000000", [](CPSArchive& ar) { CTime t; ar >> t; }, PSError::BadTime},
        {"month 13", "D6070000 0D000000 01000000 00000000 00000000 00000000", [](CPSArchive& ar) { CTime t; ar >> t; }, PSError::BadTime},
        {"31 February", "D6070000 02000000 1F000000 00000000 00000000 00000000", [](CPSArchive& ar) { CTime t; ar >> t; }, PSError::BadTime},
        {"object index beyond the table", "05000000", ReadObjectAndFree, PSError::BadObjectIndex},
        {"negative object index", "FFFFFFFF", ReadObjectAndFree, PSError::BadObjectIndex},
        {"class index that skips one", "01000000 02000000 01000000" + kNodeName, ReadObjectAndFree, PSError::BadClassIndex},
        {"class index 0", "01000000 00000000", ReadObjectAndFree, PSError::BadClassIndex},
        {"unknown class CCDBdoc", "01000000 01000000 01000000 07000000 43434442646F63", ReadObjectAndFree, PSError::UnknownClass},
        {"class name in another case", "01000000 01000000 01000000 09000000 63746573746E6F6465", ReadObjectAndFree, PSError::UnknownClass},
        {"registered name in family 2", "01000000 01000000 02000000" + kNodeName, ReadObjectAndFree, PSError::UnknownClass},
        {"object list count 0x7FFFFFFF", "FFFFFF7F 00000000",
         [](CPSArchive& ar) { std::vector<CPSBase*> l; ar.ReadObjectVector(l); EXPECT_TRUE(l.empty()); }, PSError::BadCount},
        {"object whose name promises more than is left", "01000000 01000000 01000000" + kNodeName + "FFFFFF00", ReadObjectAndFree, PSError::BadCount},
    };
    // Cut short: no data follows.
    const Case truncated[] = {
        {"int32 cut short", "0102", [](CPSArchive& ar) { int32_t v; ar >> v; }, PSError::EndOfData},
        {"string longer than the data", "05000000 6162", ReadString, PSError::BadCount},
        {"bool at the end", "", [](CPSArchive& ar) { bool b; ar >> b; }, PSError::EndOfData},
        {"block cut short", "616263", [](CPSArchive& ar) { char b[4] = "xyz"; EXPECT_FALSE(ar.Read(b, 4)); EXPECT_EQ(b[0], 0); }, PSError::EndOfData},
    };
    // The trailer appended to ordinary cases is a valid int and a short string, so the reads after
    // the failure would succeed if the error were not sticky.
    auto check = [](const Case& c, const std::string& trailer) {
        Loader in(c.hex + trailer);
        c.read(in.ar);
        EXPECT_EQ(in.ar.GetError(), c.want) << c.what;
        // Later reads give empty values even where data is left, and the first error stays.
        int32_t number = 7;
        CString text("x");
        in.ar >> number >> text;
        EXPECT_EQ(number, 0) << c.what;
        EXPECT_EQ(text, "") << c.what;
        EXPECT_EQ(in.ar.GetError(), c.want) << c.what;
    };
    for (const Case& c : cases) check(c, " 2A000000 02000000 6869");
    // Truncated cases get no trailer, since running out of data is what they test. A string whose
    // count exceeds what is left is refused as BadCount, not EndOfData.
    for (const Case& c : truncated) check(c, "");
}

TEST_F(ArchiveErrors, EveryTruncationOfARecordFailsCleanly) {
    CTestRecord record;
    record.m_text = "text";
    record.m_names = {"a", "b"};
    record.m_fields = {{"k", "v"}};
    // The root owns a child that links back to it, and both appear again in the shared list. The
    // stored bytes therefore hold owned objects, back references and repeated objects.
    record.m_owned = std::make_unique<CTestNode>("root");
    CTestNode* child = record.m_owned->AddChild(new CTestNode("child"));
    child->m_link = record.m_owned.get();
    record.m_shared = {child, record.m_owned.get()};
    Bytes bytes = Store([&](CPSArchive& ar) { ar.WriteObject(&record); });
    // Counted after storing, so it includes the objects built above; every load below must end
    // with the count back here.
    size_t before = CTestObject::LiveCount();

    // Every proper prefix, from empty to one byte short, must fail. Any object returned from a
    // partial read is deleted like any other.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Loader in(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        delete in.ar.ReadObject();
        EXPECT_TRUE(in.ar.HasError()) << length;
    }
    Loader whole(bytes);
    delete whole.ar.ReadObject();
    EXPECT_FALSE(whole.ar.HasError());
    // The full bytes read cleanly, and the unchanged live count shows that no partial load left
    // objects behind.
    EXPECT_EQ(CTestObject::LiveCount(), before);
}

TEST_F(ArchiveErrors, HugeCountsInAFileAreRefusedBeforeAllocating) {
    TempFolder folder;
    // A count of 0x7FFFFFFF followed by only three bytes, read from a real file rather than from
    // memory.
    std::string path = folder.Write("huge.bin", std::string("\xFF\xFF\xFF\x7F" "abc", 7));
    CPSStreamFile stream;
    ASSERT_TRUE(stream.Open(path.c_str(), true));
    CPSArchive ar(stream);
    CString text;
    ar >> text;
    EXPECT_EQ(ar.GetError(), PSError::BadCount);
    // The refused string is left empty rather than holding the bytes that were there.
    EXPECT_EQ(text, "");
}
