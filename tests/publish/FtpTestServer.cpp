/*
 * Runs the python3 FTP test script as a child process for the life of one object. The constructor
 * spawns it with the root folder, the credentials and any extra options, then reads the port from
 * the first number the script prints on standard output. The destructor ends the child with
 * SIGTERM and reaps it. Kill ends it with SIGKILL at once and clears the process id, so a later
 * Kill or the destructor does nothing.
 */
#include "tests/publish/FtpTestServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

extern char** environ;

FtpTestServer::FtpTestServer(std::vector<std::string> options)
{
    std::vector<std::string> arguments{"/usr/bin/python3", FTP_TEST_SERVER_SCRIPT, "--root", m_root.Path(),
                                       "--user", kUser, "--password", kPassword};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // argv points into the strings held by `arguments`, so `arguments` has to stay alive until
    // posix_spawn has returned.
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The child keeps only the write end, as its standard output.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    int failed = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that fscanf sees end of file if the child exits without
    // printing a port.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("the FTP test server did not start");
    }
    FILE* output = fdopen(pipeEnds[0], "r");
    // A missing number or a port of zero or less counts as a failed start. The child is killed and
    // reaped before the throw, so no server outlives the object.
    if (!output || std::fscanf(output, "%d", &m_port) != 1 || m_port <= 0) {
        if (output)
            std::fclose(output);
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        throw std::runtime_error("the FTP test server gave no port (is python3-pyftpdlib installed?)");
    }
    std::fclose(output);
}

FtpTestServer::~FtpTestServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

void FtpTestServer::Kill()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        // With -1 stored, the destructor and any further Kill call skip the process.
        m_pid = -1;
    }
}

bool FtpTestServer::Exists(const std::string& path) const
{
    struct stat status {};
    return stat((m_root / path).c_str(), &status) == 0;
}

std::vector<std::string> FtpTestServer::ReadCommandLog(const std::string& path)
{
    std::vector<std::string> lines;
    std::string text = ReadWholeFile(path);
    // Splits on '\n' and drops the separators. A final newline adds no empty line, because the
    // loop stops once start reaches the end; for example, "A\nB\n" gives {"A", "B"}.
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}
