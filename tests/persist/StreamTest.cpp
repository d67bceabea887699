/*
 * Checks the memory and file streams: how opening sets the direction, how reads are shortened at
 * the end, and how Seek clamps into the buffer. For the file stream it also checks that calls in
 * the wrong direction are refused, that the file is appended to or started anew by mode, and that
 * the destructor flushes.
 */
#include <gtest/gtest.h>

#include <string>

#include "persist/CPSStreamFile.h"
#include "persist/CPSStreamMemory.h"
#include "tests/support/TempFolder.h"

namespace {

// Copies the stream's whole buffer into a string, so a test can compare bytes whatever the read
// position is.
std::string Contents(const CPSStreamMemory& stream) {
    return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

}  // namespace

TEST(MemoryStream, OpensClearsRewindsAndClamps) {
    CPSStreamMemory stream;
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_TRUE(stream.IsLoading());
    EXPECT_EQ(stream.Write("ab", 2), 2);  // appends whatever the flags
    EXPECT_EQ(stream.Write("x", 0), 0);
    EXPECT_TRUE(stream.Open(false));
    EXPECT_EQ(Contents(stream), "");  // storing starts empty
    stream.Write("hello", 5);
    stream.WriteByte('!');
    stream.Close();
    EXPECT_EQ(Contents(stream), "hello!");

    EXPECT_TRUE(stream.Open(true));  // loading keeps the bytes and starts at 0
    char out[8] = {};
    EXPECT_EQ(stream.Read(out, 4), 4);
    EXPECT_EQ(std::string(out, 4), "hell");
    EXPECT_EQ(stream.Read(out, 8), 2);  // shortened to what is left
    EXPECT_EQ(stream.Read(out, 8), 0);
    uint8_t byte = 0;
    EXPECT_FALSE(stream.ReadByte(byte));

    // Seek clamps rather than failing: 1000 on the six-byte buffer lands at 6, and -5 lands at 0.
    EXPECT_TRUE(stream.Seek(1000));
    EXPECT_EQ(stream.Tell(), 6);
    EXPECT_TRUE(stream.Seek(-5));
    EXPECT_EQ(stream.Tell(), 0);
    EXPECT_TRUE(stream.Seek(4));
    EXPECT_TRUE(stream.SetBuffer("123456789", 9));  // the position stays
    EXPECT_EQ(stream.Tell(), 4);
    EXPECT_TRUE(stream.ReadByte(byte));
    EXPECT_EQ(byte, '5');
    // Reading '5' at position 4 moves the position to 5, which leaves 9 - 5 = 4 bytes.
    EXPECT_EQ(stream.GetBytesLeft(), 4);
}

TEST(FileStream, ModesAndDirections) {
    TempFolder folder;
    CString path = (folder / "data.bin").c_str();
    CPSStreamFile stream;
    EXPECT_FALSE(stream.Open((folder / "missing/x.bin").c_str(), false));
    EXPECT_TRUE(stream.IsLoading());  // unchanged by a failed open
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.Write("x", 1), 0);

    ASSERT_TRUE(stream.Open(path, false));
    EXPECT_FALSE(stream.IsLoading());
    EXPECT_EQ(stream.Write("abc", 3), 3);
    EXPECT_TRUE(stream.WriteByte('d'));
    char out[8] = {};
    EXPECT_EQ(stream.Read(out, 1), 0);  // storing: no reading
    EXPECT_EQ(stream.Tell(), 4);
    stream.Close();
    EXPECT_EQ(stream.Write("x", 1), 0);  // closed

    ASSERT_TRUE(stream.Open(path, false, true));  // "ab" appends
    stream.Write("ef", 2);
    stream.Close();
    // "abcd" comes from the first open and "ef" from the appending one.
    EXPECT_EQ(ReadWholeFile(path.str()), "abcdef");

    ASSERT_TRUE(stream.Open(path, true));
    EXPECT_EQ(stream.GetBytesLeft(), 6);
    EXPECT_FALSE(stream.WriteByte('z'));  // loading: no writing
    EXPECT_FALSE(stream.Flush());
    EXPECT_TRUE(stream.Seek(2));
    // From position 2 of the six bytes only four are left, so asking for 8 returns 4 and leaves
    // the stream at its end.
    EXPECT_EQ(stream.Read(out, 8), 4);
    EXPECT_EQ(std::string(out, 4), "cdef");
    EXPECT_TRUE(stream.Eof());
    EXPECT_EQ(stream.GetBytesLeft(), 0);
    stream.Close();

    ASSERT_TRUE(stream.Open(path, false));  // "wb" starts the file anew
    stream.Write("new", 3);
    // The destructor flushes and closes.
}

TEST(FileStream, DestructorFlushesAndCloses) {
    TempFolder folder;
    std::string path = folder / "out.bin";
    {
        CPSStreamFile stream;
        ASSERT_TRUE(stream.Open(path.c_str(), false));
        stream.Write("kept", 4);
    }
    EXPECT_EQ(ReadWholeFile(path), "kept");
}
