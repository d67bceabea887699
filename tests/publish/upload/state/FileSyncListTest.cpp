// The upload state file "ftpsync.dat": its exact bytes, reading back what was written, and
// damaged files that must read as "no records" without a crash or an unbounded allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "persist/CPSArchive.h"
#include "publish/CFileSync.h"
#include "publish/PublishClasses.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes the value as four bytes, least significant first, using its two's-complement bit pattern:
// 1234 (0x04D2) gives D2 04 00 00, and -1 gives FF FF FF FF.
void AppendInt(std::string& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// One record as the format lays it out.
std::string RecordBytes(const std::string& path, int32_t size, const int32_t (&time)[6])
{
    // Lays the record out in order: the path length, the path bytes with no terminator, the size,
    // then six time fields in the CTime constructor order (year, month, day, hour, minute,
    // second).
    std::string bytes;
    AppendInt(bytes, static_cast<int32_t>(path.size()));
    bytes += path;
    AppendInt(bytes, size);
    for (int32_t field : time)
        AppendInt(bytes, field);
    return bytes;
}

// The file is a four-byte record count followed directly by the records, with nothing after them.
std::string FileBytes(int32_t count, const std::string& records)
{
    std::string bytes;
    AppendInt(bytes, count);
    return bytes + records;
}

class FileSyncListTest : public ::testing::Test {
protected:
    CString StatePath() const { return CString(m_folder / "ftpsync.dat"); }
    std::string ReadState() const { return ReadWholeFile(m_folder / "ftpsync.dat"); }
    void WriteState(const std::string& bytes) const { m_folder.Write("ftpsync.dat", bytes); }

    TempFolder m_folder;
};

TEST_F(FileSyncListTest, WritesTheDocumentedBytes)
{
    // An empty list still writes its count, so the file is exactly four zero bytes.
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {}));
    EXPECT_EQ(ReadState(), std::string(4, '\0'));

    CFileSync record("C:\\p\\site\\a.htm", 1234, CTime(2007, 5, 4, 3, 2, 1));
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {record}));
    std::string expected = FileBytes(1, RecordBytes("C:\\p\\site\\a.htm", 1234, {2007, 5, 4, 3, 2, 1}));
    // 51 = 4 (count) + 4 (path length) + 15 (the characters of C:\p\site\a.htm) + 4 (size) + 24
    // (six time fields).
    EXPECT_EQ(expected.size(), 51u);
    EXPECT_EQ(ReadState(), expected);
}

TEST_F(FileSyncListTest, KeepsPathsInTheProgramCodePage)
{
    // The expected bytes hold 0xE9 as one unchanged byte, so the path is stored as the program's
    // bytes with no conversion to another encoding.
    CFileSync record("/site/caf\xE9.htm", 7, CTime(2020, 1, 2, 3, 4, 5));
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {record}));
    EXPECT_EQ(ReadState(), FileBytes(1, RecordBytes("/site/caf\xE9.htm", 7, {2020, 1, 2, 3, 4, 5})));
}

TEST_F(FileSyncListTest, ReadsBackWhatItWrote)
{
    // Covers a zero size, the largest 32-bit size, a non-ASCII path byte and an empty path whose
    // length field is 0; the comparison needs the whole records to compare equal.
    std::vector<CFileSync> written = {
        CFileSync("/p/site/index.htm", 0, CTime(1999, 12, 31, 23, 59, 59)),
        CFileSync("/p/site/img/\xC4pfel.jpg", 2147483647, CTime(2024, 2, 29, 12, 0, 0)),
        CFileSync("", 5, CTime(2010, 6, 15, 8, 30, 0)),
    };
    ASSERT_TRUE(WriteFileSyncList(StatePath(), written));
    std::vector<CFileSync> read;
    ASSERT_TRUE(ReadFileSyncList(StatePath(), read));
    EXPECT_EQ(read, written);
}

TEST_F(FileSyncListTest, SizesBeyondTheFormatNeverMatchAFile)
{
    // 2^31 is one past the largest 32-bit value; 2^32 + 1234 has 1234 in its low 32 bits, so
    // keeping only those bits would wrongly match a 1234-byte file.
    const int64_t sizes[] = {int64_t{1} << 31, (int64_t{1} << 32) + 1234};
    for (int64_t size : sizes) {
        ASSERT_TRUE(WriteFileSyncList(StatePath(), {CFileSync("/big.bin", size, CTime(2020, 1, 1, 0, 0, 0))}));
        std::vector<CFileSync> read;
        ASSERT_TRUE(ReadFileSyncList(StatePath(), read));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].GetSize(), CFileSync::kUnknownSize) << size;
    }
}

// A negative size stored by some other writer matches no file either, and reads back as the same
// "not known" value once written again.
TEST_F(FileSyncListTest, NegativeStoredSizesReadAsUnknown)
{
    // Built by hand so the negative value comes from the bytes; the second write and read show
    // that the unknown value survives a round trip unchanged.
    WriteState(FileBytes(1, RecordBytes("/a.htm", -65536, {2020, 1, 2, 3, 4, 5})));
    std::vector<CFileSync> read;
    ASSERT_TRUE(ReadFileSyncList(StatePath(), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].GetSize(), CFileSync::kUnknownSize);
    ASSERT_TRUE(WriteFileSyncList(StatePath(), read));
    std::vector<CFileSync> again;
    ASSERT_TRUE(ReadFileSyncList(StatePath(), again));
    EXPECT_EQ(again, read);
}

