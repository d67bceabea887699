#pragma once
// One settings hive in memory (the stand-in for one registry hive): keys named by paths, each
// holding named values of a kind with their raw bytes, and the hive's text form.
//
// The text form, one item per line:
//   ; comment
//   [Software\\Corvane\\Tarnwick\\2006]
//   "SystemPath"=sz:"/opt/tarnwick/system"
//   "RecentMax"=dword:00000004
//   "Other"=hex(3):01,ff,20
// `sz` holds REG_SZ bytes without their terminating zero, `dword` a 4-byte REG_DWORD, `hex(K)`
// any kind K (in hex) with any bytes. Inside [..] and "..", `\\` is a backslash and `\xHH` any
// byte; the writer escapes every byte below 0x20 or from 0x7F up and " [ ] =, so any byte string
// round-trips, no name or value can change the structure, and the file stays ASCII.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"

// Value kinds, with the registry's numbers.
constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;

struct CSettingsValue {
    CString name;      // as first written
    uint32_t kind = REG_NONE;
    std::string data;  // raw bytes; REG_SZ includes its terminating zero
};

struct CSettingsKey {
    CString path;  // as first written
    std::vector<CSettingsValue> values;
};

class CSettingsHive {
public:
    // Parses the text form. Malformed lines are skipped and counted; the well-formed lines
    // still count, the values below a malformed key line too (under its path as well as it can
    // be read). Never throws on any input.
    void Parse(std::string_view text);
    std::string Serialise() const;

    // Key paths and value names compare without regard to case (Windows-1252 table).
    const CSettingsValue* FindValue(const CString& keyPath, const CString& name) const;
    // Adds or replaces a value, creating the key; an existing key or value keeps its spelling.
    void SetValue(const CString& keyPath, const CString& name, uint32_t kind, std::string data);
    // False when the value does not exist. The key stays, as in the registry.
    bool DeleteValue(const CString& keyPath, const CString& name);
    bool HasKey(const CString& keyPath) const { return FindKey(keyPath) != nullptr; }
    const std::vector<CSettingsKey>& Keys() const { return m_keys; }

    // Problems found by the last Parse: their number and the first one ("line N: what").
    int GetProblemCount() const { return m_problemCount; }
    int GetFirstProblemLine() const { return m_firstProblemLine; }
    const std::string& GetFirstProblem() const { return m_firstProblem; }

    // The quoting used in the text form; Unescape reads up to `terminator` from `pos` and leaves
    // `pos` after it; false on a bad escape, a control byte or a missing terminator.
    static std::string Escape(std::string_view bytes);
    static bool Unescape(std::string_view line, size_t& pos, char terminator, std::string& out);
    static bool SameNameNoCase(std::string_view a, std::string_view b);

private:
    CSettingsKey* FindKey(const CString& keyPath);
    const CSettingsKey* FindKey(const CString& keyPath) const;
    bool ParseValueLine(std::string_view line, CSettingsValue& value) const;
    void NoteProblem(int line, const char* what);

    std::vector<CSettingsKey> m_keys;
    int m_problemCount = 0;
    int m_firstProblemLine = 0;
    std::string m_firstProblem;
};
