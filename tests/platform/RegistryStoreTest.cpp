/*
 * Exercises the settings store, which keeps registry-style keys and values in one text hive file
 * per root, under a folder chosen by environment variables. The fixture points that folder at a
 * fresh temporary one and saves the variables it touches, so each test starts with no hives. Tests
 * cover where hives live, reading and writing dwords and strings, and case-insensitive names. They
 * also cover the escaping of awkward bytes, size limits, deletion, atomic and concurrent writes,
 * damaged files kept aside and repaired, and file modes when the code runs without privileges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegistryStore.h"
#include "platform/SettingsHive.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

using namespace std::string_literals;

// Most tests use this key; in the C++ source each doubled backslash is one separator.
const CString kKey = "Software\\Corvane\\Tarnwick\\2006";

// Each test gets its own two hives under a fresh TARNWICK_SETTINGS_DIR.
class RegistryStoreTest : public testing::Test {
protected:
    // The variable is set in the constructor body, after both members have been built, so the
    // saved environment already holds the old values.
    RegistryStoreTest() { setenv("TARNWICK_SETTINGS_DIR", m_folder.Path().c_str(), 1); }

    std::string MachineFile() const { return m_folder / "machine/settings.txt"; }
    std::string UserFile() const { return m_folder / "user/settings.txt"; }

    // Takes the three variables the tests change; being declared first, it is built before
    // m_folder and destroyed after it.
    CSavedEnvironment m_environment{{"TARNWICK_SETTINGS_DIR", "XDG_CONFIG_HOME", "HOME"}};
    TempFolder m_folder;
};

// The hive file must stay printable ASCII, with the newline as its only control character, so
// every awkward byte must have been escaped on the way in.
bool IsPrintableAsciiText(const std::string& text) {
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch != '\n' && (byte < 0x20 || byte >= 0x7F)) return false;
    }
    return true;
}

}  // namespace

TEST_F(RegistryStoreTest, HivesLiveWhereTheEnvironmentSays) {
    EXPECT_EQ(RegGetHivePath(HKEY_LOCAL_MACHINE), MachineFile());
    EXPECT_EQ(RegGetHivePath(HKEY_CURRENT_USER), UserFile());

    // Without the override, the user hive follows XDG_CONFIG_HOME, then HOME/.config, and the
    // machine hive sits beside the running program, which is found through /proc/self/exe.
    unsetenv("TARNWICK_SETTINGS_DIR");
    setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(RegGetHivePath(HKEY_CURRENT_USER), "/xdg/config/tarnwick/settings.txt");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RegGetHivePath(HKEY_CURRENT_USER), "/home/someone/.config/tarnwick/settings.txt");
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(RegGetHivePath(HKEY_LOCAL_MACHINE), program.substr(0, program.rfind('/')) + "/settings.txt");
}

TEST_F(RegistryStoreTest, WritersCreateFoldersAndKeysAndReadersFindTheValues) {
    // Nothing is made until a write: the machine folder does not exist before RegSetDword creates
    // it together with the file.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "machine"));
    ASSERT_TRUE(RegSetDword(kKey, "RecentMax", 4, HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(RegSetString(kKey + "\\Sub\\Deeper", "Name", "text", HKEY_CURRENT_USER));
    EXPECT_TRUE(std::filesystem::exists(MachineFile()));
    EXPECT_TRUE(std::filesystem::exists(UserFile()));

    uint32_t number = 0;
    EXPECT_TRUE(RegQueryDword(kKey, "RecentMax", number, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(number, 4u);
    CString text;
    EXPECT_TRUE(RegQueryString(kKey + "\\Sub\\Deeper", "Name", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, "text");
    // Each hive holds only what was written to it.
    EXPECT_FALSE(RegValueExists(kKey, "RecentMax", HKEY_CURRENT_USER));
    EXPECT_FALSE(RegValueExists(kKey + "\\Sub\\Deeper", "Name", HKEY_LOCAL_MACHINE));
    // An empty load problem means the last read of the hive parsed cleanly.
    EXPECT_EQ(RegGetLoadProblem(HKEY_LOCAL_MACHINE), "");
}

TEST_F(RegistryStoreTest, AFailedReadLeavesTheOutputUntouched) {
    ASSERT_TRUE(RegSetString(kKey, "Present", "x", HKEY_CURRENT_USER));
    uint32_t number = 77;
    CString text = "default";
    // Both hives are checked. The machine hive has no file at all, the user hive has the key but
    // not the name, and a missing key fails the same way.
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        EXPECT_FALSE(RegQueryDword(kKey, "Missing", number, hive));
        EXPECT_FALSE(RegQueryString(kKey, "Missing", text, hive));
        EXPECT_FALSE(RegQueryDword("No\\Such\\Key", "Present", number, hive));
        EXPECT_FALSE(RegQueryString("No\\Such\\Key", "Present", text, hive));
        EXPECT_FALSE(RegValueExists(kKey, "Missing", hive));
    }
    EXPECT_EQ(number, 77u);
    EXPECT_EQ(text, "default");
}

TEST_F(RegistryStoreTest, NamesAndKeyPathsIgnoreCaseAndKeepTheirFirstSpelling) {
    // The second write differs only in letter case, including the byte above 0x7F, so it
    // overwrites the same value.
    ASSERT_TRUE(RegSetDword("Software\\Caf\xE9", "RecentMax", 1, HKEY_CURRENT_USER));
    ASSERT_TRUE(RegSetDword("SOFTWARE\\CAF\xC9", "RECENTMAX", 2, HKEY_CURRENT_USER));
    uint32_t number = 0;
    EXPECT_TRUE(RegQueryDword("software\\caf\xE9", "recentmax", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 2u);
    CSettingsHive hive;
    hive.Parse(ReadWholeFile(UserFile()));
    ASSERT_EQ(hive.Keys().size(), 1u);
    // The parsed file holds one key and one value, both spelled as in the first write, carrying
    // the second write's number.
    EXPECT_EQ(hive.Keys()[0].path, "Software\\Caf\xE9");
    ASSERT_EQ(hive.Keys()[0].values.size(), 1u);
    EXPECT_EQ(hive.Keys()[0].values[0].name, "RecentMax");
}

TEST_F(RegistryStoreTest, AwkwardNamesAndValuesRoundTripAndTheFileStillParses) {
    const std::vector<std::string> awkward = {
        "q\"uote", "e=qual", "br]acket", "[open", "new\nline", "high \x80\xE9\xFF", "back\\slash", "\\x41",
        "all \"=]\n\x01\x7F\xA0\\ of them",
    };
    for (const std::string& bytes : awkward) {
        // Each awkward string serves as part of a key path, as a value name and as a text, and a
        // "#" suffix makes a distinct dword name under the same key.
        const CString key = CString("Software\\" + bytes);
        ASSERT_TRUE(RegSetString(key, CString(bytes), CString(bytes), HKEY_CURRENT_USER)) << bytes;
        ASSERT_TRUE(RegSetDword(key, CString(bytes + "#"), 0x12345678, HKEY_CURRENT_USER)) << bytes;
    }
    // A later write parses the earlier ones: the file kept its structure.
    ASSERT_TRUE(RegSetDword("After", "x", 1, HKEY_CURRENT_USER));
    for (const std::string& bytes : awkward) {
        const CString key = CString("Software\\" + bytes);
        CString text;
        EXPECT_TRUE(RegQueryString(key, CString(bytes), text, HKEY_CURRENT_USER)) << bytes;
        EXPECT_EQ(text.str(), bytes);
        uint32_t number = 0;
        EXPECT_TRUE(RegQueryDword(key, CString(bytes + "#"), number, HKEY_CURRENT_USER)) << bytes;
        EXPECT_EQ(number, 0x12345678u);
    }
    EXPECT_EQ(RegGetLoadProblem(HKEY_CURRENT_USER), "");
    const std::string file = ReadWholeFile(UserFile());
    // The raw bytes such as 0x01, 0x7F and above must have been escaped, because the file passes
    // as printable text.
    EXPECT_TRUE(IsPrintableAsciiText(file)) << file;
    CSettingsHive hive;
    hive.Parse(file);
    EXPECT_EQ(hive.GetProblemCount(), 0);
    // There is one key per awkward string, plus the key "After".
    EXPECT_EQ(hive.Keys().size(), awkward.size() + 1);
}

TEST_F(RegistryStoreTest, TextsAreLimitedTo1024BytesWithTheirZero) {
    CString text = "default";
    // 1023 bytes plus the terminating zero fill the 1024-byte limit exactly.
    ASSERT_TRUE(RegSetString(kKey, "Fits", CString('a', 1023), HKEY_CURRENT_USER));
    EXPECT_TRUE(RegQueryString(kKey, "Fits", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, CString('a', 1023));

    text = "default";
    ASSERT_TRUE(RegSetString(kKey, "TooLong", CString('b', 1024), HKEY_CURRENT_USER));
    EXPECT_TRUE(RegValueExists(kKey, "TooLong", HKEY_CURRENT_USER));  // stored whole, read as missing
    EXPECT_FALSE(RegQueryString(kKey, "TooLong", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, "default");
}

TEST_F(RegistryStoreTest, AStoredTextOfExactly1024BytesWithoutAZeroReadsWhole) {
    std::string bytes;
    // Builds 1024 comma-separated hex bytes 63 by hand, a text with no terminating zero; the
    // second value adds one more byte, which makes 1025 and goes over the limit.
    for (int i = 0; i < 1024; ++i) bytes += i ? ",63" : "63";
    m_folder.Write("user/settings.txt", "[K]\n\"Full\"=hex(1):" + bytes + "\n\"Over\"=hex(1):" + bytes + ",63\n");
    CString text = "default";
    EXPECT_TRUE(RegQueryString("K", "Full", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, CString('c', 1024));
    text = "default";
    EXPECT_FALSE(RegQueryString("K", "Over", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, "default");
}

TEST_F(RegistryStoreTest, ReadsDoNotExamineTheKindOnlyTheSize) {
    m_folder.Write("user/settings.txt",
                   "[K]\n"
                   "\"Text3\"=sz:\"abc\"\n"         // 4 bytes with the zero
                   "\"Text4\"=sz:\"abcd\"\n"        // 5 bytes
                   "\"Binary2\"=hex(3):01,02\n"
                   "\"Empty\"=hex(0):\n"
                   "\"Number\"=dword:00000041\n"
                   "\"Inner\"=sz:\"ab\\x00cd\"\n");
    // A dword read accepts a value of any kind with up to four bytes, little-endian and
    // zero-filled. "abc" plus its zero gives 0x00636261, the two bytes 01,02 give 0x0201 and an
    // empty value gives 0, while the five bytes of "abcd" fail.
    uint32_t number = 99;
    EXPECT_TRUE(RegQueryDword("K", "Text3", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 0x00636261u);
    number = 99;
    EXPECT_FALSE(RegQueryDword("K", "Text4", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 99u);
    EXPECT_TRUE(RegQueryDword("K", "Binary2", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 0x0201u);
    EXPECT_TRUE(RegQueryDword("K", "Empty", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 0u);

    CString text;
    // A string read also accepts any kind: the dword 0x41, stored as the bytes 41 00 00 00, reads
    // as "A" because reading stops at the first zero.
    EXPECT_TRUE(RegQueryString("K", "Number", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, "A");
    EXPECT_TRUE(RegQueryString("K", "Inner", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, "ab");  // up to the first zero byte
    EXPECT_TRUE(RegValueExists("K", "Empty", HKEY_CURRENT_USER));
}

TEST_F(RegistryStoreTest, DeleteRemovesOneValue) {
    ASSERT_TRUE(RegSetDword(kKey, "TestLimitedUser", 1, HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(RegSetDword(kKey, "Other", 2, HKEY_LOCAL_MACHINE));
    // Deletion matches the name without regard to case, and it fails for a missing value or a
    // missing key.
    EXPECT_TRUE(RegDeleteValue(kKey, "TESTLIMITEDUSER", HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(RegValueExists(kKey, "TestLimitedUser", HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(RegValueExists(kKey, "Other", HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(RegDeleteValue(kKey, "TestLimitedUser", HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(RegDeleteValue("No\\Key", "Other", HKEY_LOCAL_MACHINE));
}

TEST_F(RegistryStoreTest, WritesAreAtomicAndLeaveNoTemporaryFiles) {
    // After 21 changes only the folder, the hive and its lock file are listed, so no temporary
    // copy is left behind.
    for (uint32_t i = 0; i < 20; ++i) ASSERT_TRUE(RegSetDword(kKey, CString("V" + std::to_string(i)), i, HKEY_CURRENT_USER));
    ASSERT_TRUE(RegDeleteValue(kKey, "V3", HKEY_CURRENT_USER));
    EXPECT_EQ(m_folder.ListEntries(), "user\nuser/settings.txt\nuser/settings.txt.lock\n");
}

TEST_F(RegistryStoreTest, ConcurrentWritersLoseNothing) {
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([w] {
            // Four threads write 15 distinct names each into the same hive at once; all 60 values
            // must be there afterwards.
            for (int i = 0; i < 15; ++i) RegSetDword(kKey, CString("W" + std::to_string(w) + "_" + std::to_string(i)), i, HKEY_CURRENT_USER);
        });
    for (auto& writer : writers) writer.join();
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 15; ++i) {
            uint32_t number = 1000;
            EXPECT_TRUE(RegQueryDword(kKey, CString("W" + std::to_string(w) + "_" + std::to_string(i)), number, HKEY_CURRENT_USER));
            EXPECT_EQ(number, static_cast<uint32_t>(i));
        }
}

TEST_F(RegistryStoreTest, AHiveCutInHalfIsReportedAndRepairedWithoutLoss) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(RegSetString(kKey, CString("Value" + std::to_string(i)), "some text here", HKEY_CURRENT_USER));
    const std::string whole = ReadWholeFile(UserFile());
    // Cuts near the middle, then moves the cut forward until neither side of it is a newline, so
    // the last line ends mid-text.
    size_t half = whole.size() / 2;
    while (whole[half - 1] == '\n' || whole[half] == '\n') ++half;  // inside a line, as a real cut mostly is
    const std::string damaged = whole.substr(0, half);
    m_folder.Write("user/settings.txt", damaged);

    CString text = "default";
    // Lines before the cut still read, while Value9, written last, lay past the cut and reads as
    // missing.
    EXPECT_TRUE(RegQueryString(kKey, "Value0", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, "some text here");
    text = "default";
    EXPECT_FALSE(RegQueryString(kKey, "Value9", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, "default");
    const std::string problem = RegGetLoadProblem(HKEY_CURRENT_USER);
    // The problem names the file and the last, partial line by its one-based number, which is the
    // count of newlines before the cut plus one.
    const int lastLine = static_cast<int>(std::count(damaged.begin(), damaged.end(), '\n')) + 1;
    EXPECT_EQ(problem.rfind(UserFile() + ":" + std::to_string(lastLine) + ": ", 0), 0u) << problem;
    EXPECT_NE(problem.find("cut short"), std::string::npos) << problem;

    // A write keeps the damaged file beside the new one and carries the good lines over.
    ASSERT_TRUE(RegSetDword(kKey, "New", 1, HKEY_CURRENT_USER));
    EXPECT_EQ(ReadWholeFile(UserFile() + ".damaged"), damaged);
    // The rewritten file parses cleanly, so the problem is cleared.
    EXPECT_EQ(RegGetLoadProblem(HKEY_CURRENT_USER), "");
    EXPECT_TRUE(RegQueryString(kKey, "Value0", text, HKEY_CURRENT_USER));
    EXPECT_EQ(RegGetLoadProblem(HKEY_CURRENT_USER), "");
    // A second damage does not overwrite the first copy.
    m_folder.Write("user/settings.txt", "[broken\n");
    ASSERT_TRUE(RegSetDword(kKey, "New", 2, HKEY_CURRENT_USER));
    EXPECT_EQ(ReadWholeFile(UserFile() + ".damaged"), damaged);
    // The second copy takes the suffix .2 because the .damaged name is already taken.
    EXPECT_EQ(ReadWholeFile(UserFile() + ".damaged.2"), "[broken\n");
    EXPECT_FALSE(RegValueExists(kKey, "Value0", HKEY_CURRENT_USER));  // the broken file held no values
}

TEST_F(RegistryStoreTest, ADamagedKeyLineLosesNoValueAndTheDamageIsToldOnce) {
    // Written by hand: single backslashes in the key line, which the reader cannot take as they stand.
    const std::string damaged = "[Software\\Corvane\\Tarnwick\\2006]\n\"Kept\"=sz:\"yes\"\n\"Count\"=dword:00000007\n";
    m_folder.Write("user/settings.txt", damaged);
    m_folder.Write("machine/settings.txt", "[Software\\\\Corvane\\\\Tarnwick\\\\2006]\n\"Whole\"=dword:00000001\n");
    CString text;
    EXPECT_TRUE(RegQueryString(kKey, "Kept", text, HKEY_CURRENT_USER));
    EXPECT_EQ(text, "yes");

    const std::vector<settingsfile::DamagedHive> found = RegRepairDamagedHives();
    // The machine hive uses doubled backslashes, so it parses and is not listed.
    ASSERT_EQ(found.size(), 1u) << "the whole machine hive is not named";
    EXPECT_EQ(found[0].path, UserFile());
    // This problem text gives the line number without the path, unlike RegGetLoadProblem.
    EXPECT_EQ(found[0].problem, "line 1: malformed key line");
    EXPECT_EQ(found[0].copy, UserFile() + ".damaged");
    EXPECT_EQ(ReadWholeFile(found[0].copy), damaged);
    EXPECT_EQ(RegGetLoadProblem(HKEY_CURRENT_USER), "") << "the file was rewritten whole";
    uint32_t count = 0;
    EXPECT_TRUE(RegQueryDword(kKey, "Count", count, HKEY_CURRENT_USER));
    EXPECT_EQ(count, 7u);
    EXPECT_TRUE(RegRepairDamagedHives().empty()) << "told once";

    // A write of another value keeps them too, and its repair is told like the others.
    m_folder.Write("user/settings.txt", damaged);
    ASSERT_TRUE(RegSetDword(kKey, "Other", 1, HKEY_CURRENT_USER));
    EXPECT_TRUE(RegQueryString(kKey, "Kept", text, HKEY_CURRENT_USER));
    const std::vector<settingsfile::DamagedHive> again = RegRepairDamagedHives();
    ASSERT_EQ(again.size(), 1u);
    // The same damage, found again by a write, is copied to the next free name.
    EXPECT_EQ(again[0].copy, UserFile() + ".damaged.2");
}

TEST_F(RegistryStoreTest, ADamagedHiveThatMayNotBeWrittenIsToldAsItIs) {
    const std::string damaged = "[Software\\Corvane\\Tarnwick\\2006]\n\"Kept\"=sz:\"yes\"\n";
    m_folder.Write("machine/settings.txt", damaged);
    MakeReadOnly(m_folder / "machine");
    // Without privileges the read-only machine folder blocks the repair, so the damage is reported
    // with an empty copy path and the file stays as it was.
    EXPECT_TRUE(RunUnprivileged([&] {
        const std::vector<settingsfile::DamagedHive> found = RegRepairDamagedHives();
        return found.size() == 1 && found[0].path == MachineFile() && found[0].copy.empty();
    }));
    chmod((m_folder / "machine").c_str(), 0755);
    EXPECT_EQ(ReadWholeFile(MachineFile()), damaged);
}

TEST_F(RegistryStoreTest, AnythingElseInPlaceOfTheHiveIsReportedNotUsed) {
    std::filesystem::create_directories(UserFile());  // a folder where the file should be
    uint32_t number = 5;
    EXPECT_FALSE(RegQueryDword(kKey, "X", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 5u);
    // A folder at the hive's path yields no values but a load problem, and a write refuses to
    // replace it.
    EXPECT_NE(RegGetLoadProblem(HKEY_CURRENT_USER).find("not a regular file"), std::string::npos);
    EXPECT_FALSE(RegSetDword(kKey, "X", 1, HKEY_CURRENT_USER));
}

TEST_F(RegistryStoreTest, AHiveThatMayNotBeWrittenIsLeftAsItIs) {
    ASSERT_TRUE(RegSetDword(kKey, "Locked", 1, HKEY_LOCAL_MACHINE));
    const std::string before = ReadWholeFile(MachineFile());
    MakeWritableForAll(m_folder / "machine");
    chmod(MachineFile().c_str(), 0444);  // the folder is open, the file itself is not
    EXPECT_TRUE(RunUnprivileged([] {
        uint32_t number = 0;
        // As an unprivileged user the file can be read but not changed: the access check, a write
        // and a delete all fail, and the file keeps its bytes.
        return RegQueryDword(kKey, "Locked", number, HKEY_LOCAL_MACHINE) && number == 1 &&
               !RegCanSetValues(kKey, HKEY_LOCAL_MACHINE) && !RegSetDword(kKey, "Locked", 2, HKEY_LOCAL_MACHINE) &&
               !RegDeleteValue(kKey, "Locked", HKEY_LOCAL_MACHINE);
    }));
    EXPECT_EQ(ReadWholeFile(MachineFile()), before);
}

TEST_F(RegistryStoreTest, SetValueAccessFollowsTheHiveFolder) {
    EXPECT_TRUE(RegCanSetValues(kKey, HKEY_LOCAL_MACHINE));  // no folder yet, but it can be made
    EXPECT_FALSE(std::filesystem::exists(m_folder / "machine"));  // and asking made nothing
    std::filesystem::create_directories(m_folder / "machine");
    std::filesystem::create_directories(m_folder / "user");
    MakeReadOnly(m_folder / "machine");
    MakeWritableForAll(m_folder / "user");
    // Access follows the folder's mode: the read-only machine folder refuses both the check and
    // the write, while the user folder, open to all, accepts them.
    EXPECT_TRUE(RunUnprivileged([] {
        return !RegCanSetValues(kKey, HKEY_LOCAL_MACHINE) && !RegSetDword(kKey, "X", 1, HKEY_LOCAL_MACHINE) &&
               RegCanSetValues(kKey, HKEY_CURRENT_USER) && RegSetDword(kKey, "X", 1, HKEY_CURRENT_USER);
    }));
    EXPECT_FALSE(std::filesystem::exists(MachineFile()));
    EXPECT_TRUE(RegValueExists(kKey, "X", HKEY_CURRENT_USER));
}

TEST_F(RegistryStoreTest, ANewHiveFileIsReadableByOthersAndAReplacedOneKeepsItsMode) {
    struct CMaskGuard {
        // Forces the mask to 022 for this test and restores the old mask when the guard is
        // destroyed.
        mode_t old = umask(022);
        ~CMaskGuard() { umask(old); }
    } mask;
    ASSERT_TRUE(RegSetDword(kKey, "X", 1, HKEY_LOCAL_MACHINE));
    struct stat info {};
    ASSERT_EQ(stat(MachineFile().c_str(), &info), 0);
    // A new file gets 0644 under that mask, readable by others; after a chmod to 0640, the rewrite
    // keeps 0640 instead of taking the default again.
    EXPECT_EQ(info.st_mode & 0777, 0644u) << std::oct << info.st_mode;
    chmod(MachineFile().c_str(), 0640);
    ASSERT_TRUE(RegSetDword(kKey, "X", 2, HKEY_LOCAL_MACHINE));
    ASSERT_EQ(stat(MachineFile().c_str(), &info), 0);
    // The wider mask 07777 also checks that no set-id or sticky bit was added.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}
