/*
 * Opens a path or address by spawning xdg-open directly, unless a replacement opener was installed
 * for testing.
 */
#include "platform/ShellOpen.h"

#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/PathUtil.h"

extern char** environ;

namespace shell_open {
namespace {

std::mutex g_lock;
std::function<bool(const CString&)> g_opener;

bool SpawnDesktopOpener(const CString& target) {
    std::string program = "xdg-open";
    std::string argument = pathutil::ToFs(target);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH and passes no shell, so the argument is never interpreted.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the opener when it ends so that no zombie stays behind; nobody waits for the browser.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool OpenWithDesktop(const CString& pathOrUrl) {
    std::function<bool(const CString&)> opener;
    {
        std::lock_guard lock(g_lock);
        opener = g_opener;
    }
    // The opener is copied under the lock and called outside it, so a slow opener does not hold
    // g_lock.
    return opener ? opener(pathOrUrl) : SpawnDesktopOpener(pathOrUrl);
}

void SetOpenerForTesting(std::function<bool(const CString&)> opener) {
    std::lock_guard lock(g_lock);
    g_opener = std::move(opener);
}

}  // namespace shell_open
