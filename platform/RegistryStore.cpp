/*
 * Maps registry calls onto the settings files. Each call resolves the hive's path through
 * RegGetHivePath. A read loads the whole file through settingsfile::LoadHive and looks the value
 * up in CSettingsHive; a write passes the change to settingsfile::UpdateHive. Values are raw byte
 * strings with a kind: DWORDs are stored as four little-endian bytes, and strings include their
 * terminating zero. A read fails on a value longer than 4 or 1024 bytes rather than truncating it.
 */
#include "platform/RegistryStore.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/SettingsHive.h"
#include "platform/SettingsHiveFile.h"

namespace {

constexpr size_t kMaxDwordBytes = 4;
constexpr size_t kMaxStringBytes = 1024;  // including the terminating zero

// The folder of the running executable, read from /proc/self/exe. readlink does not add a
// terminator, so a result that fills the buffer is treated as truncated and gives ".". A program
// directly in / gives "/".
std::string ProgramFolder() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return ".";
    std::string path(buffer.data(), static_cast<size_t>(length));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Tries XDG_CONFIG_HOME, then $HOME/.config, then the password entry's home, and finally a
// relative ".config".
std::string UserConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return config;  // the XDG rules ignore a relative value
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.config";
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return std::string(user->pw_dir) + "/.config";
    return ".config";
}

// Loads the whole hive for each read; the output is assigned only when the value is found, so a
// miss leaves it as it was.
bool ReadValue(const CString& keyPath, const CString& valueName, HKEY hive, CSettingsValue& value) {
    CSettingsHive contents;
    settingsfile::LoadHive(RegGetHivePath(hive), contents);
    const CSettingsValue* found = contents.FindValue(keyPath, valueName);
    if (!found) return false;
    value = *found;
    return true;
}

bool WriteValue(const CString& keyPath, const CString& valueName, HKEY hive, uint32_t kind, std::string data) {
    // The change is made inside UpdateHive's callback, so it goes through that function's lock and
    // atomic rewrite.
    return settingsfile::UpdateHive(RegGetHivePath(hive), [&](CSettingsHive& contents) {
        contents.SetValue(keyPath, valueName, kind, std::move(data));
        return true;
    });
}

}  // namespace

std::string RegGetHivePath(HKEY hive) {
    // Any hive other than HKEY_LOCAL_MACHINE is treated as the user hive.
    const bool machine = hive == HKEY_LOCAL_MACHINE;
    if (const char* moved = std::getenv("TARNWICK_SETTINGS_DIR"); moved && moved[0])
        return std::string(moved) + (machine ? "/machine/settings.txt" : "/user/settings.txt");
    return machine ? ProgramFolder() + "/settings.txt" : UserConfigFolder() + "/tarnwick/settings.txt";
}

// Only hives this process may write are repaired, but both paths are passed to TakeDamagedHives.
std::vector<settingsfile::DamagedHive> RegRepairDamagedHives() {
    const std::vector<std::string> paths = {RegGetHivePath(HKEY_LOCAL_MACHINE), RegGetHivePath(HKEY_CURRENT_USER)};
    for (const std::string& path : paths)
        if (settingsfile::CanWriteHive(path)) settingsfile::RepairHive(path);
    return settingsfile::TakeDamagedHives(paths);
}

std::string RegGetLoadProblem(HKEY hive) { return settingsfile::GetLastLoadProblem(RegGetHivePath(hive)); }

bool RegValueExists(const CString& keyPath, const CString& valueName, HKEY hive) {
    CSettingsValue value;
    return ReadValue(keyPath, valueName, hive, value);
}

bool RegQueryDword(const CString& keyPath, const CString& valueName, uint32_t& value, HKEY hive) {
    CSettingsValue stored;
    if (!ReadValue(keyPath, valueName, hive, stored) || stored.data.size() > kMaxDwordBytes) return false;
    // The kind is not examined: any value of up to 4 bytes reads as a number.
    uint32_t number = 0;
    // Builds the number from the last byte down, so the first stored byte ends lowest: bytes 34 12
    // give 0x1234. The unsigned char cast stops bytes above 0x7F from sign-extending.
    for (size_t i = stored.data.size(); i-- > 0;) number = number << 8 | static_cast<unsigned char>(stored.data[i]);
    value = number;
    return true;
}

bool RegQueryString(const CString& keyPath, const CString& valueName, CString& value, HKEY hive) {
    CSettingsValue stored;
    if (!ReadValue(keyPath, valueName, hive, stored) || stored.data.size() > kMaxStringBytes) return false;
    // When there is no zero, find returns npos and substr takes everything, so the value is read
    // whole.
    const size_t zero = stored.data.find('\0');
    value = CString(stored.data.substr(0, zero));
    return true;
}

bool RegSetDword(const CString& keyPath, const CString& valueName, uint32_t value, HKEY hive) {
    std::string data;
    // Little-endian, matching RegQueryDword: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) data += static_cast<char>(value >> (8 * i) & 0xFF);
    return WriteValue(keyPath, valueName, hive, REG_DWORD, std::move(data));
}

bool RegSetString(const CString& keyPath, const CString& valueName, const CString& value, HKEY hive) {
    std::string data = value.str();
    // The zero is stored as part of the data. A text with embedded zeros reads back only up to the
    // first of them.
    data += '\0';
    return WriteValue(keyPath, valueName, hive, REG_SZ, std::move(data));
}

bool RegDeleteValue(const CString& keyPath, const CString& valueName, HKEY hive) {
    return settingsfile::UpdateHive(RegGetHivePath(hive),
                                    [&](CSettingsHive& contents) { return contents.DeleteValue(keyPath, valueName); });
}

bool RegCanSetValues(const CString& keyPath, HKEY hive) {
    (void)keyPath;  // one file holds every key of a hive, so the right is the same for all
    return settingsfile::CanWriteHive(RegGetHivePath(hive));
}
