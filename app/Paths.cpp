/*
 * Finds the program's folders (system, help, temp, documents and user data) from a machine
 * setting, the environment and the XDG rules. It also tests whether the system folder and the
 * machine settings can be written. InitSystemPath must run first: it reads the system folder,
 * turns backslashes into slashes, adds a trailing separator, and runs TestWriteAccess, whose
 * result g_hasWriteAccess holds.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Settings.h"
#include "platform/PathUtil.h"
#include "platform/RegistryStore.h"

bool g_hasWriteAccess = false;

namespace {

CString g_systemFolder;
const char kTestValueName[] = "TestLimitedUser";

CString EnvFolder(const char* name) {
    const char* value = std::getenv(name);
    // An unset or empty variable gives an empty text.
    return value && *value ? pathutil::FromFs(value) : CString();
}

// A folder that exists, is not a link, belongs to us and is closed to others.
bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) return false;
    // A folder open to group or others is closed to 0700 rather than refused; it is refused only
    // when that chmod fails.
    return (info.st_mode & 077) == 0 || chmod(path.c_str(), 0700) == 0;
}

// The Documents entry of the user's folder list, e.g. XDG_DOCUMENTS_DIR="$HOME/Texte".
CString DocumentsFromUserDirs(const CString& home) {
    CString config = EnvFolder("XDG_CONFIG_HOME");
    if (config.IsEmpty()) config = pathutil::JoinPath(home, ".config");
    std::ifstream list(pathutil::ToFs(pathutil::JoinPath(config, "user-dirs.dirs")));
    std::string line;
    while (std::getline(list, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        // Only a line that starts with the key and ends in a quote is read, and the first such
        // line decides, even when its value is then rejected.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        CString value = pathutil::FromFs(line.substr(key.size(), line.size() - key.size() - 1));
        if (value.Left(5) == "$HOME") value = home + value.Mid(5);
        // A value that is still not absolute after the $HOME expansion is rejected.
        return value.Left(1) == "/" ? value : CString();
    }
    return CString();
}

bool ProbeFolder(const CString& folder) {
    CString probe = folder + "_" + kTestValueName + ".tmp";
    std::string path = pathutil::ToFs(probe);
    // O_NOFOLLOW refuses a link placed at the probe name, so nothing outside the folder is written
    // through it.
    int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return false;
    bool written = write(out, "123", 3) == 3;
    written = close(out) == 0 && written;
    bool ok = false;
    int in = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in >= 0) {
        char back[3] = {};
        // Access counts only when the three bytes were written, closed and read back unchanged.
        ok = written && read(in, back, 3) == 3 && std::string_view(back, 3) == "123";
        close(in);
    }
    // The probe file is removed whatever the outcome.
    unlink(path.c_str());
    return ok;
}

}  // namespace

bool InitSystemPath() {
    GetSettingString("SystemPath", g_systemFolder, HKEY_LOCAL_MACHINE);
    g_systemFolder = NormalizeFolderPath(g_systemFolder);
    TestWriteAccess();
    return true;
}

CString GetSystemPath() { return g_systemFolder; }

CString GetHelpFolder() { return GetSystemPath() + "help/"; }

CString GetHelpContentFolder() { return GetHelpFolder() + "content/"; }

CString GetTempFolder() {
    CString base = EnvFolder("XDG_RUNTIME_DIR");
    CString name = "tarnwick";
    if (base.IsEmpty() || !pathutil::FolderExists(base)) {
        base = EnvFolder("TMPDIR");
        if (base.IsEmpty() || !pathutil::FolderExists(base)) base = "/tmp";
        // The user id keeps the shared temporary folders of different users apart; the runtime
        // folder is already per user.
        name.AppendFormat("-%u", static_cast<unsigned>(geteuid()));
    }
    CString folder = pathutil::JoinPath(base, name);
    std::string fsFolder = pathutil::ToFs(folder);
    // An existing folder makes mkdir fail harmlessly; the check below decides in every case.
    mkdir(fsFolder.c_str(), 0700);
    // Someone else's folder of that name, or a link planted there, is never used.
    return IsPrivateFolder(fsFolder) ? folder + "/" : CString();
}

CString GetDocumentsFolder() {
    CString home = EnvFolder("HOME");
    if (home.IsEmpty()) return CString();
    CString documents = DocumentsFromUserDirs(home);
    if (documents.IsEmpty() || !pathutil::FolderExists(documents)) {
        documents = pathutil::JoinPath(home, "Documents");
        // The home folder itself is the last fallback.
        if (!pathutil::FolderExists(documents)) documents = home;
    }
    return NormalizeFolderPath(documents);
}

CString GetUserDataFolder() {
    CString base = EnvFolder("XDG_DATA_HOME");
    // The XDG rules ignore a relative setting.
    if (base.IsEmpty() || base[0] != '/') {
        const CString home = EnvFolder("HOME");
        if (home.IsEmpty()) return CString();
        base = pathutil::JoinPath(home, ".local/share");
    }
    return NormalizeFolderPath(pathutil::JoinPath(base, "tarnwick"));
}

CString GetFolderOfPath(const CString& path) {
    CString folder = path;
    folder.Replace('\\', '/');
    int last = folder.ReverseFind('/');
    // A path without any slash has no folder part and gives an empty text; "a\b.txt" gives "a/".
    if (last < 0) return CString();
    if (last == 0) return "/";  // a file in the root folder
    return folder.Left(last) + "/";
}

CString NormalizeFolderPath(const CString& path) {
    CString folder = path;
    folder.Replace('\\', '/');
    return pathutil::WithTrailingSeparator(folder);
}

void TestWriteAccess() {
    g_hasWriteAccess = false;
    // The test value is written first; when that fails, access stays off.
    if (!SetSettingDword(kTestValueName, 1, HKEY_LOCAL_MACHINE)) return;
    // The write above also succeeds through the user's copy; only the machine hive itself counts.
    if (!RegCanSetValues(GetRegistryKeyPath(), HKEY_LOCAL_MACHINE)) return;
    RegDeleteValue(GetRegistryKeyPath(), kTestValueName, HKEY_LOCAL_MACHINE);
    // Without a system folder the probe would land in whatever folder is current.
    if (GetSystemPath().IsEmpty()) return;
    g_hasWriteAccess = ProbeFolder(GetSystemPath());
}

// Each limit is a strict byte count: a project path of 180 bytes is already too long.
bool IsProjectPathLengthValid(const CString& text) { return text.GetLength() < 180; }
bool IsResourcePathLengthValid(const CString& text) { return text.GetLength() < 68; }
bool IsFolderNameLengthValid(const CString& text) { return text.GetLength() < 60; }
bool IsFileNameLengthValid(const CString& text) { return text.GetLength() < 75; }
