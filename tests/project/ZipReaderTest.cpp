/*
 * Exercises CZipReader on archives that WriteZip writes into a per-test TempFolder. The reader can
 * open from a path or from a byte vector, list entry names by index and extract everything below a
 * target folder. The tests expect some entries to be skipped and named by GetSkippedEntries: names
 * that climb out of the target, absolute names, names with a drive prefix, link entries, paths
 * through an existing link, and entries over the size limits. They also expect a failed Open to
 * keep the archive already open, and Close to leave nothing to list or extract.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "project/CZipReader.h"
#include "tests/app/ZipWriter.h"
#include "tests/support/TempFolder.h"

namespace {

class ZipReaderTest : public testing::Test {
protected:
    // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion cannot sit in a function that
    // returns a value; a failed write is recorded and the path is still returned.
    CString Archive(const std::vector<ZipEntry>& entries) {
        const std::string path = m_folder / "archive.zip";
        EXPECT_TRUE(WriteZip(path, entries));
        return path.c_str();
    }
    // Only a path below the temp folder; nothing here creates it, so the extraction tests see the
    // folders that ExtractAll makes.
    CString Target() const { return (m_folder / "target").c_str(); }

    // Every file a test touches lies below this folder, and its ListEntries output is compared
    // whole, archive.zip included.
    TempFolder m_folder;
};

}  // namespace

// Of the ten entries, the expected listing holds the docs tree and tool, and the five unsafe names
// are reported as skipped.
TEST_F(ZipReaderTest, ExtractsSafeEntriesOnlyBelowTheTarget) {
    CZipReader zip;
    ASSERT_TRUE(zip.Open(Archive({{"docs/", ""},
                                  {"docs/a.txt", "A"},
                                  {"docs/sub/b.txt", "B"},
                                  {".hidden", "H"},
                                  {"a/../../evil.txt", "E"},
                                  {"/abs.txt", "E"},
                                  {"c:evil.txt", "E"},
                                  {"dir\\..\\..\\evil.txt", "E"},
                                  {"link", "/etc/passwd", 0120777},
                                  {"tool", "#!/bin/sh\n", 0100755}})));
    // The count includes the directory entry "docs/", so ten entries give 10.
    ASSERT_EQ(zip.GetEntryCount(), 10);
    // Index 3 is the fourth entry in the list, so indexes start at 0; index 10 is one past the
    // last and gives an empty name rather than failing.
    EXPECT_EQ(zip.GetEntryName(3), ".hidden");
    EXPECT_EQ(zip.GetEntryName(10), "");
    // Five entries were skipped, so ExtractAll reports false while still writing the entries it
    // accepted.
    EXPECT_FALSE(zip.ExtractAll(Target())) << "not every entry arrived";
    EXPECT_EQ(m_folder.ListEntries(),
              "archive.zip\ntarget\ntarget/docs\ntarget/docs/a.txt\ntarget/docs/sub\ntarget/docs/sub/b.txt\ntarget/tool\n");
    EXPECT_EQ(ReadWholeFile(m_folder / "target/docs/sub/b.txt"), "B");
    // Skipped names keep archive order and the spelling they have in the archive, backslashes
    // included; the "link" entry carries the Unix file-type bits of a symbolic link in its mode
    // and is refused rather than created.
    EXPECT_EQ(zip.GetSkippedEntries(),
              (std::vector<CString>{"a/../../evil.txt", "/abs.txt", "c:evil.txt", "dir\\..\\..\\evil.txt", "link"}));
    struct stat info {};
    ASSERT_EQ(stat((m_folder / "target/tool").c_str(), &info), 0);
    // Only the permission bits are compared: the mode 0100755 given to tool in the archive comes
    // back as 0755 on disk.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

// Before extraction, target/a.txt is read-only, target/dir is a link to a folder outside the
// target, and target/c.txt is a link to a file outside it.
TEST_F(ZipReaderTest, OverwritesReadOnlyFilesButNotThroughLinks) {
    const std::string readOnly = m_folder.Write("target/a.txt", "old");
    chmod(readOnly.c_str(), 0444);
    const std::string outside = m_folder.Write("outside/b.txt", "keep");
    // The link is target/dir and it points at outside, so "dir/b.txt" from the archive would land
    // in outside/b.txt if followed.
    std::filesystem::create_directory_symlink(m_folder / "outside", m_folder / "target/dir");
    std::filesystem::create_symlink(outside, m_folder / "target/c.txt");
    CZipReader zip;
    ASSERT_TRUE(zip.Open(Archive({{"a.txt", "new"}, {"dir/b.txt", "evil"}, {"c.txt", "C"}})));
    // The result is not checked; one entry is skipped, and the files on disk are what this test is
    // about.
    zip.ExtractAll(Target());
    EXPECT_EQ(ReadWholeFile(readOnly), "new");
    EXPECT_EQ(ReadWholeFile(outside), "keep");
    // Only the entry that passes through a linked folder is skipped; c.txt, whose last path part
    // is itself a link, is written.
    EXPECT_EQ(zip.GetSkippedEntries(), (std::vector<CString>{"dir/b.txt"}));
    EXPECT_FALSE(std::filesystem::is_symlink(m_folder / "target/c.txt")) << "the link itself is replaced";
    EXPECT_EQ(ReadWholeFile(m_folder / "target/c.txt"), "C");
}

// The first limit refuses big.txt on its own 5000 bytes, above 4096. The second limit refuses
// b.txt though it is as small as a.txt, so it counts what earlier entries wrote: a.txt's 3 bytes
// plus b.txt's 3 make 6, above 5.
TEST_F(ZipReaderTest, SizeLimitsSkipLargeEntries) {
    CZipReader zip;
    ASSERT_TRUE(zip.Open(Archive({{"big.txt", std::string(5000, 'x')}, {"a.txt", "123"}, {"b.txt", "456"}})));
    zip.SetSizeLimits(4096, 5);
    zip.ExtractAll(Target());
    EXPECT_EQ(zip.GetSkippedEntries(), (std::vector<CString>{"big.txt", "b.txt"}));
    EXPECT_EQ(m_folder.ListEntries(), "archive.zip\ntarget\ntarget/a.txt\n");
}

TEST_F(ZipReaderTest, OpenAndClose) {
    CZipReader zip;
    // A file that starts with the archive signature letters but holds no archive is refused.
    EXPECT_FALSE(zip.Open(m_folder.Write("not.zip", "PK but no archive").c_str()));
    EXPECT_FALSE(zip.Open((m_folder / "missing.zip").c_str()));
    // Neither failed open leaves an archive behind, so the count stays 0.
    EXPECT_EQ(zip.GetEntryCount(), 0);
    ASSERT_TRUE(zip.Open(Archive({{"x.txt", "x"}})));
    EXPECT_FALSE(zip.Open((m_folder / "missing.zip").c_str()));
    EXPECT_EQ(zip.GetEntryName(0), "x.txt") << "a failed open keeps the open archive";
    zip.Close();
    EXPECT_EQ(zip.GetEntryCount(), 0);
    EXPECT_EQ(zip.GetEntryName(0), "");
    // With no archive open, ExtractAll fails before creating the target folder, as the next line
    // checks.
    EXPECT_FALSE(zip.ExtractAll(Target()));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "target"));
}

TEST_F(ZipReaderTest, AnArchiveInMemory) {
    const std::string bytes = ReadWholeFile(Archive({{"a/x.txt", "x"}, {"y.txt", "yy"}}).c_str());
    CZipReader zip;
    // The first 20 bytes of a valid archive are not enough to open it from memory.
    EXPECT_FALSE(zip.OpenMemory(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 20)));
    ASSERT_TRUE(zip.OpenMemory(std::vector<unsigned char>(bytes.begin(), bytes.end())));
    ASSERT_EQ(zip.GetEntryCount(), 2);
    // Both entries are accepted, so ExtractAll reports true, and the folder "a" is made for
    // a/x.txt.
    EXPECT_TRUE(zip.ExtractAll(Target()));
    EXPECT_EQ(ReadWholeFile(m_folder / "target/a/x.txt"), "x");
    EXPECT_EQ(ReadWholeFile(m_folder / "target/y.txt"), "yy");
}

TEST_F(ZipReaderTest, CreateFolderTree) {
    // An empty path is refused.
    EXPECT_FALSE(CZipReader::CreateFolderTree(""));
    // With a trailing slash, every missing level (x, y and z) is made in one call.
    EXPECT_TRUE(CZipReader::CreateFolderTree((m_folder / "x/y/z/").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "x/y/z"));
    EXPECT_FALSE(CZipReader::CreateFolderTree((m_folder / "x/y").c_str())) << "an existing folder reports false";
}
