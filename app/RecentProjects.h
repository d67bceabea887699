#pragma once
// The projects the user opened last, newest first, kept per user as "Recent0", "Recent1", ...
// = name "|" year,month,day,hour,minute,second (local time, no leading zeros) "|" path.
// '%' and '|' inside the name and the path are stored as "%25" and "%7C", so a name with a '|'
// cannot end the list early.
#include <vector>

#include "platform/CString.h"
#include "platform/CTime.h"

struct RecentProjectEntry {
    RecentProjectEntry(CString name, CTime time, CString path)
        : name(std::move(name)), time(time), path(std::move(path)) {}
    CString name;
    CTime time;
    CString path;
};

// The per-user `RecentMax`; written as 4 and 4 returned when absent.
int GetRecentMax();
// Up to min(RecentMax, 15) entries; the first missing or malformed value ends the list.
std::vector<RecentProjectEntry> LoadRecentProjects();
// Puts the project first (dropping an entry of the same path in any letter case) and rewrites
// the values; entries with an empty name or path are not written.
void AddRecentProject(const CString& name, const CTime& time, const CString& path);
// Drops the entries whose project file is gone: every listed value is emptied, then the rest is
// rewritten from Recent0 on.
void PruneRecentProjects();
