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
