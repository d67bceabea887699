/*
 * Tests the launcher's update step. A fixture builds a temporary install folder with a shell
 * script as the program, records its path in the settings hives, and captures launch error
 * messages instead of showing them. Each test may stage a replacement file and its ProgramNew
 * setting, run CLaunchApp, wait for the started script and read what it wrote. It then checks what
 * the install folder holds, what the setting says afterwards and whether any message was raised.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Settings.h"
#include "launcher/LaunchApp.h"
#include "launcher/LaunchLanguage.h"
#include "launcher/LaunchMessage.h"
#include "platform/PathUtil.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

// An install folder with a program and settings that point at it. The folder's name holds
// ".exe" so that a backup name made by changing the whole path would show.
class LaunchAppTest : public testing::Test {
protected:
    // The settings name the program before any CLaunchApp is made. The error hook collects each
    // message text so that tests can count and compare them.
    LaunchAppTest() {
        WriteProgram(m_program, "old");
        EXPECT_TRUE(SetSettingString("SystemPath", pathutil::FromFs(m_install), HKEY_LOCAL_MACHINE));
        EXPECT_TRUE(SetSettingString("Program", pathutil::FromFs(m_program), HKEY_LOCAL_MACHINE));
        SetLaunchErrorForTesting([this](const CString& text) { m_messages.push_back(text); });
    }
    // The error hook and the language are process-wide, so both are put back before the next test.
    ~LaunchAppTest() override {
        SetLaunchErrorForTesting(nullptr);
        SetLanguageFromArg("en");
    }

    // A program that writes its name, its arguments one a line, and `mark` to out.txt.
    void WriteProgram(const std::string& path, const std::string& mark) {
        // The path is made relative to m_root by cutting off its prefix and the slash, so `path`
        // must lie inside m_root. Printing "$0" shows which path the launcher actually ran.
        m_root.Write(path.substr(m_root.Path().size() + 1),
                     "#!/bin/sh\n{ printf '%s\\n' " + mark + " \"$0\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                         m_out + "'\n");
        // Without the execute bits the launcher could not start the script.
        chmod(path.c_str(), 0755);
    }

    void SetReplacement(const std::string& path) {
        ASSERT_TRUE(SetSettingString("ProgramNew", pathutil::FromFs(path), HKEY_LOCAL_MACHINE));
    }

    // If the read leaves the value untouched, the result stays "unset", which is distinct from a
    // setting that was emptied.
    CString ReplacementSetting() {
        CString value = "unset";
        GetSettingString("ProgramNew", value, HKEY_LOCAL_MACHINE);
        return value;
    }

    // Runs the launcher and waits for the program it started; the program's output or "" for none.
    std::string Launch(std::vector<std::string> arguments = {}) {
        // Removing the old output first means "" can only come from a run that wrote nothing.
        std::filesystem::remove(m_out);
        CLaunchApp app(std::move(arguments));
        EXPECT_TRUE(app.InitInstance());
        // A negative id means the launcher started nothing. Waiting for the child makes sure the
        // script has finished writing before the file is read.
        pid_t child = app.GetStartedProcess();
        if (child < 0) return "";
        int status = 0;
        waitpid(child, &status, 0);
        return ReadWholeFile(m_out);
    }

    std::string Mark(const std::string& path) {
        std::string text = ReadWholeFile(path);
        // The mark follows the 14 characters of "printf '%s\n' " in the script text, and every
        // mark used here is three letters long.
        return text.substr(text.find("printf '%s\\n' ") + 14, 3);
    }

    std::string InstallEntries() {
        std::vector<std::string> names;
        // The names are sorted and joined with a trailing blank, e.g. "Tarnwick Tarnwick_2 ", so
        // the whole folder can be compared as one string.
        for (const auto& entry : std::filesystem::directory_iterator(m_install)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        std::string list;
        for (const auto& name : names) list += name + " ";
        return list;
    }

    TempFolder m_root;
    // Declared after m_root, so the root exists when the hives folder inside it is set up.
    CTestSettingsHives m_hives{m_root / "hives"};
    std::string m_install = m_root / "tw.exe";
    std::string m_program = m_install + "/Tarnwick";
    std::string m_new = m_install + "/Tarnwick_new";
    std::string m_out = m_root / "out.txt";
    std::vector<CString> m_messages;
};

// Lets the unprivileged user reach and write the settings, so that only the install folder differs.
void OpenToEveryone(const std::string& root) {
    chmod(root.c_str(), 0777);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
}

}  // namespace

// After the first launch the old program is kept as Tarnwick_2, and the script reports m_program
// as $0, so the installed path ran rather than Tarnwick_new. Arguments with blanks, quotes, an
// empty string and shell characters each arrive unchanged as one argument.
TEST_F(LaunchAppTest, ReplacementIsInstalledAndTheOldFileKeptUnderTheNextFreeNumber) {
    WriteProgram(m_new, "new");
    SetReplacement(m_new);
    const std::vector<std::string> arguments = {"/home/u/My Site/a b.twk", "-LANG:DE", "\"quoted\" 'x'", "", "$HOME;*"};
    EXPECT_EQ(Launch(arguments), "new\n" + m_program + "\n[/home/u/My Site/a b.twk]\n[-LANG:DE]\n[\"quoted\" 'x']\n[]\n[$HOME;*]\n");
    EXPECT_EQ(Mark(m_program), "new");
    EXPECT_EQ(Mark(m_program + "_2"), "old");
    EXPECT_FALSE(std::filesystem::exists(m_new));
    EXPECT_EQ(ReplacementSetting(), "");
    EXPECT_TRUE(m_messages.empty());

    // The next update finds number 2 taken.
    WriteProgram(m_new, "nxt");
    // Tarnwick_2 already exists, so the current program, marked "new", is moved to Tarnwick_3.
    SetReplacement(m_new);
    EXPECT_EQ(Launch(), "nxt\n" + m_program + "\n");
    EXPECT_EQ(Mark(m_program + "_3"), "new");
    EXPECT_EQ(Mark(m_program + "_2"), "old");
    EXPECT_EQ(ReplacementSetting(), "");
    EXPECT_EQ(InstallEntries(), "Tarnwick Tarnwick_2 Tarnwick_3 ");
}

TEST_F(LaunchAppTest, MissingReplacementChangesNothingAndTheProgramStarts) {
    // A replacement path that does not exist leaves the setting as it was and makes no backup.
    SetReplacement(m_install + "/gone");
    EXPECT_EQ(Launch({"a.twk"}), "old\n" + m_program + "\n[a.twk]\n");
    EXPECT_EQ(ReplacementSetting(), pathutil::FromFs(m_install + "/gone"));
    EXPECT_FALSE(std::filesystem::exists(m_program + "_2"));
    EXPECT_TRUE(m_messages.empty());
}

// Without a free backup name the old program stays where it is and the replacement keeps waiting.
TEST_F(LaunchAppTest, WhenNoBackupNameIsFreeTheOldProgramIsNotOverwritten) {
    WriteProgram(m_new, "new");
    SetReplacement(m_new);
    // Every backup name from 2 to 999 is taken here, so the launcher finds none free and the old
    // program still runs.
    for (int number = 2; number <= 999; ++number) m_root.Write("tw.exe/Tarnwick_" + std::to_string(number), "");
    EXPECT_EQ(Launch(), "old\n" + m_program + "\n");
    EXPECT_EQ(Mark(m_new), "new");
    EXPECT_EQ(ReplacementSetting(), pathutil::FromFs(m_new));
}

TEST_F(LaunchAppTest, WithoutAProgramNothingStarts) {
    // A missing file and an empty setting both end with no process, so Launch returns "".
    ASSERT_TRUE(SetSettingString("Program", pathutil::FromFs(m_install + "/missing"), HKEY_LOCAL_MACHINE));
    EXPECT_EQ(Launch({"a.twk"}), "");
    ASSERT_TRUE(SetSettingString("Program", "", HKEY_LOCAL_MACHINE));
    EXPECT_EQ(Launch({"a.twk"}), "");
}

TEST_F(LaunchAppTest, ReadOnlyInstallFolderGivesTheMessageAndStartsNothing) {
    WriteProgram(m_new, "new");
    SetReplacement(m_new);
    OpenToEveryone(m_root / "hives");
    MakeWritableForAll(m_root.Path());  // the program could write its output, were it started
    MakeReadOnly(m_install);
    // Every check is folded into the lambda's result, since the lambda runs as another user.
    // InitInstance must fail and start nothing. It must raise exactly one message, the text
    // LoadLocalizedString gives for 11000, in the language chosen by -lang:de (index 2).
    bool refused = RunUnprivileged([this] {
        CLaunchApp app({"-lang:de"});
        return !app.InitInstance() && app.GetStartedProcess() == -1 && m_messages.size() == 1 &&
               m_messages[0] == LoadLocalizedString(11000) && GetLanguageIndex() == 2;
    });
    EXPECT_TRUE(refused);
    // Nothing ran, and the staged update is left exactly as it was, still waiting in the setting.
    EXPECT_FALSE(std::filesystem::exists(m_out));
    EXPECT_EQ(Mark(m_program), "old");
    EXPECT_EQ(Mark(m_new), "new");
    EXPECT_EQ(ReplacementSetting(), pathutil::FromFs(m_new));
}
