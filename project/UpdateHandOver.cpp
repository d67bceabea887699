/*
 * Carries out the update hand-over and the start-up file work around it. ParseUpdateSwitches reads
 * the raw command line. RunUpdateHandOver then checks write access, reads and verifies the package
 * once, and installs it through InstallArchiveInto. It deletes the package and its .sig file,
 * moves each waiting _new file over its target and starts the new program. Each file replacement
 * goes through CopyOver, which writes a temporary file beside the target and renames it into
 * place; the callers retry it with a wait between attempts. Two process-wide slots, the retry wait
 * and the signature hook, change only through the testing setters.
 */
#include "project/UpdateHandOver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/Paths.h"
#include "app/Settings.h"
#include "platform/PathUtil.h"
#include "project/CZipReader.h"
#include "project/PackageSignature.h"
#include "project/StagedInstall.h"

// Declared here so that posix_spawn can hand the current environment to the new program.
extern char** environ;

namespace {

// Function-local statics exist before their first use, whatever order the file-level objects are
// initialised in.
std::function<void()>& RetryWait() {
    static std::function<void()> wait;
    return wait;
}

std::function<void()>& SignatureCheckedHook() {
    static std::function<void()> hook;
    return hook;
}

// A test wait, when one is set, replaces the 500 ms sleep entirely.
void WaitBeforeRetry() {
    if (RetryWait())
        RetryWait()();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

struct Replacement {
    const char* source;
    const char* target;
};
// Each source is appended directly to the install folder string and, after unpacking, moved over
// its target. MoveFileWithRetries skips missing sources.
const Replacement kReplacements[] = {
    {"Tarnwick_new", "Tarnwick"},
    {"system2006/TarnwickResDe_new.twkres", "system2006/TarnwickResDe.twkres"},
    {"system2006/TarnwickResEn_new.twkres", "system2006/TarnwickResEn.twkres"},
    {"system2006/TarnwickResIt_new.twkres", "system2006/TarnwickResIt.twkres"},
    {"system2006/TarnwickResSv_new.twkres", "system2006/TarnwickResSv.twkres"},
};

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat counts a link as existing even when what it points to is gone.
    return lstat(path.c_str(), &info) == 0;
}

// Clears a read-only target, as the attribute reset does on other systems.
void MakeWritable(const std::string& path) {
    struct stat info {};
    // Only regular files get the owner write bit, and their other permission bits are kept. Links
    // and missing paths are left alone.
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

// The source's bytes and mode in a new file beside the target, flushed, renamed over it.
bool CopyOver(const std::string& source, const std::string& target) {
    // The temporary name is the target's name plus six random characters. It therefore lies in the
    // same folder, and the final rename replaces the target in one step.
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat info {};
    std::string temp = target + ".XXXXXX";
    // When the source is not a regular file, no temporary file is made at all.
    int out = fstat(in, &info) == 0 && S_ISREG(info.st_mode) ? mkstemp(temp.data()) : -1;
    bool ok = out >= 0;
    char block[65536];
    while (ok) {
        ssize_t got = read(in, block, sizeof block);
        // An interrupted read is retried. A result of 0 ends a complete copy, and a negative
        // result fails it.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) { ok = got == 0; break; }
        // A short write counts as a failure; the rest of the block is not tried again.
        ok = write(out, block, static_cast<size_t>(got)) == got;
    }
    close(in);
    if (out < 0) return false;
    // Copies the source's permission bits without setuid, setgid and sticky. Each step runs even
    // after an earlier failure, so the file is always closed, and ok stays false once it is false.
    ok = fchmod(out, info.st_mode & 0777) == 0 && ok;
    ok = fsync(out) == 0 && ok;
    ok = close(out) == 0 && ok;
    if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
    // On any failure the temporary file is removed and the target keeps its old contents.
    if (!ok) unlink(temp.c_str());
    return ok;
}

int FindNoCase(const CString& text, const char* needle) {
    CString upperText = text, upperNeedle = needle;
    return upperText.MakeUpper().Find(upperNeedle.MakeUpper());
}

// Optional white space and sign, then digits; 0 without digits.
int LeadingInteger(const CString& text) {
    // For example, " +42x" gives 42, "-7" gives -7 and "x" gives 0. The value is capped at
    // 2147483647 after each digit, so "-99999999999" gives -2147483647.
    int i = 0, sign = 1;
    while (i < text.GetLength() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.GetLength() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
    long long value = 0;
    for (; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 2147483647LL);
    return static_cast<int>(sign * value);
}

void StartProgram(const CString& path) {
    std::string program = pathutil::ToFs(path);
    char* argv[] = {program.data(), nullptr};
    pid_t child = 0;
    // Nothing waits for the child; it gets only the program path as argv[0].
    posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ);
}

}  // namespace

UpdateSwitches ParseUpdateSwitches(const CString& commandLine) {
    UpdateSwitches switches;
    // "-updateid:\"" does not contain "-update:\"", so each search finds only its own switch.
    int id = commandLine.Find("-updateid:\"");
    // Reading starts 11 characters on, just past -updateid:" including its quote. For example,
    // -updateid:"123" gives 123, because the closing quote ends the digits.
    if (id >= 0) switches.packageId = LeadingInteger(commandLine.Mid(id + 11));
    int lang = commandLine.Find("-lang:\"");
    // Takes exactly the two characters after the 7-character -lang:", whatever they are. Without
    // the switch the default "en" stays.
    if (lang >= 0) switches.languageCode = commandLine.Mid(lang + 7, 2);
    int at = commandLine.Find("-update:\"");
    switches.updatePresent = at >= 0;
    if (at >= 0) {
        // The path starts after the 9-character -update:" and runs to the next quote, so
        // -update:"/tmp/p.zip" gives /tmp/p.zip. Without a closing quote, wellFormed stays false
        // and no path is set.
        int end = commandLine.Find('"', at + 9);
        switches.wellFormed = end >= 0;
        if (end >= 0) switches.archivePath = commandLine.Mid(at + 9, end - at - 9);
    }
    return switches;
}

CString GetInstallFolder() {
    CString folder;
    if (!GetSettingString("SystemPath", folder, HKEY_LOCAL_MACHINE)) return CString();
    folder = NormalizeFolderPath(folder);
    // Deleting the 11 characters and searching again removes every occurrence, so
    // "/opt/x/system2006/" becomes "/opt/x/".
    for (int at; (at = FindNoCase(folder, "system2006/")) >= 0;) folder.Delete(at, 11);
    return folder;
}

bool IsSelfUpdatePossible(const CString& installFolder) {
    // access() checks the process's real user, and an empty folder counts as not writable.
    return !installFolder.IsEmpty() && access(pathutil::ToFs(installFolder).c_str(), W_OK) == 0;
}

const char* DescribeHandOverResult(HandOverResult result) {
    switch (result) {
        case HandOverResult::Installed: return "The update was installed.";
        case HandOverResult::NotOpened: return "The update package cannot be opened; nothing was installed.";
        case HandOverResult::SignatureRejected:
            return "The update package has no valid signature; nothing was installed.";
        case HandOverResult::NotWritable:
            return "The program folder cannot be changed by this user, so the program cannot update itself; "
                   "nothing was installed.";
        case HandOverResult::UnpackFailed:
            return "The update package could not be unpacked completely into the program folder; nothing was "
                   "installed and the package was kept.";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

HandOverResult RunUpdateHandOver(const UpdateSwitches& switches, const CString& installFolder) {
    // Every early return leaves both the install folder and the package unchanged.
    if (!IsSelfUpdatePossible(installFolder)) return HandOverResult::NotWritable;
    // The signature is checked before the archive is parsed at all.
    if (!pathutil::FileExists(switches.archivePath)) return HandOverResult::NotOpened;
    // One read of the package: the bytes checked are the bytes unpacked, whatever happens to the
    // file afterwards.
    std::vector<unsigned char> package;
    if (!LoadSignedPackage(switches.archivePath, package)) return HandOverResult::SignatureRejected;
    // The test hook runs between the signature check and parsing.
    if (SignatureCheckedHook()) SignatureCheckedHook()();
    CZipReader zip;
    if (!zip.OpenMemory(std::move(package))) return HandOverResult::NotOpened;
    // On failure InstallArchiveInto has already put the folder back, and the package files stay on
    // disk.
    if (!InstallArchiveInto(zip, installFolder)) return HandOverResult::UnpackFailed;
    zip.Close();
    // The package and its signature file are deleted only after a complete install.
    unlink(pathutil::ToFs(switches.archivePath).c_str());
    unlink(pathutil::ToFs(switches.archivePath + ".sig").c_str());
    for (const Replacement& row : kReplacements)
        MoveFileWithRetries(installFolder + row.source, installFolder + row.target, 60);
    StartProgram(installFolder + "Tarnwick");
    // A missing or zero id writes nothing. The setting's name takes the language code, for example
    // UpdatePackageID_de.
    if (switches.packageId > 0)
        SetSettingDword("UpdatePackageID_" + switches.languageCode, static_cast<uint32_t>(switches.packageId),
                        HKEY_LOCAL_MACHINE);
    return HandOverResult::Installed;
}

bool MoveFileWithRetries(const CString& source, const CString& target, int seconds) {
    const std::string from = pathutil::ToFs(source), to = pathutil::ToFs(target);
    if (!Exists(from)) return false;
    MakeWritable(to);
    // Makes 2 × seconds attempts, with a wait before every attempt except the first. For 60
    // seconds that is 120 attempts and about 59.5 s of waiting.
    for (int attempt = 0; attempt < 2 * seconds; ++attempt) {
        if (attempt > 0) WaitBeforeRetry();
        if (CopyOver(from, to)) {
            // The source is deleted only once its copy is in place.
            unlink(from.c_str());
            return true;
        }
    }
    return false;
}

bool DeleteFileWithRetries(const CString& path, int seconds) {
    const std::string file = pathutil::ToFs(path);
    if (!Exists(file)) return false;
    MakeWritable(file);
    for (int attempt = 0; attempt < 2 * seconds; ++attempt) {
        if (attempt > 0) WaitBeforeRetry();
        // Deletion is tried first; errno is checked only after a failure, to decide whether to
        // wait.
        if (unlink(file.c_str()) == 0) return true;
        // Only a file in use is worth waiting for; anything else will not change by waiting.
        if (errno != EBUSY && errno != ETXTBSY && errno != EINTR && errno != EAGAIN) return false;
    }
    return false;
}

CString GetTemporaryProgramCopyPath() {
    // Without a temporary folder there is no copy path, and the caller does nothing.
    CString temp = GetTempFolder();
    return temp.IsEmpty() ? CString() : pathutil::JoinPath(temp, "Tarnwick_temp");
}

void DeleteTemporaryProgramCopy() {
    CString copy = GetTemporaryProgramCopyPath();
    if (!copy.IsEmpty()) DeleteFileWithRetries(copy, 60);
}

void ReplaceCompanionProgram(const CString& programPath) {
    // Unlike MoveFileWithRetries, a missing _va_new simply returns, and the attempt count is fixed
    // at 120.
    const std::string waiting = pathutil::ToFs(programPath + "_va_new"), companion = pathutil::ToFs(programPath + "_va");
    if (!Exists(waiting)) return;
    MakeWritable(companion);
    for (int attempt = 0; attempt < 120; ++attempt) {
        if (attempt > 0) WaitBeforeRetry();
        if (CopyOver(waiting, companion)) {
            unlink(waiting.c_str());
            return;
        }
    }
}

// Assigning an empty function makes WaitBeforeRetry sleep again.
void SetRetryWaitForTesting(std::function<void()> wait) { RetryWait() = std::move(wait); }

void SetSignatureCheckedHookForTesting(std::function<void()> hook) { SignatureCheckedHook() = std::move(hook); }
