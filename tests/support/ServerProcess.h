#pragma once
// A test server program started for one test: it prints the port it listens on as the first
// thing on its output, and is stopped when the test ends.
#include <string>
#include <vector>

#include <sys/types.h>

class CServerProcess {
public:
    // Starts `arguments` (the program's path first) and waits for the port; throws when the
    // program does not start or prints no port (`what` names the server in the message).
    CServerProcess(std::vector<std::string> arguments, const std::string& what);
    ~CServerProcess();
    CServerProcess(const CServerProcess&) = delete;
    CServerProcess& operator=(const CServerProcess&) = delete;

    int Port() const { return m_port; }
    // Kills the server at once, as a crash or a cut line would.
    void Kill();

private:
    pid_t m_pid = -1;
    int m_port = 0;
};
