#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

bool RunUnprivileged(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const passwd* nobody = getpwnam("nobody");
        uid_t uid = nobody ? nobody->pw_uid : 65534;
        gid_t gid = nobody ? nobody->pw_gid : 65534;
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(3);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 0;
}

void MakeWritableForAll(const std::string& folder) { chmod(folder.c_str(), 0777); }

void MakeReadOnly(const std::string& folder) { chmod(folder.c_str(), 0555); }
