/*
 * Checks how a CCDBProject is written to and read from its project file. It covers the exact bytes
 * of a new file, save-load-save giving identical bytes, conversion of older format versions and
 * refusal of newer ones. It also checks that broken input or failed writes leave both the project
 * in memory and the file on disk as they were. Every test uses the ProjectFileTest fixture, which
 * pins the clock, GUID source and time zone so saved bytes repeat, and gives the process its own
 * empty folder. Tests count entries in that folder to see that a save leaves no extra file behind.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "platform/Clock.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"
#include "tests/projectdb/OldProjectFile.h"
#include "tests/projectdb/TimeZone.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; if the file cannot be opened the stream fails and the result
// is an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes in binary mode, replacing any existing file; the unnamed stream is flushed and
// closed at the end of the statement.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies byte for byte, so file contents read as text can be compared in hex with expected
// records.
Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Fixed clock, GUIDs and time zone, and an empty folder of its own.
class ProjectFileTest : public ::testing::Test {
protected:
    // Class registration comes first so loading can create objects by their stored class names.
    // The fixed clock and the fixed 16-byte GUID make ids and times in saved files identical
    // across runs. The folder name carries the process id so parallel test processes never share
    // it, and remove_all clears anything an earlier run left.
    void SetUp() override {
        RegisterScriptClasses();
        RegisterProjectDbClasses();
        platform_clock::SetClockForTesting([] { return int64_t{1141642800}; });
        platform_clock::SetGuidSourceForTesting([] { return GuidBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}; });
        m_dir = fs::temp_directory_path() / ("twk-file-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The trailing '/' lets PathOf append a file name directly, and projects given this folder
        // store exactly this string.
        m_folder = (m_dir.string() + "/").c_str();
    }
    // Clearing both hooks returns later tests to the real clock and GUIDs. Owner permissions are
    // restored before removal because a test may have left the folder read-only, and remove_all
    // would then fail.
    void TearDown() override {
        platform_clock::SetClockForTesting(nullptr);
        platform_clock::SetGuidSourceForTesting(nullptr);
        fs::permissions(m_dir, fs::perms::owner_all);
        fs::remove_all(m_dir);
    }
    CString PathOf(const char* name) const { return m_folder + name; }
    // Counts only direct entries of the folder; subfolders and symlinks count as one entry each,
    // their contents not at all.
    int FilesInFolder() const { return static_cast<int>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator())); }

    // Held for the fixture's lifetime so stored times do not depend on the host's zone.
    CScopedTimeZone m_zone{"UTC"};
    fs::path m_dir;
    CString m_folder;
};

// A new project with an empty folder string saves to exactly 854 bytes.
TEST_F(ProjectFileTest, NewProjectFileLayout) {
    CCDBProject project("");
    ASSERT_TRUE(project.Save(PathOf("new.twk")));
    const Bytes bytes = AsBytes(ReadFile(m_dir / "new.twk"));
    ASSERT_EQ(bytes.size(), 854u);
    const std::string hex = ToHex(bytes);
    // The file opens with the three version numbers, then strings including the id made from the
    // fixed GUID.
    const std::string head = "D6070000 00000000 01000000 " + Str("Tarnwick") + Str(project.m_id.c_str()) + Str("") + Str("") + Str("") + I32(0);
    EXPECT_EQ(hex.substr(0, ToHex(head).size()), ToHex(head));
    // Eight empty lists, fields, keywords, generated styles, last number, doctype, custom doctype.
    std::string tail;
    // The last 56 bytes, from offset 798, are twelve zero 4-byte values (48), a 1 (4), and 4 bytes
    // for the empty custom doctype string.
    for (int i = 0; i < 12; ++i) tail += I32(0);
    tail += I32(1) + Str("");
    EXPECT_EQ(ToHex(Bytes(bytes.begin() + 798, bytes.end())), ToHex(tail));
    EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left behind

    // Reading gives an empty page extension its name; from then on the file stays the same.
    CCDBProject loaded("");
    // The first load fills in the page extension, so new.twk and second.twk may differ; only
    // second and third must match.
    ASSERT_TRUE(loaded.Load(PathOf("new.twk")));
    ASSERT_TRUE(loaded.Save(PathOf("second.twk")));
    ASSERT_TRUE(loaded.Load(PathOf("second.twk")));
    ASSERT_TRUE(loaded.Save(PathOf("third.twk")));
    EXPECT_EQ(ToHex(AsBytes(ReadFile(m_dir / "third.twk"))), ToHex(AsBytes(ReadFile(m_dir / "second.twk"))));

    // With a folder the file grows by the folder's length.
    CCDBProject inFolder(m_folder);
    ASSERT_TRUE(inFolder.Save(PathOf("folder.twk")));
    // The folder is stored as one string in the file, so its length adds directly to the 854 bytes
    // of the empty-folder case.
    EXPECT_EQ(fs::file_size(m_dir / "folder.twk"), 854u + m_folder.GetLength());
}

TEST_F(ProjectFileTest, SaveLoadSaveIsByteIdentical) {
    CCDBProject project(m_folder);
    project.m_name = "Shop";
    project.m_keywords = {"shoes", "boots"};
    project.SetMapValue("{Phone}", "123");
    project.m_doctype = 0;
    project.m_customDoctype = "<!DOCTYPE html>";
    project.m_settings.SetValue("Key", "Value");
    // Set directly on the field; the search below checks it never reaches the file.
    project.m_settings.m_ftpPassword = "secret";
    auto* doc = new CCDBDoc("Welcome");
    doc->m_html = "<p>Hello</p>";
    doc->SetFilename("index.htm");
    project.m_root.AddChild(doc)->AddChild(new CCDBDoc("Child"));
    // Settings and layout as reading leaves them, so that the first file is already stable.
    project.m_settings.SetPageExtension(CCDBProjectSettings::kExtensionCustom, "htm");
    project.m_layouts.emplace_back(new CCDBPageTemplate("Main"));
    project.m_layouts.back()->m_filename = "main.htm";
    project.m_layouts.back()->AddComponent(new CCDBComp());
    auto* folder = new CCDBResFolder("Pictures", "pics");
    folder->AddChild(new CCDBResImage("Logo", 1, "logo.png", 5));
    project.m_resFolders.emplace_back(folder);
    project.m_extUrls.emplace_back(new CCDBExtUrl("Friend", "http://example.org/"));
    project.m_siteColors.emplace_back(new CCDBSiteColor("Back", "", 1, {1, 2, 3, 255}));
    project.m_greStyles.emplace_back(new CCDBGREStyle("Buttons"));
    // After loading, this style shows up as GetGreImage(0) named "1" with m_lastGreNumber 1.
    project.AddGREStyle(CCDBGREStyle());
    // Objects in m_objects and m_reserved7 are written generically; GetObjectCount checks the one
    // here survives.
    project.m_objects.emplace_back(new CCDBExtUrl("kept generically"));
    project.m_reserved7.emplace_back(new CCDBLang(7));
    project.m_styleLib.AddStyle(new CCDBStyle("h1"));

    ASSERT_TRUE(project.Save(PathOf("shop.twk")));
    const std::string first = ReadFile(m_dir / "shop.twk");
    EXPECT_EQ(first.find("secret"), std::string::npos);

    CCDBProject loaded(m_folder);
    ASSERT_TRUE(loaded.Load(PathOf("shop.twk")));
    // Loading splits the path into the folder and the bare file name.
    EXPECT_EQ(loaded.GetFileName(), "shop.twk");
    EXPECT_EQ(loaded.GetFolder(), m_folder);
    EXPECT_EQ(loaded.m_id, project.m_id);
    EXPECT_EQ(loaded.m_root.GetChild(0)->GetChildCount(), 1);
    // A component added without a name comes back named "Comp1_".
    EXPECT_EQ(loaded.m_layouts.at(0)->GetComponent(0)->m_name, "Comp1_");
    // Resource ids survive the round trip: an id taken from the original tree finds the loaded
    // resource.
    EXPECT_EQ(loaded.FindResource(folder->GetChild(0)->GetId())->GetFilename(), "logo.png");
    EXPECT_EQ(loaded.GetGreImage(0)->m_name, "1");
    EXPECT_EQ(loaded.m_lastGreNumber, 1);
    EXPECT_EQ(loaded.m_keywords.size(), 2u);
    EXPECT_EQ(loaded.GetDoctype(), "<!DOCTYPE html>");
    EXPECT_EQ(loaded.m_settings.GetValue("Key"), "Value");
    EXPECT_EQ(loaded.GetObjectCount(), 1);
    ASSERT_TRUE(loaded.Save(PathOf("again.twk")));
    EXPECT_EQ(ReadFile(m_dir / "again.twk"), first);

    int32_t major = 0, minor = 0;
    // Reads only the header's major and minor numbers; a file that cannot be opened gives false.
    ASSERT_TRUE(ReadProjectFileVersion(PathOf("again.twk"), major, minor));
    EXPECT_EQ(major, 2006);
    EXPECT_EQ(minor, 0);
    EXPECT_FALSE(ReadProjectFileVersion(PathOf("missing.twk"), major, minor));
}

TEST_F(ProjectFileTest, OlderFilesAreConverted) {
    struct Case {
        int32_t major, minor;
        int colors;
        int expectedColors;
        int32_t indexing, connections;
        const char* title;
        bool oldRootColors;
        size_t keywords;
        int32_t styleKind;
    };
    // Per version: site colors stored and expected, indexing hint and connection count after
    // loading, title format, whether the root keeps its old colors, keyword count, and the
    // expected style kind (-1 skips that check).
    const Case cases[] = {
        {1, 1, 2, 28, 2, 1, "Shop - {Document Title}", true, 0, -1},
        {1, 2, 30, 30, 2, 1, "Shop - {Document Title}", true, 0, CCDBStyle::kClass},
        {2004, 0, 2, 2, 1, 3, "Shop - {Document Title}", false, 1, -1},
        {2005, 0, 2, 2, 1, 3, "Shop - ", false, 1, -1},
    };
    // Name and short name each standard site color must have, in index order.
    const char* names[28][2] = {
        {"Page Background", "Page Back"}, {"Page Background 2", "Page Back 2"}, {"Document Background", "Doc Back"},
        {"Document Heading", "Doc Heading"}, {"Document Text", "Doc Text"}, {"Document Info", "Doc Info"},
        {"Header Background", "Header Back"}, {"Header Text", "Header Text"}, {"Footer Background", "Footer Back"},
        {"Footer Text", "Footer Text"}, {"Info Background", "Info Back"}, {"Info Text", "Info Text"},
        {"Separator", "Separator"}, {"Link", "Link"}, {"Menu Background", "Menu Back"}, {"Menu Button", "Menu Btn"},
        {"Menu Text", "Menu Text"}, {"Menu Selected Button", "Menu Sel Btn"}, {"Menu Selected Text", "Menu Sel Text"},
        {"Menu 2 Background", "Menu 2 Back"}, {"Menu 2 Button", "Menu 2 Btn"}, {"Menu 2 Text", "Menu 2 Text"},
        {"Menu 2 Selected Button", "Menu 2 Sel Btn"}, {"Menu 2 Selected Text", "Menu 2 Sel Text"},
        {"Custom 1", "Custom 1"}, {"Custom 2", "Custom 2"}, {"Custom 3", "Custom 3"}, {"Custom 4", "Custom 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        // OldFile gives the hex of a file of the given version holding `colors` site colors.
        WriteFile(m_dir / "old.twk", FromHex(OldFile(c.major, c.minor, c.colors)));
        CCDBProject project(m_folder);
        ASSERT_TRUE(project.Load(PathOf("old.twk")));
        EXPECT_EQ(project.GetName(), "Old");
        EXPECT_EQ(project.m_settings.m_indexingHint, c.indexing);
        EXPECT_EQ(project.m_settings.m_uploadConnections, c.connections);
        EXPECT_EQ(project.m_settings.m_pageTitleFormat, c.title);
        EXPECT_EQ(project.m_settings.GetFtpPassword(), "secret");  // kept in memory for the keyring
        const CIColorRGBA rootColor = c.oldRootColors ? CIColorRGBA{153, 51, 51, 255} : CIColorRGBA{0, 0, 0, 255};
        EXPECT_EQ(project.m_root.GetPrimaryColor().GetRGBA(), rootColor);
        EXPECT_EQ(project.m_keywords.size(), c.keywords);
        EXPECT_EQ(project.GetMapValue("{F}"), "field");
        // Files with keywords (2004 and later) come with doctype 0 and last number 5; earlier
        // files come with 1 and 0.
        EXPECT_EQ(project.m_doctype, c.keywords ? 0 : 1);
        EXPECT_EQ(project.m_lastGreNumber, c.keywords ? 5 : 0);
        if (c.styleKind >= 0) {
            EXPECT_EQ(project.m_styleLib.GetAt(0)->m_kind, c.styleKind);
        }

        // Version 1.1 with 2 stored colors grows to all 28; 1.2 with 30 keeps 30; 2004 and 2005
        // keep exactly the 2 stored.
        ASSERT_EQ(project.GetSiteColorCount(), c.expectedColors);
        const CCDBSiteColor* kept = project.GetSiteColor(1);
        EXPECT_EQ(kept->m_id, "{C1}");
        EXPECT_EQ(kept->GetRGBA(), (CIColorRGBA{10, 20, 30, 255}));
        if (c.expectedColors >= 28) {
            for (int i = 0; i < 28; ++i) {
                EXPECT_EQ(project.GetSiteColor(i)->m_name, names[i][0]) << i;
                EXPECT_EQ(project.GetSiteColor(i)->m_shortName, names[i][1]) << i;
            }
            // With fewer than 28 stored, index 27 is added as opaque black, number 1, with a
            // 38-character generated id; with 30 stored, index 29 is the file's own "Mine".
            if (c.colors < 28) {
                const CCDBSiteColor* added = project.GetSiteColor(27);
                EXPECT_EQ(added->m_number, 1);
                EXPECT_EQ(added->GetRGBA(), (CIColorRGBA{0, 0, 0, 255}));
                EXPECT_EQ(added->m_id.GetLength(), 38);
            } else {
                EXPECT_EQ(project.GetSiteColor(29)->m_name, "Mine");
            }
        } else {
            // Files from 2004 on keep their colors unrenamed, so index 0 keeps its stored name.
            EXPECT_EQ(project.GetSiteColor(0)->m_name, "Mine");
        }

        // Written back as a current file that reads back the same.
        ASSERT_TRUE(project.Save(PathOf("converted.twk")));
        const std::string converted = ReadFile(m_dir / "converted.twk");
        // The first 12 bytes are the current version header, the same as a newly saved file.
        EXPECT_EQ(converted.substr(0, 12), std::string("\xD6\x07\0\0\0\0\0\0\x01\0\0\0", 12));
        EXPECT_EQ(converted.find("secret"), std::string::npos);
        CCDBProject again(m_folder);
        ASSERT_TRUE(again.Load(PathOf("converted.twk")));
        ASSERT_TRUE(again.Save(PathOf("converted2.twk")));
        // Reloading and saving the converted file gives the same bytes, so conversion is finished
        // by the first load.
        EXPECT_EQ(ReadFile(m_dir / "converted2.twk"), converted);
    }
}

TEST_F(ProjectFileTest, NewerFilesAreRefusedByMajorAndMinorOnly) {
    CCDBProject source(m_folder);
    source.m_name = "Current";
    ASSERT_TRUE(source.Save(PathOf("p.twk")));
    Bytes bytes = AsBytes(ReadFile(m_dir / "p.twk"));
    struct Case {
        int32_t major, minor, build;
        bool reads;
    };
    // A newer minor or major number is refused, while the third number is ignored: 2006.0.99 still
    // reads.
    for (const Case& c : {Case{2006, 1, 1, false}, Case{2007, 0, 0, false}, Case{2006, 0, 99, true}}) {
        const std::string triple = I32(c.major) + I32(c.minor) + I32(c.build);
        Bytes changed = bytes;
        const Bytes head = FromHex(triple);
        // Overwrites only the first 12 bytes, the three version numbers, in a copy of the good
        // file.
        std::copy(head.begin(), head.end(), changed.begin());
        WriteFile(m_dir / "v.twk", changed);
        // Starts with another folder and one site color. Whether read or refused, the project ends
        // with the file's folder and name and no site colors. A refused file also leaves an empty
        // name, unlike the broken files of the next test, which keep the open project.
        CCDBProject project("/elsewhere");
        project.m_siteColors.emplace_back(new CCDBSiteColor());
        EXPECT_EQ(project.Load(PathOf("v.twk")), c.reads) << triple;
        EXPECT_EQ(project.GetSiteColorCount(), 0);
        EXPECT_EQ(project.GetFolder(), m_folder);
        EXPECT_EQ(project.GetFileName(), "v.twk");
        EXPECT_EQ(project.GetName(), c.reads ? "Current" : "");
    }
    // A 2005 file with any minor number is older than this program.
    WriteFile(m_dir / "old.twk", FromHex(OldFile(2005, 0, 2, 7)));
    CCDBProject project(m_folder);
    EXPECT_TRUE(project.Load(PathOf("old.twk")));
    EXPECT_FALSE(project.Load(PathOf("missing.twk")));
}

TEST_F(ProjectFileTest, BrokenFilesLeaveTheOpenProjectAlone) {
    CCDBProject source(m_folder);
    for (int i = 0; i < 3; ++i) {
        auto* doc = new CCDBDoc("Doc");
        doc->m_html = "<p>body</p>";
        source.m_root.AddChild(doc);
    }
    source.m_layouts.emplace_back(new CCDBPageTemplate("Main"));
    source.m_siteColors.emplace_back(new CCDBSiteColor("Back", "", 1, {1, 2, 3, 255}));
    ASSERT_TRUE(source.Save(PathOf("good.twk")));
    const Bytes good = AsBytes(ReadFile(m_dir / "good.twk"));

    CCDBProject open(m_folder);
    open.m_name = "Open";
    open.SetMapValue("{Mine}", "x");
    open.m_siteColors.emplace_back(new CCDBSiteColor("Kept", "", 1, {9, 9, 9, 255}));
    // Each broken file must fail to load and leave the name, the named value, the single site
    // color and the empty root as they were.
    auto check = [&](const Bytes& bytes, const std::string& what) {
        WriteFile(m_dir / "bad.twk", bytes);
        EXPECT_FALSE(open.Load(PathOf("bad.twk"))) << what;
        EXPECT_EQ(open.GetName(), "Open") << what;
        EXPECT_EQ(open.GetMapValue("{Mine}"), "x") << what;
        ASSERT_EQ(open.GetSiteColorCount(), 1) << what;
        EXPECT_EQ(open.GetSiteColor(0)->m_name, "Kept") << what;
        EXPECT_EQ(open.m_root.GetChildCount(), 0) << what;
    };
    // Truncates at every 37th byte starting at 0, so an empty file is tried too.
    for (size_t cut = 0; cut < good.size(); cut += 37) check(Bytes(good.begin(), good.begin() + static_cast<long>(cut)), "cut " + std::to_string(cut));
    // A class-name string that names no class, and a count far past the end.
    Bytes unknown = good;
    const std::string doc = "CCDBDoc";
    auto at = std::search(unknown.begin(), unknown.end(), doc.begin(), doc.end());
    ASSERT_NE(at, unknown.end());
    *at = 'X';
    check(unknown, "unknown class");
    Bytes huge = good;
    // The folder string comes before this count in the file, so the offset grows with its length;
    // setting the count's last of four bytes to 0x7F makes it far exceed the file.
    huge[78 + static_cast<size_t>(m_folder.GetLength()) + 3] = 0x7F;  // the style library's count
    check(huge, "count");

    // A good file replaces everything, stale fields and named values included.
    open.m_settings.SetValue("Stale", "yes");
    // A good file replaces everything: the stale value set just above is gone too.
    ASSERT_TRUE(open.Load(PathOf("good.twk")));
    EXPECT_EQ(open.GetMapValue("{Mine}"), "");
    EXPECT_EQ(open.m_settings.GetValue("Stale"), "");
    EXPECT_EQ(open.GetSiteColor(0)->m_name, "Back");
    EXPECT_EQ(open.m_root.GetChildCount(), 3);
}

// A stream that takes `limit` bytes and then fails.
class FailingStream : public CPSStreamMemory {
public:
    // Accepts `limit` bytes in total over all writes; once they are used up, each Write passes
    // zero bytes to the base stream and so returns less than asked.
    explicit FailingStream(int limit) : m_limit(limit) { Open(false); }
    int Write(const void* data, int count) override {
        const int taken = std::min(count, m_limit);
        m_limit -= taken;
        return CPSStreamMemory::Write(data, taken);
    }

private:
    // Bytes still accepted; reaches zero and stays there.
    int m_limit;
};

TEST_F(ProjectFileTest, FailedSavesKeepThePreviousFile) {
    CCDBProject project(m_folder);
    ASSERT_TRUE(project.Save(PathOf("p.twk")));
    const std::string before = ReadFile(m_dir / "p.twk");
    // Twenty documents of 1000 characters make the file over 20000 bytes, larger than either limit
    // below.
    for (int i = 0; i < 20; ++i) {
        auto* doc = new CCDBDoc("Doc");
        doc->m_html = CString(std::string(1000, 'x').c_str());
        project.m_root.AddChild(doc);
    }

    // The archive notices a stream that stops taking bytes.
    FailingStream stream(10000);
    {
        CPSArchive ar(stream);
        EXPECT_FALSE(project.Serialize(ar));
    }

    // A file system that runs out of room part way through.
    bool saved = true;
    {
        // Writes past 12000 bytes fail while this object lives; the error text must carry "File
        // too large", and the old file and folder stay as they were.
        CFileSizeLimit full(12000);
        saved = project.Save(PathOf("p.twk"));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(m_dir / "p.twk"), before);
    EXPECT_EQ(FilesInFolder(), 1);
    EXPECT_NE(project.GetLastSaveError().Find("File too large"), -1) << project.GetLastSaveError().c_str();

    // A folder that takes no new files.
    if (::geteuid() != 0) {
        // Read and execute only: no new entry can be created in the folder, so the save must fail
        // and the old file stays.
        fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(project.Save(PathOf("p.twk")));
        fs::permissions(m_dir, fs::perms::owner_all);
        EXPECT_EQ(ReadFile(m_dir / "p.twk"), before);
    }
    // Once the folder is writable again the save succeeds and the last error is cleared.
    EXPECT_TRUE(project.Save(PathOf("p.twk")));
    EXPECT_GT(ReadFile(m_dir / "p.twk").size(), 20000u);
    EXPECT_EQ(project.GetLastSaveError(), "");
}

TEST_F(ProjectFileTest, ASaveRefusesAFileTheUserMayNotWrite) {
    CCDBProject project(m_folder);
    ASSERT_TRUE(project.Save(PathOf("p.twk")));
    const std::string before = ReadFile(m_dir / "p.twk");
    project.m_root.AddChild(new CCDBDoc("Doc"));
    // The folder would allow the file to be replaced; the file itself says no.
    MakeWritableForAll(m_dir.string());
    fs::permissions(m_dir / "p.twk", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const CString path = PathOf("p.twk");
    EXPECT_TRUE(RunUnprivileged([&] {
        return !project.Save(path) && project.GetLastSaveError() == path + ": Permission denied";
    }));
    EXPECT_EQ(ReadFile(m_dir / "p.twk"), before);
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(ProjectFileTest, ASaveThroughALinkUpdatesTheLinkedFile) {
    fs::create_directories(m_dir / "real");
    CCDBProject project(m_folder);
    ASSERT_TRUE(project.Save(PathOf("real/p.twk")));
    // A relative link to an existing file and an absolute link to one that does not exist yet.
    fs::create_symlink("real/p.twk", m_dir / "linked.twk");
    fs::create_symlink(m_dir / "real/new.twk", m_dir / "dangling.twk");
    project.m_root.AddChild(new CCDBDoc("Doc"));
    ASSERT_TRUE(project.Save(PathOf("linked.twk")));
    ASSERT_TRUE(project.Save(PathOf("dangling.twk")));
    // Both saves write through the links: they stay links, real/p.twk gets the new document, and
    // real/new.twk is created with the same bytes.
    EXPECT_TRUE(fs::is_symlink(m_dir / "linked.twk"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.twk"));
    CCDBProject loaded(m_folder);
    ASSERT_TRUE(loaded.Load(PathOf("real/p.twk")));
    EXPECT_EQ(loaded.m_root.GetChildCount(), 1);
    EXPECT_EQ(ReadFile(m_dir / "real/new.twk"), ReadFile(m_dir / "real/p.twk"));
    // The folder holds only real, linked.twk and dangling.twk, and real holds its two files, so no
    // extra file was left.
    EXPECT_EQ(FilesInFolder(), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "real"), fs::directory_iterator()), 2);
}

TEST_F(ProjectFileTest, ASaveRemovesWhatKilledSavesOfTheSameFileLeft) {
    // Names that differ in suffix length, target name or entry type from what a save treats as its
    // own leftovers.
    for (const char* name : {"p.twk.tmp-Ab3xYz", "p.twk.tmp-000000", "p.twk.tmp-short", "q.twk.tmp-Ab3xYz", "p.twk.tmp-Ab3xYz7"})
        std::ofstream(m_dir / name) << "part";
    fs::create_directory(m_dir / "p.twk.tmp-folder");
    CCDBProject project(m_folder);
    ASSERT_TRUE(project.Save(PathOf("p.twk")));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_dir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Only leftovers of p.twk with exactly six characters after ".tmp-" that are regular files are
    // removed: "Ab3xYz" and "000000" go, while "short" (5), "Ab3xYz7" (7), the directory and the
    // q.twk one stay.
    EXPECT_EQ(left, (std::vector<std::string>{"p.twk", "p.twk.tmp-Ab3xYz7", "p.twk.tmp-folder", "p.twk.tmp-short",
                                              "q.twk.tmp-Ab3xYz"}));
}

}  // namespace
