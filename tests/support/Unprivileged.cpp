/*
 * Lets tests run as root still observe refused file access. RunUnprivileged forks a child that
 * drops to nobody's ids and reports the check through its exit status. CUnprivilegedFileAccess
 * switches only the file-system ids of the thread, and its destructor sets them back to root.
 */
#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void FindNobody(uid_t& uid, gid_t& gid) {
    const passwd* nobody = getpwnam("nobody");
    uid = nobody ? nobody->pw_uid : 65534;
    gid = nobody ? nobody->pw_gid : 65534;
}

}  // namespace

bool RunUnprivileged(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        uid_t uid = 0;
        gid_t gid = 0;
        FindNobody(uid, gid);
        // Groups are dropped before the user id, because after setuid the process may no longer
        // change them. Exit code 3 marks a failed drop, which the parent reads as false.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(3);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    // A failed wait, or a child ended by a signal, counts as a failed check.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 0;
}

void MakeWritableForAll(const std::string& folder) { chmod(folder.c_str(), 0777); }

void MakeReadOnly(const std::string& folder) { chmod(folder.c_str(), 0555); }

CUnprivilegedFileAccess::CUnprivilegedFileAccess() {
    if (geteuid() != 0) return;
    uid_t uid = 0;
    gid_t gid = 0;
    FindNobody(uid, gid);
    setfsgid(gid);
    setfsuid(uid);
    m_switched = true;
}

CUnprivilegedFileAccess::~CUnprivilegedFileAccess() {
    if (!m_switched) return;
    setfsuid(0);
    setfsgid(0);
}
