#pragma once
// Tests of "no write access" need a user whom the file system refuses. Root is never refused,
// so as root the check runs in a child process that has dropped to user "nobody".
#include <functional>
#include <string>

// Runs `check` without privileges and returns its result (true/false). As root it forks and
// switches to nobody:nogroup; otherwise it runs in place.
bool RunUnprivileged(const std::function<bool()>& check);
// Makes a folder writable by the unprivileged user too (mode 0777).
void MakeWritableForAll(const std::string& folder);
// Makes a folder read-only for everyone but root (mode 0555).
void MakeReadOnly(const std::string& folder);

// While the object lives, the file system treats the calling thread as user "nobody" (as root;
// any other user is refused by the file modes already and nothing changes). For a refused write
// inside a process that must not fork, such as one that holds windows.
class CUnprivilegedFileAccess {
public:
    CUnprivilegedFileAccess();
    ~CUnprivilegedFileAccess();
    CUnprivilegedFileAccess(const CUnprivilegedFileAccess&) = delete;
    CUnprivilegedFileAccess& operator=(const CUnprivilegedFileAccess&) = delete;

private:
    bool m_switched = false;
};
