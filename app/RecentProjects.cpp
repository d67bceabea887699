/*
 * Stores the recent-project list in per-user settings values and reads it back. Loading parses
 * each value into name, time and path and undoes the escaping. Adding and pruning both reload the
 * list, change it in memory and rewrite it from Recent0 through WriteList, so the order of the
 * values is the order of the list.
 */
#include "app/RecentProjects.h"

#include <sys/stat.h>

#include "app/Settings.h"
#include "platform/PathUtil.h"
#include "platform/SplitString.h"

namespace {

constexpr int kRecentLimit = 15;

CString ValueName(int index) { return CString::Formatted("Recent%d", index); }

CString Escape(const CString& text) {
    CString result = text;
    result.Replace("%", "%25");
    result.Replace("|", "%7C");
    return result;
}

CString Unescape(const CString& text) {
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Example: the stored "%257C" reads "%25" as '%' and skips two, then copies "7C", giving
        // back "%7C", the text Escape was given. A '%' followed by anything else is copied as it
        // is.
        CString code = text.Mid(i, 3);
        if (code == "%7C" || code == "%25") {
            result += code == "%25" ? '%' : '|';
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool ParseNumber(const CString& text, int& number) {
    // Nine digits at most keep the number below 1,000,000,000, within int range.
    if (text.IsEmpty() || text.GetLength() > 9) return false;
    number = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        number = number * 10 + (text[i] - '0');
    }
    return true;
}

bool ParseTime(const CString& text, CTime& time) {
    std::vector<CString> pieces;
    SplitString(pieces, text, ",");
    if (pieces.size() != 6) return false;
    int fields[6];
    for (size_t i = 0; i < 6; ++i)
        if (!ParseNumber(pieces[i], fields[i])) return false;
    // An impossible date such as month 13 is rejected before a CTime is built, so that value ends
    // the loaded list.
    if (!CTime::AreFieldsValid(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5])) return false;
    time = CTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    return true;
}

CString EntryText(const RecentProjectEntry& entry) {
    CString time;
    time.Format("%d,%d,%d,%d,%d,%d", entry.time.GetYear(), entry.time.GetMonth(), entry.time.GetDay(),
                entry.time.GetHour(), entry.time.GetMinute(), entry.time.GetSecond());
    return Escape(entry.name) + "|" + time + "|" + Escape(entry.path);
}

void WriteList(const std::vector<RecentProjectEntry>& list) {
    int index = 0;
    for (const auto& entry : list) {
        // The index advances only for written entries, so a skipped entry leaves no gap that would
        // end the list on load.
        if (entry.name.IsEmpty() || entry.path.IsEmpty()) continue;
        SetSettingString(ValueName(index++), EntryText(entry), HKEY_CURRENT_USER);
    }
}

bool PathExists(const CString& path) {
    struct stat info {};
    return stat(pathutil::ToFs(path).c_str(), &info) == 0;
}

}  // namespace

int GetRecentMax() {
    uint32_t value = 0;
    if (!GetSettingDword("RecentMax", value, HKEY_CURRENT_USER)) {
        // Writing the default makes the value present in the settings from the first read on.
        value = 4;
        SetSettingDword("RecentMax", value, HKEY_CURRENT_USER);
    }
    return static_cast<int>(value);
}

std::vector<RecentProjectEntry> LoadRecentProjects() {
    std::vector<RecentProjectEntry> list;
    const int count = GetRecentMax();
    // kRecentLimit caps the reads even when RecentMax is larger.
    for (int k = 0; k < count && k < kRecentLimit; ++k) {
        CString text;
        if (!GetSettingString(ValueName(k), text, HKEY_CURRENT_USER)) break;
        std::vector<CString> pieces;
        SplitString(pieces, text, "|");
        CTime time;
        if (pieces.size() != 3 || !ParseTime(pieces[1], time)) break;
        list.emplace_back(Unescape(pieces[0]), time, Unescape(pieces[2]));
    }
    return list;
}

void AddRecentProject(const CString& name, const CTime& time, const CString& path) {
    std::vector<RecentProjectEntry> list = LoadRecentProjects();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Only the first entry with that path is removed.
        if (it->path.CompareNoCase(path) == 0) {
            list.erase(it);
            break;
        }
    }
    list.insert(list.begin(), RecentProjectEntry(name, time, path));
    WriteList(list);
}

void PruneRecentProjects() {
    std::vector<RecentProjectEntry> list = LoadRecentProjects();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        // Every value is emptied before the rewrite, so when entries are dropped the values past
        // the new end stay empty. An empty value holds no '|', and it ends LoadRecentProjects
        // there.
        SetSettingString(ValueName(i), "", HKEY_CURRENT_USER);
        if (!PathExists(list[static_cast<size_t>(i)].path)) list.erase(list.begin() + i);
    }
    WriteList(list);
}
