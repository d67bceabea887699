#pragma once
// A pyftpdlib server on 127.0.0.1, started for one test and stopped at its end, serving a fresh
// folder that the test reads and writes directly.
#include <string>
#include <vector>

#include <sys/types.h>

#include "tests/support/TempFolder.h"

class FtpTestServer {
public:
    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "s3cret-pw";

    // `options` are extra arguments of the server script (the faults it should show).
    explicit FtpTestServer(std::vector<std::string> options = {});
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int Port() const { return m_port; }
    const TempFolder& Root() const { return m_root; }
    bool Exists(const std::string& path) const;
    // Kills the server at once, as a crash or a cut line would; its folder stays.
    void Kill();

    // The lines of the file that the option --command-log named: one command a line, its name
    // alone, or with its argument under --log-arguments (never a password).
    static std::vector<std::string> ReadCommandLog(const std::string& path);

private:
    TempFolder m_root;
    pid_t m_pid = -1;
    int m_port = 0;
};
