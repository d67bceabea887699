/*
 * Spawns a server program with its standard output redirected into a pipe and reads the first
 * integer it prints as its port. Destruction stops the child with SIGTERM, while Kill stops it at
 * once with SIGKILL. Both reap the child with waitpid. Kill also sets the pid to -1, so a later
 * destructor does nothing.
 */
#include "tests/support/ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

extern char** environ;

CServerProcess::CServerProcess(std::vector<std::string> arguments, const std::string& what)
{
    std::vector<char*> argv;
    // argv points into `arguments`, which outlives the spawn; data() gives the writable char* that
    // posix_spawn's argument list takes.
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    int failed = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that fscanf sees end of file once the child's copies
    // close, instead of waiting on a pipe it holds open itself.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("the " + what + " did not start");
    }
    FILE* output = fdopen(pipeEnds[0], "r");
    // Output that is not a number, or a port of zero or below, counts as no port. The child is
    // killed before throwing, because a throwing constructor never runs the destructor.
    if (!output || std::fscanf(output, "%d", &m_port) != 1 || m_port <= 0) {
        if (output)
            std::fclose(output);
        Kill();
        throw std::runtime_error("the " + what + " gave no port");
    }
    std::fclose(output);
}

CServerProcess::~CServerProcess()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

void CServerProcess::Kill()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}
