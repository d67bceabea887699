/*
 * Checks PrepareStartup, which reads the settings hives, loads a language pack and field-name
 * table, sets page and FTP globals, decides whether to show the agreement and picks the project
 * file from the command line. The fixture points TMPDIR and both settings hives into a fresh
 * temporary folder and marks settings as migrated, so each test starts from an installed state
 * unless it deletes that mark. Because PrepareStartup changes process-wide state, the destructor
 * unloads the pack and field names and restores the page type and FTP globals for the next test.
 * The last test drives the rollback to an earlier program backup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/FieldNames.h"
#include "app/FtpModeSetting.h"
#include "app/PageContentType.h"
#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/SettingsMigration.h"
#include "app/StringTable.h"
#include "project/StartupPlan.h"
#include "tests/app/ZipWriter.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

class StartupPlanTest : public testing::Test {
protected:
    StartupPlanTest() {
        // Built before setenv and unsetenv below, so the two variables are captured before they
        // change.
        m_environment = std::make_unique<CSavedEnvironment>(std::vector<std::string>{"TMPDIR", "XDG_RUNTIME_DIR"});
        setenv("TMPDIR", m_folder.Path().c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        // Started before: no migration, no first-run values.
        SetSettingDword("SettingsMigrated", 1, HKEY_LOCAL_MACHINE);
    }
    ~StartupPlanTest() override {
        // Undoes what a start can change: each test expects no pack, no field-name map, the
        // ISO-8859-1 page type, passive FTP and active mode off.
        UnloadLanguagePack();
        FreeFieldNameMap();
        PageContentType = "text/html; charset=iso-8859-1";
        g_ftpPassiveMode = true;
        g_defaultFtpActiveMode = false;
    }
    // Arguments default to none, the plain start with no project file.
    StartupPlan Start(std::vector<CString> arguments = {}) {
        return PrepareStartup(arguments, (m_folder / "Tarnwick").c_str());
    }
    static int64_t Number(const char* name, HKEY hive = HKEY_LOCAL_MACHINE) {
        uint32_t value = 0;
        // Returns -1 when the value is absent, so an unset value differs from a stored 0.
        return RegQueryDword(GetRegistryKeyPath(), name, value, hive) ? int64_t(value) : -1;
    }
    static CString Text(const char* name) {
        // Starts as "<missing>"; the language-pack test compares against this text to show a value
        // was never written.
        CString text = "<missing>";
        RegQueryString(GetRegistryKeyPath(), name, text, HKEY_LOCAL_MACHINE);
        return text;
    }

    TempFolder m_folder;
    // Declared after m_folder because it is built from m_folder.Path(); members are constructed in
    // declaration order.
    CTestSettingsHives m_hives{m_folder.Path()};
    std::unique_ptr<CSavedEnvironment> m_environment;
};

}  // namespace

TEST_F(StartupPlanTest, AFirstStartRecordsEnglish) {
    // Removing the migration mark turns this into a first start, so migration and first-run values
    // are both written.
    RegDeleteValue(GetRegistryKeyPath(), "SettingsMigrated", HKEY_LOCAL_MACHINE);
    const StartupPlan plan = Start();
    EXPECT_FALSE(plan.endProcess);
    EXPECT_EQ(Text("InstalledLanguages"), "en");
    EXPECT_EQ(Number("UpdatePackageID_en"), 2005) << "written after the migration's 6001";
    EXPECT_EQ(Number("SettingsMigrated"), 1);
    EXPECT_TRUE(plan.showAgreement);
    // No pack is loaded, so the field name comes back unchanged.
    EXPECT_EQ(GetFieldDisplayName("{Document Title}"), "{Document Title}");
    EXPECT_EQ(Number("RecentMax", HKEY_CURRENT_USER), 4) << "the recent list was cleaned up";
}

TEST_F(StartupPlanTest, InstalledLanguagesWithoutAPackWritesNothing) {
    // Two languages are listed but no pack exists, so not even the English package id is written.
    SetSettingString("InstalledLanguages", "en,de", HKEY_LOCAL_MACHINE);
    Start();
    EXPECT_EQ(Number("UpdatePackageID_en"), -1);
}

TEST_F(StartupPlanTest, TheLanguagePackNamedBySettings) {
    const std::string pack = m_folder / "TarnwickResDe.twkres";
    // The 7000 line supplies the German field name the first case expects.
    ASSERT_TRUE(WriteZip(pack, {{"strings.txt", "3002\tde\n7000\t{Document Title}=Dokumenttitel\n"}}));
    // Only a zip signature with nothing after it, so the file exists but cannot be opened as a
    // pack.
    m_folder.Write("broken.twkres", "PK\3\4");
    // Only the readable pack loads; a path that does not exist here, the broken file and a missing
    // file all give an empty pack name and English.
    const struct { std::string file; const char* pack; const char* code; } cases[] = {
        {pack, pack.c_str(), "de"},
        {"/opt/tw/system2006/TARNWICKRESEN.twkres", "", "en"},
        {m_folder / "broken.twkres", "", "en"},
        {m_folder / "missing.twkres", "", "en"},
    };
    for (const auto& c : cases) {
        // Each case starts with nothing loaded, so German left from the first case cannot make a
        // later English check pass.
        UnloadLanguagePack();
        FreeFieldNameMap();
        SetSettingString("ResourceFile", c.file.c_str(), HKEY_LOCAL_MACHINE);
        const StartupPlan plan = Start();
        EXPECT_EQ(plan.languagePack, c.pack) << c.file;
        EXPECT_EQ(GetLanguageCode(), c.code) << c.file;
        EXPECT_EQ(LocalizeFieldNames("{Document Title}"),
                  CString(c.code) == "de" ? "Dokumenttitel" : "{Document Title}") << c.file;
    }
    // SettingsMigrated is set by the fixture, so naming a pack never writes the installed
    // languages.
    EXPECT_EQ(Text("InstalledLanguages"), "<missing>");
}

TEST_F(StartupPlanTest, SettingsForPagesFtpAndTheAgreement) {
    // Only FtpActiveMode 1 turns passive off; 2, 0 and an absent value leave it passive.
    // HasReadEula 1 hides the agreement from either hive, while 2 or no value shows it.
    const struct { int64_t ftp; int64_t eula; HKEY eulaHive; bool passive; bool agreement; } cases[] = {
        {1, 1, HKEY_LOCAL_MACHINE, false, false},
        {2, 1, HKEY_CURRENT_USER, true, false},
        {-1, 2, HKEY_LOCAL_MACHINE, true, true},
        {0, -1, HKEY_LOCAL_MACHINE, true, true},
    };
    for (const auto& c : cases) {
        // Reset each round so a false left by the first case cannot satisfy later checks.
        g_ftpPassiveMode = true;
        RegDeleteValue(GetRegistryKeyPath(), "FtpActiveMode", HKEY_LOCAL_MACHINE);
        RegDeleteValue(GetRegistryKeyPath(), "HasReadEula", HKEY_LOCAL_MACHINE);
        RegDeleteValue(GetRegistryKeyPath(), "HasReadEula", HKEY_CURRENT_USER);
        if (c.ftp >= 0) SetSettingDword("FtpActiveMode", static_cast<uint32_t>(c.ftp), HKEY_LOCAL_MACHINE);
        if (c.eula >= 0) RegSetDword(GetRegistryKeyPath(), "HasReadEula", static_cast<uint32_t>(c.eula), c.eulaHive);
        const StartupPlan plan = Start();
        EXPECT_EQ(g_ftpPassiveMode, c.passive) << c.ftp;
        EXPECT_EQ(plan.showAgreement, c.agreement) << c.eula;
    }
    EXPECT_EQ(PageContentType, "text/html; charset=iso-8859-1");
    // An empty HreMetaContentType keeps the default page type; only a non-empty value replaces it.
    SetSettingString("HreMetaContentType", "", HKEY_LOCAL_MACHINE);
    Start();
    EXPECT_EQ(PageContentType, "text/html; charset=iso-8859-1");
    SetSettingString("HreMetaContentType", "text/html; charset=utf-8", HKEY_LOCAL_MACHINE);
    Start();
    EXPECT_EQ(PageContentType, "text/html; charset=utf-8");

    // Accepting writes 1 to the machine hive, which the next start reads as already agreed.
    RecordAgreementAccepted();
    EXPECT_EQ(Number("HasReadEula"), 1);
    EXPECT_FALSE(Start().showAgreement);
}

TEST_F(StartupPlanTest, ADamagedSettingsFileIsRepairedAndToldOnce) {
    const std::string user = RegGetHivePath(HKEY_CURRENT_USER);
    // The path is made relative by dropping the temp folder and its slash; the key line is broken,
    // but the value line after it can still be read.
    m_folder.Write(user.substr(m_folder.Path().size() + 1),
                   "[Software\\Corvane\\Tarnwick\\2006] cut\n\"Mine\"=sz:\"kept\"\n");
    const StartupPlan plan = Start();
    ASSERT_EQ(plan.settingsWarnings.size(), 1u);
    EXPECT_EQ(plan.settingsWarnings[0],
              CString::Formatted("The settings file %s was damaged (line 1: malformed key line).\n\nThe values that "
                                 "could still be read are used. The damaged file was kept as %s.damaged.",
                                 user.c_str(), user.c_str()));
    CString mine;
    EXPECT_TRUE(RegQueryString(GetRegistryKeyPath(), "Mine", mine, HKEY_CURRENT_USER));
    EXPECT_EQ(mine, "kept");
    // The second start finds nothing damaged, so the warning is given only once.
    EXPECT_TRUE(Start().settingsWarnings.empty());
}

TEST_F(StartupPlanTest, TheProjectFileOnTheCommandLine) {
    // Arguments starting with "-" are skipped and a blank argument counts as none, so only a real
    // path is returned.
    const struct { std::vector<CString> arguments; const char* file; } cases[] = {
        {{"/home/u/Sites/My Site.twk"}, "/home/u/Sites/My Site.twk"},
        {{"-x", "/home/u/a.twk"}, "/home/u/a.twk"},
        {{"-x"}, ""},
        {{"  "}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Start(c.arguments).commandLineFile, c.file);
}

TEST_F(StartupPlanTest, DecliningRollsBackToTheNewestBackup) {
    const CString previous = GetPreviousRegistryKeyPath();
    // Runs once before any Program value exists in the previous version's key.
    RollBackToPreviousVersion();
    ASSERT_TRUE(RegSetString(previous, "Program", (m_folder / "old/tarnwick.exe").c_str(), HKEY_CURRENT_USER));
    m_folder.Write("old/tarnwick.exe", "current");
    RollBackToPreviousVersion();
    CString value;
    EXPECT_FALSE(RegQueryString(previous, "ProgramNew", value, HKEY_LOCAL_MACHINE)) << "no backup numbered 2";
    m_folder.Write("old/tarnwick_2.exe", "two");
    m_folder.Write("old/tarnwick_3.exe", "three");
    m_folder.Write("old/tarnwick_5.exe", "five");
    // With backups 2, 3 and 5 the copy is of 3, so the run of numbers counted from 2 stops at the
    // absent 4. The copy is named tarnwickRevert.exe and its path stored as ProgramNew in the
    // machine hive, although Program was set in the user hive.
    RollBackToPreviousVersion();
    EXPECT_EQ(ReadWholeFile(m_folder / "old/tarnwickRevert.exe"), "three");
    ASSERT_TRUE(RegQueryString(previous, "ProgramNew", value, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(value, (m_folder / "old/tarnwickRevert.exe").c_str());
}
