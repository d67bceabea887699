#pragma once
// One settings hive on disk: reading it, and changing it atomically under a file lock.
// Paths here are file-system (UTF-8) paths.
//
// A change takes an exclusive flock on "<hive>.lock" beside the file, reads the file again,
// applies the change, writes "<hive>.tmp.<pid>.<n>" in the same folder, fsyncs it and renames it
// over the hive, so a reader sees the old file or the new one, never a part. A hive with
// malformed lines is reported (GetLastLoadProblem, one line on stderr per new problem) and its
// well-formed lines still count; before a change replaces it, the damaged file is kept beside it
// as "<hive>.damaged" (or ".damaged.2" ... when that exists).
#include <functional>
#include <string>
#include <vector>

#include "platform/SettingsHive.h"

namespace settingsfile {

// Reads the hive; a missing file is an empty hive. False (hive empty) when the file exists but
// cannot be read or is too large; malformed lines do not make it fail.
bool LoadHive(const std::string& path, CSettingsHive& hive);

// Applies `change` to the current contents under the lock and writes the result. `change`
// returns false to leave the file as it is (the result is then false). False when the folder
// cannot be created, the file exists but may not be written, or any step of the write fails;
// the hive is then unchanged.
bool UpdateHive(const std::string& path, const std::function<bool(CSettingsHive&)>& change);

// True when this process may change the hive: the file, when it exists, is writable, and its
// folder is writable (or, when missing, could be created). Nothing is written.
bool CanWriteHive(const std::string& path);

// "<path>:<line>: <what>" for the last load of `path` that found a problem; empty when the last
// load was clean or the file was never read.
std::string GetLastLoadProblem(const std::string& path);

// A damaged hive for the user to hear of: what was wrong with it ("line N: what") and where the
// damaged file was kept (empty when it could not be repaired, and so was not replaced).
struct DamagedHive {
    std::string path;
    std::string problem;
    std::string copy;
};
// Rewrites the hive, when it holds malformed lines, with what could be read of it; the damaged
// file is kept beside it (UpdateHive). Nothing happens to a whole hive.
void RepairHive(const std::string& path);
// The hives found damaged since the last call, each once: those repaired by a write (RepairHive
// or any other change) and those that are still damaged because they may not be written.
std::vector<DamagedHive> TakeDamagedHives(const std::vector<std::string>& paths);

// Files above this size are not read (reported as a problem).
constexpr size_t kMaxHiveFileSize = 16 * 1024 * 1024;

}  // namespace settingsfile
