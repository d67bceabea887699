/*
 * Checks CPSArchive's byte format and buffering. One table pins the exact bytes each kind of value
 * is stored as, another pins how bytes read back, and a full test record must round-trip unchanged
 * through a memory stream. The buffer tests use a stream that records every Write call. They show
 * that output is pushed in 8192-byte pieces only once more data follows, that a refused write
 * stops all later output and is reported, and that only a storing archive flushes when destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <unistd.h>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamFile.h"
#include "persist/CPSStreamMemory.h"
#include "tests/persist/ArchiveTestUtil.h"
#include "tests/persist/PersistTestClasses.h"

namespace {

// A stream that keeps what it is given, notes the size of every Write, and takes no more
// than `capacity` bytes in all (a full disk).
class RecordingStream : public CPSStream {
public:
    // m_loading is set to false so that an archive over this stream acts as a storing one. The
    // default capacity is unlimited.
    explicit RecordingStream(size_t capacity = SIZE_MAX) : m_capacity(capacity) { m_loading = false; }
    bool IsOpen() const override { return true; }
    bool WriteByte(uint8_t byte) override { return Write(&byte, 1) == 1; }
    // The requested size is logged before only what the capacity leaves is accepted. A return of
    // taken below count is how a full disk shows.
    int Write(const void* data, int count) override {
        m_writes.push_back(count);
        // For example, with capacity 10000 and 8192 bytes already taken, a second 8192-byte write
        // takes 10000 - 8192 = 1808.
        int taken = static_cast<int>(std::min(static_cast<size_t>(count), m_capacity - m_bytes.size()));
        m_bytes.insert(m_bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + taken);
        return taken;
    }
    bool Flush() override { return true; }
    // Reads always fail, since the stream is only ever written to.
    bool ReadByte(uint8_t&) override { return false; }
    int Read(void*, int) override { return 0; }
    int32_t Tell() override { return static_cast<int32_t>(m_bytes.size()); }
    bool Seek(int32_t) override { return false; }

    size_t m_capacity;
    Bytes m_bytes;
    std::vector<int> m_writes;
};

// Several fields differ from zero, so a stored or read record shows whether each one lands in its
// place.
LOGFONT BoldArial() {
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    font.SetFaceName("Arial");
    return font;
}

}  // namespace

TEST(ArchiveValues, AreStoredByteForByte) {
    struct Case {
        const char* what;
        std::function<void(CPSArchive&)> write;
        std::string hex;
    };
    // The expected hex may contain blanks, and both sides go through ToHex, so only the bytes are
    // compared. For example, true takes one byte and -2 takes four.
    const Case cases[] = {
        {"bool, int, strings", [](CPSArchive& ar) { ar << true << -2 << CString("ab") << CString(""); },
         "01 FEFFFFFF 02000000 6162 00000000"},
        {"float bits", [](CPSArchive& ar) { ar << 1.5f; }, "0000C03F"},
        {"point, size, rect", [](CPSArchive& ar) { ar << CPoint{1, -1} << CSize{2, 3} << CRect{4, 5, 6, 7}; },
         "01000000 FFFFFFFF 02000000 03000000 04000000 05000000 06000000 07000000"},
        {"font record", [](CPSArchive& ar) { ar << BoldArial(); },
         "3C000000 F4FFFFFF 00000000 00000000 00000000 BC020000 01 00000000000000 417269616C" + std::string(54, '0')},
        {"string list", [](CPSArchive& ar) { ar << std::vector<CString>{"a", ""}; }, "02000000 01000000 61 00000000"},
        {"map in unsigned key order",
         [](CPSArchive& ar) { ar << std::map<CString, CString>{{"b", "2"}, {"\xE9", "e"}, {"B", "1"}, {"a", ""}}; },
         "04000000 01000000 42 01000000 31  01000000 61 00000000  01000000 62 01000000 32  01000000 E9 01000000 65"},
        {"local time fields", [](CPSArchive& ar) { ar << CTime(2006, 1, 1, 0, 0, 0); },
         "D6070000 01000000 01000000 00000000 00000000 00000000"},
        {"time without local fields", [](CPSArchive& ar) { ar << CTime(INT64_MAX); },
         "00000000 00000000 00000000 FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"time before 1900", [](CPSArchive& ar) { ar << CTime(-2300000000LL); },
         "00000000 00000000 00000000 FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"null object", [](CPSArchive& ar) { ar.WriteObject(nullptr); }, "00000000"},
        {"class name", [](CPSArchive& ar) { ar.WriteClassName("CZVar"); }, "05000000 435A566172"},
        {"UTF-8 option", [](CPSArchive& ar) { ar.SetUtf8(true); ar << CString("\xE9t\xE9") << CString(); },
         "05000000 C3A974C3A9 00000000"},
    };
    // Map keys are written in unsigned byte order, so "B" comes before "a" and "b", and the key
    // "\xE9" comes last. The two CTime cases that cannot be split into local fields, the largest
    // time and one before 1900, expect the same bytes.
    for (const Case& c : cases) EXPECT_EQ(ToHex(Store(c.write)), ToHex(c.hex)) << c.what;
}

TEST(ArchiveValues, ReadAsTheFormatSays) {
    struct Case {
        const char* what;
        std::string hex;
        std::function<std::string(CPSArchive&)> read;
        std::string want;
    };
    // Each reader starts from a non-empty value, so a case shows what the read replaces and what
    // it leaves.
    auto readString = [](CPSArchive& ar) { CString s("old"); ar >> s; return s.str(); };
    auto readUtf8 = [](CPSArchive& ar) { ar.SetUtf8(true); CString s("old"); ar >> s; return s.str(); };
    auto readFont = [](CPSArchive& ar) {
        LOGFONT font = BoldArial();
        ar >> font;
        return std::to_string(font.lfHeight) + " " + std::to_string(font.lfWeight) + " " + font.GetFaceName().str();
    };
    // The map starts with an entry under "k". The expected "a=1;k=kept;" shows that reading adds
    // to the map without clearing it, and that of two entries with key "a" the first one read is
    // kept.
    auto readMap = [](CPSArchive& ar) {
        std::map<CString, CString> map{{"k", "kept"}};
        ar >> map;
        std::string out;
        for (const auto& [key, value] : map) out += key.str() + "=" + value.str() + ";";
        return out;
    };
    // A time that the stored fields cannot form reads as 0, not as the starting 5.
    auto readTime = [](CPSArchive& ar) { CTime t(5); ar >> t; return std::to_string(t.GetTime()); };
    // String reads stop at an embedded zero byte, while ReadClassName keeps all bytes, zeros
    // included, so its length is 3. A font count shorter than the record fills it from the start,
    // and the weight and face of BoldArial come back cleared.
    const Case cases[] = {
        {"string cut at zero", "04000000 61620063", readString, "ab"},
        {"empty string", "00000000", readString, ""},
        {"any non-zero byte is true", "02", [](CPSArchive& ar) { bool b = false; ar >> b; return std::string(b ? "true" : "false"); }, "true"},
        {"float bits", "0000C0BF", [](CPSArchive& ar) { float f = 0; ar >> f; return std::to_string(f); }, std::to_string(-1.5f)},
        {"font count 0 is all zeros", "00000000", readFont, "0 0 "},
        {"short font count fills from the start", "04000000 F4FFFFFF", readFont, "-12 0 "},
        {"unconvertible time reads as 0", "00000000 00000000 00000000 FFFFFFFF FFFFFFFF FFFFFFFF", readTime, "0"},
        {"map keeps the first of duplicate keys and what it held",
         "03000000 01000000 61 01000000 31  01000000 61 01000000 32  01000000 6B 01000000 78", readMap, "a=1;k=kept;"},
        {"UTF-8 option converts", "05000000 C3A974C3A9", readUtf8, "\xE9t\xE9"},
        {"UTF-8 option cuts at zero", "03000000 610062", readUtf8, "a"},
        {"UTF-8 option reads an empty string as empty", "00000000", readUtf8, ""},
        {"class name keeps its bytes", "03000000 410042", [](CPSArchive& ar) { CString s; ar.ReadClassName(s); return std::to_string(s.GetLength()); }, "3"},
    };
    for (const Case& c : cases) {
        Loader in(c.hex);
        EXPECT_EQ(c.read(in.ar), c.want) << c.what;
        // No case here may set an error, even the unusual ones.
        EXPECT_FALSE(in.ar.HasError()) << c.what;
    }
}

TEST(ArchiveValues, EveryValueRoundTrips) {
    // ReadObject needs the registration to find the factory for CTestRecord by name.
    RegisterTestClasses();
    CTestRecord record;
    record.m_flag = true;
    record.m_number = INT32_MIN;
    record.m_ratio = -0.25f;
    // Bytes above 127 in the text and names check that strings pass through unchanged without the
    // UTF-8 option.
    record.m_text = "Caf\xE9 \x80 10";
    record.m_time = CTime(2005, 7, 14, 23, 59, 58);
    record.m_point = {-3, 4};
    record.m_size = {800, 600};
    record.m_rect = {1, 2, 3, 4};
    record.m_font = BoldArial();
    record.m_names = {"January", "", "Febr\xFC" "ar"};
    record.m_fields = {{"Name", "Tarnwick"}, {"empty", ""}};
    Bytes bytes = Store([&](CPSArchive& ar) { ar.WriteObject(&record); });

    Loader in(bytes);
    std::unique_ptr<CTestRecord> copy(dynamic_cast<CTestRecord*>(in.ar.ReadObject()));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(in.ar.HasError());
    EXPECT_EQ(copy->m_flag, record.m_flag);
    EXPECT_EQ(copy->m_number, record.m_number);
    EXPECT_EQ(copy->m_ratio, record.m_ratio);
    EXPECT_EQ(copy->m_text, record.m_text);
    EXPECT_EQ(copy->m_time, record.m_time);
    EXPECT_EQ(copy->m_point, record.m_point);
    EXPECT_EQ(copy->m_size, record.m_size);
    EXPECT_EQ(copy->m_rect, record.m_rect);
    EXPECT_EQ(copy->m_font, record.m_font);
    EXPECT_EQ(copy->m_names, record.m_names);
    EXPECT_EQ(copy->m_fields, record.m_fields);
    // m_owned and m_shared were left empty on the original, so the copy must have them empty too.
    EXPECT_EQ(copy->m_owned, nullptr);
    EXPECT_TRUE(copy->m_shared.empty());
}

TEST(ArchiveBuffer, FlushesAFullBufferOnlyBeforeTheNextByte) {
    // The sizes sit just below, at and just above 8192, and at three times 8192. The following
    // bool forces out any full buffer, and every Write before the last must be exactly 8192 bytes.
    for (int size : {8191, 8192, 8193, 3 * 8192}) {
        RecordingStream stream;
        {
            CPSArchive ar(stream);
            std::string block(static_cast<size_t>(size), 'x');
            ar.Write(block.data(), size);
            ar << true;
            EXPECT_TRUE(ar.Flush());
        }
        EXPECT_EQ(stream.m_bytes.size(), static_cast<size_t>(size) + 1);
        for (size_t i = 0; i + 1 < stream.m_writes.size(); ++i) EXPECT_EQ(stream.m_writes[i], 8192) << size;
    }
    RecordingStream exact;
    {
        CPSArchive ar(exact);
        // 2048 four-byte ints fill 8192 bytes exactly. The full buffer waits for a next byte that
        // never comes, so Flush sends it as the only write.
        for (int i = 0; i < 2048; ++i) ar << i;
        ar.Flush();
    }
    EXPECT_EQ(exact.m_writes, std::vector<int>{8192});
}

TEST(ArchiveBuffer, ValuesAcrossBufferEdgesReadBack) {
    // 8190 filler bytes leave two bytes in the first buffer, so the next string's four-byte length
    // is split across the edge. The 20003-byte string spans several buffers.
    const std::string filler(8190, 'f');
    const CString big(std::string(20000, 'b') + "end");
    Bytes bytes = Store([&](CPSArchive& ar) {
        ar.Write(filler.data(), static_cast<int>(filler.size()));
        ar << CString("across the edge") << 77 << big << 1.25f;
    });
    Loader in(bytes);
    std::string readFiller(filler.size(), '\0');
    CString across, readBig;
    int32_t number = 0;
    float ratio = 0;
    EXPECT_TRUE(in.ar.Read(readFiller.data(), static_cast<int>(readFiller.size())));
    in.ar >> across >> number >> readBig >> ratio;
    EXPECT_FALSE(in.ar.HasError());
    EXPECT_EQ(readFiller, filler);
    EXPECT_EQ(across, "across the edge");
    EXPECT_EQ(number, 77);
    EXPECT_EQ(readBig, big);
    EXPECT_EQ(ratio, 1.25f);
}

TEST(ArchiveBuffer, AFailedWriteStopsStoringAndIsReported) {
    RecordingStream full(10000);
    {
        CPSArchive ar(full);
        std::string block(20000, 'x');
        // The first 8192 bytes are taken whole and the second buffer only in part, which sets
        // WriteFailed at once.
        ar.Write(block.data(), 20000);
        EXPECT_EQ(ar.GetError(), PSError::WriteFailed);
        EXPECT_FALSE(ar.Flush());
        // Writes after the failure must not reach the stream, neither here nor when the destructor
        // runs.
        ar << 1 << CString("more");
    }
    // The first buffer went through, the second was refused, and nothing was written again.
    EXPECT_EQ(full.m_writes, (std::vector<int>{8192, 8192}));
    EXPECT_EQ(full.m_bytes.size(), 10000u);
}

TEST(ArchiveBuffer, AFullDiskIsReportedByFlush) {
    // /dev/full refuses every write, so the buffered string only fails when Flush pushes it out.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    CPSStreamFile stream;
    ASSERT_TRUE(stream.Open("/dev/full", false));
    CPSArchive ar(stream);
    ar << CString("lost");
    EXPECT_FALSE(ar.Flush());
    EXPECT_EQ(ar.GetError(), PSError::WriteFailed);
}

TEST(ArchiveBuffer, DestructorFlushesOnlyWhenStoring) {
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive out(stream);
        out << CString("kept") << 5;  // no Flush: the destructor pushes it
    }
    // 12 bytes: the four-byte length and "kept", then the four-byte int.
    EXPECT_EQ(stream.GetBuffer().size(), 12u);
    stream.Close();
    stream.Open(true);
    {
        CPSArchive in(stream);
        CString text;
        in >> text;
        EXPECT_EQ(text, "kept");
    }
    // A loading archive over a memory stream must not append what it buffered.
    EXPECT_EQ(stream.GetBuffer().size(), 12u);
}

TEST(ArchiveBuffer, ADirectionMismatchIsAnError) {
    CPSStreamMemory stream;
    stream.Open(false);
    CPSArchive out(stream);
    int32_t value = 9;
    // Reading from a storing archive zeroes the target and sets WrongDirection.
    out >> value;
    EXPECT_EQ(value, 0);
    EXPECT_EQ(out.GetError(), PSError::WrongDirection);

    Loader in("01000000");
    // Writing to a loading archive is refused, and the stream still holds only its four input
    // bytes.
    in.ar << 5;
    EXPECT_EQ(in.ar.GetError(), PSError::WrongDirection);
    EXPECT_EQ(in.stream.GetBuffer().size(), 4u);
}
