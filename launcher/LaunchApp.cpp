#include "launcher/LaunchApp.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "launcher/LaunchLanguage.h"
#include "launcher/LaunchMessage.h"
#include "platform/Cp1252.h"
#include "platform/PathUtil.h"

extern char** environ;

namespace {

constexpr unsigned kNoRightsMessage = 11000;
constexpr int kFirstBackup = 2;
constexpr int kLastBackup = 999;

bool NameIsTaken(const CString& path) {
    struct stat info {};
    return lstat(pathutil::ToFs(path).c_str(), &info) == 0;
}

// A rename that never replaces what is already there: the old program file must not be lost
// when its backup could not be made.
bool RenameWithoutReplacing(const CString& from, const CString& to) {
    const std::string source = pathutil::ToFs(from), target = pathutil::ToFs(to);
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a hard link refuses an existing name just the same.
    if (link(source.c_str(), target.c_str()) != 0) return false;
    unlink(source.c_str());
    return true;
}

}  // namespace

CString GetBackupProgramName(const CString& program, int number) {
    CString name = program;
    name.AppendFormat("_%d", number);
    return name;
}

CLaunchApp::CLaunchApp(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {}

bool CLaunchApp::InitInstance() {
    InitSystemPath();
    ChooseLanguage();

    CString newProgram, program;
    GetSettingString("ProgramNew", newProgram, HKEY_LOCAL_MACHINE);
    GetSettingString("Program", program, HKEY_LOCAL_MACHINE);

    if (!newProgram.IsEmpty() && pathutil::FileExists(newProgram)) {
        if (!g_hasWriteAccess) {
            ShowLaunchError(LoadLocalizedString(kNoRightsMessage));
            return false;
        }
        InstallReplacement(newProgram, program);
    }
    StartProgram(program);
    return true;
}

void CLaunchApp::ChooseLanguage() const {
    std::string text;
    for (size_t i = 0; i < m_arguments.size(); ++i) {
        if (i) text += ' ';
        text += m_arguments[i];
    }
    for (char& ch : text) ch = cp1252::ToLower(ch);
    const std::string key = "-lang:";
    size_t found = text.find(key);
    if (found != std::string::npos) SetLanguageFromArg(CString(text.substr(found + key.size(), 2).c_str()));
}

void CLaunchApp::InstallReplacement(const CString& newProgram, const CString& program) {
    for (int number = kFirstBackup; number <= kLastBackup; ++number) {
        CString backup = GetBackupProgramName(program, number);
        if (NameIsTaken(backup)) continue;
        // Should this fail, the move below finds the old file in its way and leaves everything as it was.
        RenameWithoutReplacing(program, backup);
        break;
    }
    // Only after a successful move: otherwise the next start tries again.
    if (RenameWithoutReplacing(newProgram, program)) SetSettingString("ProgramNew", CString(), HKEY_LOCAL_MACHINE);
}

void CLaunchApp::StartProgram(const CString& program) {
    std::string path = pathutil::ToFs(program);
    std::vector<char*> argv;
    argv.push_back(path.data());
    for (std::string& argument : m_arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The program gets standard input and output, but no other descriptor of ours.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = -1;
    if (posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    m_startedProcess = child;
}
