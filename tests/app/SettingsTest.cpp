/*
 * Tests the rules for settings across a machine hive and a user hive, each a folder under a fresh
 * settings folder. A read or write with HKEY_CURRENT_USER uses only the user hive. One with
 * HKEY_LOCAL_MACHINE prefers the user's copy of the value and otherwise uses the machine hive,
 * falling back to the user hive when that cannot be written. Permission tests narrow folder modes
 * and run code as an unprivileged user.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "app/Settings.h"
#include "platform/RegistryStore.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

// Each test gets its own two hives under a fresh TARNWICK_SETTINGS_DIR, put back afterwards.
class SettingsRulesTest : public testing::Test {
protected:
    SettingsRulesTest() {
        // Both hive folders exist from the start, so their modes can be narrowed before anything
        // is written.
        std::filesystem::create_directories(m_folder / "machine");
        std::filesystem::create_directories(m_folder / "user");
    }
    // The machine hive's folder as for a user without rights to it; the user's own folder open.
    void LimitTheUser() {
        MakeReadOnly(m_folder / "machine");
        MakeWritableForAll(m_folder / "user");
    }
    // What an administrator does to the machine hive meanwhile (root needs no mode change, a
    // developer running the tests does).
    void ChangeMachineValueAsAdministrator(const CString& name, const CString& text) {
        // The folder is opened only for this write and closed again, since the user's part of the
        // test expects it read-only.
        chmod((m_folder / "machine").c_str(), 0755);
        ASSERT_TRUE(RegSetString(GetRegistryKeyPath(), name, text, HKEY_LOCAL_MACHINE));
        MakeReadOnly(m_folder / "machine");
    }
    static CString MachineText(const CString& name) {
        CString text = "<missing>";
        RegQueryString(GetRegistryKeyPath(), name, text, HKEY_LOCAL_MACHINE);
        return text;
    }
    static CString UserText(const CString& name) {
        CString text = "<missing>";
        RegQueryString(GetRegistryKeyPath(), name, text, HKEY_CURRENT_USER);
        return text;
    }

    TempFolder m_folder;
    CTestSettingsHives m_hives{m_folder.Path()};
};

}  // namespace

TEST_F(SettingsRulesTest, TheProductKeyPath) {
    EXPECT_EQ(GetRegistryKeyPath(), "Software\\Corvane\\Tarnwick\\2006");
}

TEST_F(SettingsRulesTest, AMachineOnlyValueIsRead) {
    ASSERT_TRUE(RegSetString(GetRegistryKeyPath(), "SystemPath", "/opt/tarnwick", HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(RegSetDword(GetRegistryKeyPath(), "HasReadEula", 1, HKEY_LOCAL_MACHINE));
    CString text;
    // The value exists only in the machine hive, and the read falls through to it.
    EXPECT_TRUE(GetSettingString("SystemPath", text, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(text, "/opt/tarnwick");
    uint32_t number = 0;
    EXPECT_TRUE(GetSettingDword("HasReadEula", number, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(number, 1u);
}

TEST_F(SettingsRulesTest, TheUsersCopyWinsForMachineWideValuesOnly) {
    ASSERT_TRUE(RegSetDword(GetRegistryKeyPath(), "Value", 1, HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(RegSetDword(GetRegistryKeyPath(), "Value", 2, HKEY_CURRENT_USER));
    uint32_t number = 0;
    // For a machine-wide read, the user's copy wins over the machine value.
    EXPECT_TRUE(GetSettingDword("Value", number, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(number, 2u);
    EXPECT_TRUE(GetSettingDword("Value", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 2u);
}

TEST_F(SettingsRulesTest, APerUserReadNeverConsultsTheMachineHive) {
    ASSERT_TRUE(RegSetDword(GetRegistryKeyPath(), "RecentMax", 9, HKEY_LOCAL_MACHINE));
    uint32_t number = 4;
    // RecentMax exists only in the machine hive, so the per-user read fails and keeps the preset
    // 4.
    EXPECT_FALSE(GetSettingDword("RecentMax", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 4u);
}

TEST_F(SettingsRulesTest, AMissingValueLeavesTheOutputUntouched) {
    uint32_t number = 123;
    CString text = "default";
    // In both hives, a missing value returns false and keeps the output.
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        EXPECT_FALSE(GetSettingDword("Missing", number, hive));
        EXPECT_FALSE(GetSettingString("Missing", text, hive));
    }
    EXPECT_EQ(number, 123u);
    EXPECT_EQ(text, "default");
}

TEST_F(SettingsRulesTest, AMachineWideWriteGoesToTheMachineHiveWhenTheUserHasNoCopy) {
    EXPECT_TRUE(SetSettingString("ResourceFile", "TarnwickResEnu.txt", HKEY_LOCAL_MACHINE));
    EXPECT_EQ(MachineText("ResourceFile"), "TarnwickResEnu.txt");
    EXPECT_EQ(UserText("ResourceFile"), "<missing>");
}

TEST_F(SettingsRulesTest, AMachineWideWriteChangesOnlyTheUsersCopyWhenOneExists) {
    ASSERT_TRUE(RegSetString(GetRegistryKeyPath(), "Language", "de", HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(RegSetString(GetRegistryKeyPath(), "Language", "sv", HKEY_CURRENT_USER));
    // The name matches ignoring letter case, so "language" updates the user's "Language" copy and
    // leaves the machine value alone.
    EXPECT_TRUE(SetSettingString("language", "it", HKEY_LOCAL_MACHINE));
    EXPECT_EQ(UserText("Language"), "it");
    EXPECT_EQ(MachineText("Language"), "de");
}

TEST_F(SettingsRulesTest, WithoutMachineRightsAMachineWideWriteLandsInTheUserHiveAndKeepsWinning) {
    ASSERT_TRUE(RegSetString(GetRegistryKeyPath(), "SystemPath", "/machine", HKEY_LOCAL_MACHINE));
    LimitTheUser();
    // Inside the unprivileged run, the machine value is read first. Then both writes must succeed
    // and read back through the user hive.
    EXPECT_TRUE(RunUnprivileged([] {
        CString before;
        if (!GetSettingString("SystemPath", before, HKEY_LOCAL_MACHINE) || before != "/machine") return false;
        if (!SetSettingString("SystemPath", "/mine", HKEY_LOCAL_MACHINE)) return false;
        if (!SetSettingDword("TestLimitedUser", 1, HKEY_LOCAL_MACHINE)) return false;
        CString after;
        uint32_t number = 0;
        return GetSettingString("SystemPath", after, HKEY_LOCAL_MACHINE) && after == "/mine" &&
               GetSettingDword("TestLimitedUser", number, HKEY_LOCAL_MACHINE) && number == 1;
    }));
    EXPECT_EQ(MachineText("SystemPath"), "/machine");
    EXPECT_EQ(UserText("SystemPath"), "/mine");
    // A value new to both hives also lands only in the user hive.
    EXPECT_EQ(MachineText("TestLimitedUser"), "<missing>");

    // An administrator changes the machine value; the user's copy still wins, and the user's
    // later writes stay in the user's hive.
    ChangeMachineValueAsAdministrator("SystemPath", "/admin");
    EXPECT_TRUE(RunUnprivileged([] {
        CString text;
        if (!GetSettingString("SystemPath", text, HKEY_LOCAL_MACHINE) || text != "/mine") return false;
        return SetSettingString("SystemPath", "/mine2", HKEY_LOCAL_MACHINE) &&
               GetSettingString("SystemPath", text, HKEY_LOCAL_MACHINE) && text == "/mine2";
    }));
    EXPECT_EQ(MachineText("SystemPath"), "/admin");
    EXPECT_EQ(UserText("SystemPath"), "/mine2");

    // Even with rights again, the user's copy takes the write.
    chmod((m_folder / "machine").c_str(), 0755);
    EXPECT_TRUE(SetSettingString("SystemPath", "/later", HKEY_LOCAL_MACHINE));
    EXPECT_EQ(UserText("SystemPath"), "/later");
    EXPECT_EQ(MachineText("SystemPath"), "/admin");
}

TEST_F(SettingsRulesTest, AFailedPerUserWriteTriesNoOtherHive) {
    MakeWritableForAll(m_folder / "machine");
    MakeReadOnly(m_folder / "user");
    EXPECT_TRUE(RunUnprivileged([] {
        // Both per-user writes fail, because the user folder is read-only.
        return !SetSettingDword("TipCount1", 3, HKEY_CURRENT_USER) && !SetSettingString("Recent0", "/a.twk", HKEY_CURRENT_USER);
    }));
    // Neither hive file appears, so the failed write did not fall back to the writable machine
    // folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "machine/settings.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "user/settings.txt"));
}

TEST_F(SettingsRulesTest, AMachineWideWriteFailsOnlyWhenNeitherHiveCanBeWritten) {
    MakeReadOnly(m_folder / "machine");
    MakeReadOnly(m_folder / "user");
    // With both folders read-only, a machine-wide write fails.
    EXPECT_TRUE(RunUnprivileged([] { return !SetSettingDword("TestLimitedUser", 1, HKEY_LOCAL_MACHINE); }));
}

TEST_F(SettingsRulesTest, AnIntegerReadTakesAFourByteValueOfAnyKind) {
    ASSERT_TRUE(SetSettingString("Short", "abc", HKEY_CURRENT_USER));  // 4 bytes with the zero
    ASSERT_TRUE(SetSettingString("Long", "abcd", HKEY_CURRENT_USER));
    uint32_t number = 7;
    // The four bytes a, b, c and the zero read as a little-endian number, 0x00636261.
    EXPECT_TRUE(GetSettingDword("Short", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 0x00636261u);
    number = 7;
    // Five bytes with the zero are not a four-byte value, so the read fails and keeps 7.
    EXPECT_FALSE(GetSettingDword("Long", number, HKEY_CURRENT_USER));
    EXPECT_EQ(number, 7u);
}

TEST_F(SettingsRulesTest, WritingCreatesTheKeyAndTheHive) {
    // With the machine folder gone, a write recreates the folder, the hive and the key.
    std::filesystem::remove_all(m_folder / "machine");
    EXPECT_TRUE(SetSettingDword("UpdatePackageID_en", 2005, HKEY_LOCAL_MACHINE));
    uint32_t number = 0;
    EXPECT_TRUE(RegQueryDword(GetRegistryKeyPath(), "UpdatePackageID_en", number, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(number, 2005u);
}

TEST_F(SettingsRulesTest, NamesFromOutsideInputCannotChangeTheFile) {
    // UpdatePackageID_ + a language from the command line, and InstalledLanguages, come from outside.
    const CString language = "en\"]\n[Evil]\n\"SystemPath\"=sz:\"/tmp";
    // The name and the text carry quotes, a newline and a bracketed key line, which must stay data
    // inside the value.
    EXPECT_TRUE(SetSettingDword("UpdatePackageID_" + language, 7, HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(SetSettingString("InstalledLanguages", language, HKEY_LOCAL_MACHINE));
    CString text = "none";
    // No SystemPath value appears in the current key, and no Evil key exists.
    EXPECT_FALSE(GetSettingString("SystemPath", text, HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(RegValueExists("Evil", "SystemPath", HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(GetSettingString("InstalledLanguages", text, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(text, language);
    uint32_t number = 0;
    EXPECT_TRUE(GetSettingDword("UpdatePackageID_" + language, number, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(number, 7u);
    // The machine hive reports no load problem with the file it wrote.
    EXPECT_EQ(RegGetLoadProblem(HKEY_LOCAL_MACHINE), "");
}
