#pragma once
// Settings under the product key, with the per-user override of machine-wide values: a value
// read machine-wide is looked up in the user's hive first; it is written to the user's hive when
// that already holds it or when the machine-wide write fails. Per-user values stay in the user's
// hive. The helpers hold no defaults: a read that finds nothing returns false and leaves the
// output as the caller set it.
#include <cstdint>

#include "platform/CString.h"
#include "platform/RegistryStore.h"

// "Software\\Corvane\\Tarnwick\\2006", the same for both hives and for the launcher.
CString GetRegistryKeyPath();

bool GetSettingDword(const CString& valueName, uint32_t& value, HKEY hive);
// Texts up to 1023 bytes.
bool GetSettingString(const CString& valueName, CString& value, HKEY hive);
// True when the value was written to some hive.
bool SetSettingDword(const CString& valueName, uint32_t value, HKEY hive);
bool SetSettingString(const CString& valueName, const CString& value, HKEY hive);
