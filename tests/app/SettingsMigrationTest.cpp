/*
 * Tests the one-time migration of settings from the previous version's key to the current one.
 * MakeOldInstallation fills both hives of the old key and a system folder with a help tour.
 * MigrateSettings must copy each hive on its own, move paths into the system2006 folder, copy the
 * tour without links, limit recent entries to RecentMax and set SettingsMigrated. A second run
 * must leave both hive files byte for byte as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/SettingsMigration.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

const HKEY kUser = HKEY_CURRENT_USER, kMachine = HKEY_LOCAL_MACHINE;

class SettingsMigrationTest : public testing::Test {
protected:
    // Writes to the previous version's key, which is where MigrateSettings reads.
    static void Old(const CString& name, const CString& text, HKEY hive) {
        ASSERT_TRUE(RegSetString(GetPreviousRegistryKeyPath(), name, text, hive));
    }
    static void Old(const CString& name, uint32_t value, HKEY hive) {
        ASSERT_TRUE(RegSetDword(GetPreviousRegistryKeyPath(), name, value, hive));
    }
    // Reads the current key unless another is given. Absent strings come back as "<missing>" and
    // absent numbers as -1.
    static CString Text(const CString& name, HKEY hive, const CString& key = GetRegistryKeyPath()) {
        CString text = "<missing>";
        RegQueryString(key, name, text, hive);
        return text;
    }
    static int64_t Number(const CString& name, HKEY hive, const CString& key = GetRegistryKeyPath()) {
        uint32_t value = 0;
        return RegQueryDword(key, name, value, hive) ? int64_t(value) : -1;
    }
    // An installation of the previous version: its system folder with the help tour, and its
    // settings in both hives.
    void MakeOldInstallation() {
        m_folder.Write("inst/system/help/tour/tour.html", "<p>tour</p>");
        m_folder.Write("inst/system/help/tour/img/a.gif", "GIF");
        // The new-layout system folder already exists next to the old one.
        std::filesystem::create_directories(m_folder / "inst/system2006/help");
        // A link inside the tour checks that links are not copied.
        symlink("/etc", (m_folder / "inst/system/help/tour/etc").c_str());
        Old("SystemPath", (m_folder / "inst/system/").c_str(), kMachine);
        Old("ResourceFile", (m_folder / "inst/TarnwickResDe.twkres").c_str(), kMachine);
        Old("InstalledLanguages", "en, de", kMachine);
        Old("UpdatePackageID_en", 1234u, kMachine);
        Old("UpdatePackageID_de", 4321u, kMachine);
        Old("ProjectOpenLastPath", "/old/open", kUser);
        Old("ProjectNewLastPath", "/old/new", kMachine);
        Old("HasReadEula", 1u, kUser);
        Old("ImportConstrainHeigth", 240u, kUser);
        Old("FtpActiveMode", 1u, kMachine);
        // RecentMax is 2 with three entries, so only Recent0 and Recent1 should move.
        Old("RecentMax", 2u, kUser);
        Old("Recent0", "A|2004,1,1,0,0,0|/a.twk", kUser);
        Old("Recent1", "B|2004,1,1,0,0,0|/b.twk", kUser);
        Old("Recent2", "C|2004,1,1,0,0,0|/c.twk", kUser);
        // This version's own values: strings are replaced, numbers kept.
        ASSERT_TRUE(SetSettingString("ProjectNewLastPath", "/new/new", kMachine));
        // UpdateOnStart is 0 in the old key and 1 in the new one, and the new number must survive.
        Old("UpdateOnStart", 0u, kMachine);
        ASSERT_TRUE(SetSettingDword("UpdateOnStart", 1, kMachine));
    }

    TempFolder m_folder;
    CTestSettingsHives m_hives{m_folder.Path()};
};

}  // namespace

TEST_F(SettingsMigrationTest, CarriesTheOldSettingsOverOnce) {
    MakeOldInstallation();
    MigrateSettings();

    // SystemPath moves to the sibling system2006 folder, and the resource file moves into that
    // folder with its file name kept.
    EXPECT_EQ(Text("SystemPath", kMachine), (m_folder / "inst/system2006/").c_str());
    EXPECT_EQ(Text("ResourceFile", kMachine), (m_folder / "inst/system2006/TarnwickResDe.twkres").c_str());
    EXPECT_EQ(Text("ProjectOpenLastPath", kUser), "/old/open");
    EXPECT_EQ(Text("ProjectOpenLastPath", kMachine), "<missing>") << "each hive on its own";
    // The old string replaced the current "/new/new".
    EXPECT_EQ(Text("ProjectNewLastPath", kMachine), "/old/new");
    EXPECT_EQ(Number("UpdateOnStart", kMachine), 1);
    EXPECT_EQ(Number("HasReadEula", kUser), 1);
    EXPECT_EQ(Number("HasReadEula", kMachine), -1);
    EXPECT_EQ(Number("ImportConstrainHeigth", kUser), 240);
    EXPECT_EQ(Number("FtpActiveMode", kMachine), 1);
    EXPECT_EQ(Text("Recent1", kUser), "B|2004,1,1,0,0,0|/b.twk");
    EXPECT_EQ(Text("Recent2", kUser), "<missing>") << "only RecentMax entries";
    // The package id for "de" is copied as stored. The one for "en" is not copied: it is 6001 in
    // the new key and 5999 in the old key, where an id for "sv" with 5999 also appears.
    EXPECT_EQ(Number("UpdatePackageID_de", kMachine), 4321);
    EXPECT_EQ(Number("UpdatePackageID_en", kMachine), 6001);
    EXPECT_EQ(Number("UpdatePackageID_en", kMachine, GetPreviousRegistryKeyPath()), 5999);
    EXPECT_EQ(Number("UpdatePackageID_sv", kMachine, GetPreviousRegistryKeyPath()), 5999);
    EXPECT_EQ(Number("SettingsMigrated", kMachine), 1);

    EXPECT_EQ(GetSystemPath(), (m_folder / "inst/system2006/").c_str());
    // The tour is copied into the new system folder.
    EXPECT_EQ(ReadWholeFile(m_folder / "inst/system2006/help/tour/img/a.gif"), "GIF");
    struct stat info {};
    EXPECT_NE(lstat((m_folder / "inst/system2006/help/tour/etc").c_str(), &info), 0) << "links are not copied";

    // A second start changes nothing, whatever the old key holds by then.
    const std::string machine = ReadWholeFile(RegGetHivePath(kMachine)), user = ReadWholeFile(RegGetHivePath(kUser));
    Old("ProjectOpenLastPath", "/changed", kUser);
    // The user snapshot is taken again, because changing the old key rewrites the user hive file
    // itself.
    const std::string oldUser = ReadWholeFile(RegGetHivePath(kUser));
    MigrateSettings();
    EXPECT_EQ(ReadWholeFile(RegGetHivePath(kMachine)), machine);
    EXPECT_EQ(ReadWholeFile(RegGetHivePath(kUser)), oldUser);
    // The new key still holds the value copied the first time, not "/changed".
    EXPECT_EQ(Text("ProjectOpenLastPath", kUser), "/old/open");
}

TEST_F(SettingsMigrationTest, PathsAlreadyInTheNewLayoutStay) {
    // The folder name in another letter case still counts as the new layout.
    Old("SystemPath", "/opt/tw/System2006/", kMachine);
    Old("ResourceFile", "/opt/tw/system2006/TarnwickResSv.twkres", kMachine);
    MigrateSettings();
    EXPECT_EQ(Text("SystemPath", kMachine), "/opt/tw/System2006/");
    EXPECT_EQ(Text("ResourceFile", kMachine), "/opt/tw/system2006/TarnwickResSv.twkres");
}

TEST_F(SettingsMigrationTest, NoRecentMaxCopiesNoEntries) {
    // Without RecentMax in the old key, no recent entry is copied.
    Old("Recent0", "A|2004,1,1,0,0,0|/a.twk", kUser);
    MigrateSettings();
    EXPECT_EQ(Text("Recent0", kUser), "<missing>");
}