TEST_F(FileSyncListTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    // The old contents are longer than four bytes, so getting exactly four zero bytes back shows
    // the file was replaced, not overwritten in place.
    WriteState("old contents");
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {}));
    EXPECT_EQ(ReadState(), std::string(4, '\0'));
    // Only the state file is left in the folder, so no temporary or backup file remains next to
    // it.
    EXPECT_EQ(m_folder.ListEntries(), "ftpsync.dat\n");
    // A folder that does not exist cannot take the file; nothing is claimed.
    EXPECT_FALSE(WriteFileSyncList(CString(m_folder / "missing/ftpsync.dat"), {}));
}

TEST_F(FileSyncListTest, DamagedFilesReadAsNoRecords)
{
    const int32_t time[6] = {2007, 5, 4, 3, 2, 1};
    const std::string good = FileBytes(2, RecordBytes("/s/a.htm", 10, time) + RecordBytes("/s/b.htm", 20, time));
    // Month 13 cannot be a valid time, so a structurally complete record is still rejected.
    std::string monthThirteen = FileBytes(1, RecordBytes("/s/a.htm", 10, {2007, 13, 4, 3, 2, 1}));
    // Count 1 and a path length of 1000, but only 5 bytes follow.
    std::string lengthPastEnd;
    AppendInt(lengthPastEnd, 1);
    AppendInt(lengthPastEnd, 1000);
    lengthPastEnd += "short";
    // Length -5, followed by 40 bytes: enough bytes for a record if the length were not checked
    // for a negative value.
    std::string negativeLength;
    AppendInt(negativeLength, 1);
    AppendInt(negativeLength, -5);
    negativeLength += std::string(40, 'x');

    // The billion count comes with one record, far more than the bytes present; the
    // count-one-too-many case uses good.substr(4) to drop good's own count of 2 and put 3 in front
    // of its two records.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"half a count", std::string(2, '\0')},
        {"count of a billion", FileBytes(1000000000, RecordBytes("/s/a.htm", 10, time))},
        {"negative count", FileBytes(-1, RecordBytes("/s/a.htm", 10, time))},
        {"count one too many", FileBytes(3, good.substr(4))},
        {"path length past the end", lengthPastEnd},
        {"negative path length", negativeLength},
        {"impossible month", monthThirteen},
    };
    for (const Case& c : cases) {
        WriteState(c.bytes);
        // The list starts with a left-over record, so the checks show that a failed read empties
        // the output rather than leaving or appending to it.
        std::vector<CFileSync> read = {CFileSync("left over", 1, CTime())};
        EXPECT_FALSE(ReadFileSyncList(StatePath(), read)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
    }
    // Every cut of a good file is damaged.
    for (size_t length = 1; length < good.size(); ++length) {
        WriteState(good.substr(0, length));
        std::vector<CFileSync> read;
        EXPECT_FALSE(ReadFileSyncList(StatePath(), read)) << length;
        EXPECT_TRUE(read.empty()) << length;
    }
    std::vector<CFileSync> read;
    EXPECT_FALSE(ReadFileSyncList(CString(m_folder / "no-such-file"), read));
}

TEST_F(FileSyncListTest, RandomBytesNeverCrashOrHang)
{
    // The fixed seed makes all 300 rounds repeat identically; lengths run from 0 to 199 bytes.
    std::mt19937 random(20070504);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(random() % 200, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        // Byte 3 is the most significant byte of the count, so clearing it gives a non-negative
        // count below 2^24.
        if (round % 3 == 0 && bytes.size() >= 4)
            bytes[3] = 0;  // plausible small counts too
        WriteState(bytes);
        std::vector<CFileSync> read;
        // A random file may happen to read successfully; only a failed read is required to leave
        // the list empty.
        if (!ReadFileSyncList(StatePath(), read)) {
            EXPECT_TRUE(read.empty());
        }
    }
}

TEST(FileSyncClassTest, IsRegisteredForArchivesByItsName)
{
    // Registration is called before the lookup by family id 1 and class name; the returned object
    // is owned by the unique_ptr.
    RegisterPublishClasses();
    std::unique_ptr<CPSBase> made(CPSArchive::FindFactory(1, "CFileSync"));
    ASSERT_NE(dynamic_cast<CFileSync*>(made.get()), nullptr);
    const auto& record = static_cast<const CFileSync&>(*made);
    EXPECT_EQ(record.GetClassName(), "CFileSync");
    EXPECT_EQ(record.GetFamilyId(), 1);
    EXPECT_TRUE(record.GetPath().IsEmpty());
    // A factory-made record has size 0, not kUnknownSize, together with an empty path and a
    // default CTime.
    EXPECT_EQ(record.GetSize(), 0);
    EXPECT_EQ(record.GetTime(), CTime());
}

}  // namespace
