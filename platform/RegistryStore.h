#pragma once
// The stand-in for the Windows registry: two hives, each a settings file (SettingsHive.h), and the
// raw registry operations on them. Every call finds its hive file anew, reads it (or changes
// it atomically under its lock) and keeps nothing open.
//
// Places: with TARNWICK_SETTINGS_DIR set (read on every call), the machine hive is
// $TARNWICK_SETTINGS_DIR/machine/settings.txt and the user hive $TARNWICK_SETTINGS_DIR/user/settings.txt;
// otherwise the machine hive is settings.txt in the folder of the running program and the user
// hive $XDG_CONFIG_HOME/tarnwick/settings.txt ($XDG_CONFIG_HOME defaulting to ~/.config).
//
// Key paths and value names compare without regard to case (Windows-1252 table); the spelling
// first written is kept. A failed read leaves the output untouched; no operation throws.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/SettingsHiveFile.h"

// The two predefined roots, with the registry's numbers.
enum HKEY : uint32_t {
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
};

// True when the key exists and holds the value (any kind, any size).
bool RegValueExists(const CString& keyPath, const CString& valueName, HKEY hive);
// Reads a value of at most 4 bytes of any kind, as a little-endian number (shorter values are
// zero-extended); a longer value fails.
bool RegQueryDword(const CString& keyPath, const CString& valueName, uint32_t& value, HKEY hive);
// Reads a value of at most 1024 bytes of any kind; the output becomes its bytes up to the first
// zero byte (all of them when there is none). A longer value fails.
bool RegQueryString(const CString& keyPath, const CString& valueName, CString& value, HKEY hive);
// Write REG_DWORD (4 bytes) or REG_SZ (the text and its terminating zero), creating the key and
// the hive file's folders when missing; false when the hive may not be written or the write fails.
bool RegSetDword(const CString& keyPath, const CString& valueName, uint32_t value, HKEY hive);
bool RegSetString(const CString& keyPath, const CString& valueName, const CString& value, HKEY hive);
// Removes one value; false when it does not exist or the hive may not be written.
bool RegDeleteValue(const CString& keyPath, const CString& valueName, HKEY hive);
// The stand-in for opening a key "asking only for KEY_SET_VALUE": true when this process may
// change the hive (its file, when it exists, is writable and its folder writable or creatable).
// The key need not exist yet, since writers create it. Nothing is written.
bool RegCanSetValues(const CString& keyPath, HKEY hive);

// Rewrites each hive that holds malformed lines with every value that could be read of it, the
// damaged file kept beside it, and returns the hives found damaged since the last call, each once
// (see settingsfile::TakeDamagedHives).
std::vector<settingsfile::DamagedHive> RegRepairDamagedHives();

// The hive file's path in the file system's encoding (UTF-8).
std::string RegGetHivePath(HKEY hive);
// "<file>:<line>: <what>" of the last read of the hive that found a problem (malformed lines, an
// unreadable file); empty when the last read was clean.
std::string RegGetLoadProblem(HKEY hive);
