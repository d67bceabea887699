/*
 * Keeps a process-wide list of paths to remove on the next save. PurgePendingDeletions removes
 * them in reverse path order, clears the list and then discards the resource backups;
 * ClearPendingDeletions forgets them without touching the disk.
 */
#include "project/PendingDeletions.h"

#include <unistd.h>

#include "platform/PathUtil.h"
#include "project/ResourceBackups.h"

std::map<CString, bool> g_pendingDeletions;

void AddPendingDeletion(const CString& path, bool isFolder) { g_pendingDeletions[path] = isFolder; }

void RemovePendingDeletion(const CString& path) { g_pendingDeletions.erase(path); }

void PurgePendingDeletions() {
    // Descending order puts "a/tn/x" and "a/tn" before "a". Links are removed, never followed.
    for (auto entry = g_pendingDeletions.rbegin(); entry != g_pendingDeletions.rend(); ++entry) {
        const std::string path = pathutil::ToFs(entry->first);
        // rmdir fails on a folder that still holds something; that failure and any from unlink are
        // ignored.
        if (entry->second)
            ::rmdir(path.c_str());
        else
            ::unlink(path.c_str());
    }
    g_pendingDeletions.clear();
    // Runs after the removals, even when some of them failed.
    DiscardResourceBackups();
}

void ClearPendingDeletions() { g_pendingDeletions.clear(); }
