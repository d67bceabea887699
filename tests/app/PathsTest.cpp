/*
 * Tests the path helpers. These are text rules for folders and length limits, and the system,
 * help, temp and documents folders found from settings and the environment, along with the
 * write-access probe. The fixture saves four environment variables and gives each test fresh
 * settings hives and an empty system folder. Write-access tests open the hives to everyone, then
 * probe as an unprivileged user, so only the system folder's mode decides the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "platform/PathUtil.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

// Settings and environment of one test, put back afterwards.
class PathsTest : public testing::Test {
protected:
    // Points the system folder at `folder` the way start-up does.
    void UseSystemFolder(const std::string& folder) {
        ASSERT_TRUE(SetSettingString("SystemPath", pathutil::FromFs(folder), HKEY_LOCAL_MACHINE));
        // InitSystemPath also sets g_hasWriteAccess, which the write-access tests read right after
        // this call.
        InitSystemPath();
    }

    // Declared first so that it is destroyed last, restoring the environment after the folders and
    // hives are gone.
    CSavedEnvironment m_environment{{"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}};
    TempFolder m_settings;
    // Uses m_settings' path, so it must be declared after m_settings.
    CTestSettingsHives m_hives{m_settings / "hives"};
    TempFolder m_system;
};

}  // namespace

TEST(PathText, NormalisesFoldersAndCutsFilePaths) {
    struct Case { const char* in; const char* folder; const char* normalised; };
    // The folder keeps everything up to the last separator, backslashes become slashes, and a bare
    // name has no folder. Normalising appends a slash, even to a file name, and leaves the empty
    // path empty.
    const Case cases[] = {
        {"", "", ""},
        {"b.twk", "", "b.twk/"},
        {"/a/b.twk", "/a/", "/a/b.twk/"},
        {"/a/b/", "/a/b/", "/a/b/"},
        {"/x.twk", "/", "/x.twk/"},
        {"C:\\web\\site.twk", "C:/web/", "C:/web/site.twk/"},
        {"rel/dir/f", "rel/dir/", "rel/dir/f/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFolderOfPath(c.in), c.folder) << c.in;
        EXPECT_EQ(NormalizeFolderPath(c.in), c.normalised) << c.in;
    }
}

TEST(PathText, LengthLimitsAreStrict) {
    struct Case { bool (*check)(const CString&); int limit; };
    // Each limit is exclusive: one below passes and the limit itself fails. For project paths, 179
    // characters are valid and 180 are not.
    const Case cases[] = {{IsProjectPathLengthValid, 180}, {IsResourcePathLengthValid, 68},
                          {IsFolderNameLengthValid, 60}, {IsFileNameLengthValid, 75}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.check(CString('x', c.limit - 1))) << c.limit;
        EXPECT_FALSE(c.check(CString('x', c.limit))) << c.limit;
    }
}

TEST_F(PathsTest, SystemFolderComesFromTheMachineSettingAndEndsInASeparator) {
    UseSystemFolder(m_system.Path());
    // The stored folder has no trailing separator, so GetSystemPath adds one.
    EXPECT_EQ(GetSystemPath(), pathutil::FromFs(m_system.Path()) + "/");
    EXPECT_EQ(GetHelpContentFolder(), GetSystemPath() + "help/content/");
}

bool UnprivilegedWriteAccess() {
    // TestWriteAccess runs inside RunUnprivileged, and the flag it sets there is what is returned.
    return RunUnprivileged([] {
        TestWriteAccess();
        return g_hasWriteAccess;
    });
}

// Lets the unprivileged user reach and write every hive, so that only the folder under test differs.
void OpenToEveryone(const std::string& root) {
    chmod(root.c_str(), 0777);
    // Folders get 0777 and files 0666, so the unprivileged user can create and rewrite hive files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
}

TEST_F(PathsTest, WriteAccessNeedsAWritableSystemFolderAndLeavesNothingBehind) {
    UseSystemFolder(m_system.Path());
    EXPECT_TRUE(g_hasWriteAccess);
    // The probe leaves no file behind in the system folder.
    EXPECT_EQ(m_system.ListEntries(), "");

    OpenToEveryone(m_settings.Path());
    MakeWritableForAll(m_system.Path());
    EXPECT_TRUE(UnprivilegedWriteAccess());
    // A read-only system folder must make the probe fail, and it still leaves nothing behind.
    MakeReadOnly(m_system.Path());
    EXPECT_FALSE(UnprivilegedWriteAccess());
    EXPECT_EQ(m_system.ListEntries(), "");
}

TEST_F(PathsTest, WriteAccessIsFalseWhenOnlyTheUserSettingsCanBeWritten) {
    UseSystemFolder(m_system.Path());
    ASSERT_TRUE(g_hasWriteAccess);
    OpenToEveryone(m_settings.Path());
    MakeWritableForAll(m_system.Path());
    // The machine hive closes; the user's stays open, so the test value lands there.
    std::string machine = m_settings / "hives/machine";
    // OpenToEveryone left the hive files at 0666. They drop to 0644 before the folder closes, so
    // the machine hive cannot be rewritten either.
    for (const auto& entry : std::filesystem::directory_iterator(machine)) chmod(entry.path().c_str(), 0644);
    MakeReadOnly(machine);
    EXPECT_FALSE(UnprivilegedWriteAccess());
}

TEST_F(PathsTest, WithoutASystemFolderNoProbeIsWritten) {
    TempFolder current;
    std::string before = std::filesystem::current_path().string();
    // An empty working folder shows whether anything is written relative to it while the system
    // path is empty.
    std::filesystem::current_path(current.Path());
    ASSERT_TRUE(SetSettingString("SystemPath", "", HKEY_LOCAL_MACHINE));
    InitSystemPath();
    // The working folder is put back before the checks.
    std::filesystem::current_path(before);
    EXPECT_EQ(GetSystemPath(), "");
    EXPECT_FALSE(g_hasWriteAccess);
    EXPECT_EQ(current.ListEntries(), "");
}

TEST_F(PathsTest, TempFolderIsPrivateToTheUser) {
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    CString temp = GetTempFolder();
    // The folder is a subfolder of XDG_RUNTIME_DIR, created with mode 0700.
    EXPECT_EQ(temp, pathutil::FromFs(runtime / "tarnwick") + "/");
    struct stat info {};
    ASSERT_EQ(stat((runtime / "tarnwick").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link planted where the folder would go is not followed.
    unsetenv("XDG_RUNTIME_DIR");
    TempFolder tmp;
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    // Without XDG_RUNTIME_DIR the folder is made in TMPDIR under a name ending in the effective
    // user id, so the planted link sits exactly there.
    std::string planted = tmp / ("tarnwick-" + std::to_string(geteuid()));
    ASSERT_EQ(symlink(m_system.Path().c_str(), planted.c_str()), 0);
    // A symlink at that name makes GetTempFolder return empty rather than use it.
    EXPECT_EQ(GetTempFolder(), "");
}

TEST_F(PathsTest, DocumentsFolderFollowsTheUserFolderList) {
    TempFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    // With XDG_CONFIG_HOME unset, the user folder list is read from HOME/.config.
    unsetenv("XDG_CONFIG_HOME");
    // Without a Documents folder, the home folder itself is used.
    EXPECT_EQ(GetDocumentsFolder(), pathutil::FromFs(home.Path()) + "/");
    home.Write("Documents/.keep", "");
    EXPECT_EQ(GetDocumentsFolder(), pathutil::FromFs(home / "Documents") + "/");
    home.Write("Texte/.keep", "");
    // The list's XDG_DOCUMENTS_DIR, with $HOME expanded, wins over Documents; Texte is created
    // first.
    home.Write(".config/user-dirs.dirs", "# list\nXDG_DOCUMENTS_DIR=\"$HOME/Texte\"\n");
    EXPECT_EQ(GetDocumentsFolder(), pathutil::FromFs(home / "Texte") + "/");
}
