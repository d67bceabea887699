/*
 * Keeps copies of a resource's picture and thumbnail so that their removal can be undone.
 * BackupResourceFiles copies both into the project's cache folder under prefixed names and records
 * each copy in g_resourceBackups. One of the other two functions then ends the undo window:
 * RestoreDeletedResources copies every recorded file back and removes the cached bitmap of each
 * restored picture, while DiscardResourceBackups deletes the copies and empties the map. Restoring
 * leaves the map as it is.
 */
#include "project/ResourceBackups.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/SafeFileCopy.h"

// Maps each backup path to the file it was copied from; there is one entry for each copy actually
// made.
std::map<CString, CString> g_resourceBackups;

namespace {

constexpr const char* kImagePrefix = "_resbackup_image_";
constexpr const char* kThumbPrefix = "_resbackup_thumb_";

// The file's own extension for the picture types, nothing for any other file.
CString BackupExtension(const CString& path) {
    const int slash = path.ReverseFind('/');
    const int dot = path.ReverseFind('.');
    // A dot at or before the last slash belongs to a folder, so "a.b/c" gets no extension. "y.PNG"
    // keeps ".PNG" as written.
    if (dot <= slash) return CString();
    const CString extension = path.Mid(dot);
    CString lower = extension;
    lower.MakeLower();
    if (lower == ".gif" || lower == ".jpg" || lower == ".jpeg" || lower == ".png") return extension;
    return CString();
}

bool Exists(const CString& path) {
    struct stat info {};
    return ::lstat(pathutil::ToFs(path).c_str(), &info) == 0;
}

void BackUp(const CString& cacheFolder, const char* prefix, const CString& id, const CString& source) {
    if (source.IsEmpty() || !pathutil::FileExists(source)) return;
    // The id comes from the project file: it must not lead the copy out of the cache folder.
    const CString name = prefix + id + BackupExtension(source);
    if (!pathutil::IsSafePathSegment(name)) return;
    const CString backup = cacheFolder + name;
    // An existing backup is kept, so the first copy of a resource wins and is recorded only once.
    if (Exists(backup)) return;
    if (CopyFileSafely(source, backup)) g_resourceBackups[backup] = source;
}

}  // namespace

bool BackupResourceFiles(CCDBProject& project, const CString& id) {
    // An unknown id returns false, and nothing is copied.
    if (!project.FindResource(id)) return false;
    const CString cache = project.GetCacheFolder();
    // Without the cache folder no copy could be made, and a removal could not be undone.
    ::mkdir(pathutil::ToFs(cache).c_str(), 0777);
    BackUp(cache, kImagePrefix, id, project.GetResourcePathById(id));
    BackUp(cache, kThumbPrefix, id, project.GetResourceThumbPathById(id));
    return true;
}

bool RestoreDeletedResources(CCDBProject& project) {
    for (const auto& [backup, source] : g_resourceBackups) {
        CopyFileSafely(backup, source);
        // Only picture backups lead to a bitmap removal. The id is read from after the prefix up
        // to and including the first '}', so "_resbackup_image_{A1}.png" removes
        // "_twkres_{A1}.bmp". A name without '}' removes nothing.
        const int at = backup.Find(kImagePrefix);
        if (at < 0) continue;
        const int start = at + static_cast<int>(CString(kImagePrefix).GetLength());
        const int close = backup.Find('}', start);
        if (close < 0) continue;
        const CString id = backup.Mid(start, close - start + 1);
        ::unlink(pathutil::ToFs(project.GetCacheFolder() + "_twkres_" + id + ".bmp").c_str());
    }
    return true;
}

bool DiscardResourceBackups() {
    // Only the copies are deleted; the original files are not touched.
    for (const auto& entry : g_resourceBackups) ::unlink(pathutil::ToFs(entry.first).c_str());
    g_resourceBackups.clear();
    return true;
}
