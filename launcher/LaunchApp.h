#pragma once
// The launcher: installs a replacement of the main program file that an update left behind
// (`ProgramNew`), keeping the old file under a numbered backup name, then starts the program
// named by `Program` with the launcher's own arguments.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/CString.h"

class CLaunchApp {
public:
    // `arguments`: the launcher's arguments without its own name; handed on unchanged.
    explicit CLaunchApp(std::vector<std::string> arguments);

    // The whole start. False when a replacement waits but may not be installed: the message has
    // been shown and nothing was started. True otherwise, whether or not the start worked.
    bool InitInstance();

    // The started program's process id; -1 when none was started. Nobody needs to wait for it
    // but a test.
    pid_t GetStartedProcess() const { return m_startedProcess; }

private:
    void ChooseLanguage() const;
    // Moves `newProgram` into the place of `program`, the old file to the first free backup name.
    static void InstallReplacement(const CString& newProgram, const CString& program);
    void StartProgram(const CString& program);

    std::vector<std::string> m_arguments;
    pid_t m_startedProcess = -1;
};

// "<program>_<n>": the name the old program file is kept under.
CString GetBackupProgramName(const CString& program, int number);
