#include "app/Settings.h"

namespace {

constexpr char kProductKeyPath[] = "Software\\Corvane\\Tarnwick\\2006";

// The read rule: a machine-wide read asks the user's hive first, and the user's copy wins.
template <typename Value, typename Query>
bool ReadSetting(const CString& valueName, Value& value, HKEY hive, Query query) {
    const CString key = GetRegistryKeyPath();
    if (hive == HKEY_LOCAL_MACHINE && query(key, valueName, value, HKEY_CURRENT_USER)) return true;
    return query(key, valueName, value, hive);
}

// The write rule: a machine-wide value goes to the user's hive when that already holds it, else
// to the machine hive, and falls back to the user's hive when the machine write fails.
template <typename Value, typename Write>
bool WriteSetting(const CString& valueName, const Value& value, HKEY hive, Write write) {
    const CString key = GetRegistryKeyPath();
    if (hive == HKEY_LOCAL_MACHINE && RegValueExists(key, valueName, HKEY_CURRENT_USER))
        return write(key, valueName, value, HKEY_CURRENT_USER);
    if (write(key, valueName, value, hive)) return true;
    if (hive == HKEY_LOCAL_MACHINE) return write(key, valueName, value, HKEY_CURRENT_USER);
    return false;
}

}  // namespace

CString GetRegistryKeyPath() { return CString(kProductKeyPath); }

bool GetSettingDword(const CString& valueName, uint32_t& value, HKEY hive) {
    return ReadSetting(valueName, value, hive, RegQueryDword);
}

bool GetSettingString(const CString& valueName, CString& value, HKEY hive) {
    return ReadSetting(valueName, value, hive, RegQueryString);
}

bool SetSettingDword(const CString& valueName, uint32_t value, HKEY hive) {
    return WriteSetting(valueName, value, hive, RegSetDword);
}

bool SetSettingString(const CString& valueName, const CString& value, HKEY hive) {
    return WriteSetting(valueName, value, hive, RegSetString);
}
