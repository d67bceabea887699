/*
 * Copies the previous key's values into the current key in both hives, repairing SystemPath and
 * ResourceFile after they are copied. It then reloads the system folder, copies the tour folder
 * tree and sets package id values. The order matters: each repair reads the value that the copy
 * before it wrote, and CopyRecentEntries and CopyPackageIds read RecentMax and InstalledLanguages
 * only after those were copied. CopyTour runs after InitSystemPath. SettingsMigrated is written
 * last, so a run that stops earlier is repeated from the start next time.
 */
#include "app/SettingsMigration.h"

#include <filesystem>
#include <vector>

#include "app/AppHelpers.h"
#include "app/FileHelpers.h"
#include "app/Paths.h"
#include "app/Settings.h"
#include "platform/PathUtil.h"
#include "platform/SplitString.h"

namespace {

// User hive first, then machine hive; both copy helpers walk the hives in this order.
const HKEY kHives[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};

// The position of `needle` in `text` compared without regard to case, or -1.
int FindNoCase(const CString& text, const char* needle) {
    // Both texts are upper-cased as copies, leaving the caller's texts unchanged.
    CString upperText = text, upperNeedle = needle;
    return upperText.MakeUpper().Find(upperNeedle.MakeUpper());
}

void RepairSystemPath() {
    CString path;
    if (!GetSettingString("SystemPath", path, HKEY_LOCAL_MACHINE)) return;
    // Example: "/opt/app/system/" loses its separator, becomes "/opt/app/system" and is written
    // back as "/opt/app/system2006/". A path of exactly "system" fails the length test and is left
    // alone.
    if (path.Right(1) == "\\" || path.Right(1) == "/") path.Truncate(path.GetLength() - 1);
    if (path.GetLength() > 6 && path.Right(6).CompareNoCase("system") == 0)
        SetSettingString("SystemPath", path + "2006/", HKEY_LOCAL_MACHINE);
}

// The language files moved into the system folder. The letter case of the path is kept (the
// file system tells cases apart), and a value that already points there is left alone.
void RepairResourceFile() {
    CString file;
    if (!GetSettingString("ResourceFile", file, HKEY_LOCAL_MACHINE)) return;
    if (FindNoCase(file, "system2006") >= 0) return;
    int at = FindNoCase(file, "tarnwickres");
    if (at < 0) return;
    CString repaired;
    for (; at >= 0; at = FindNoCase(file, "tarnwickres")) {
        // Example: "/opt/app/" + the 11-letter name + "/en.res" finds the name at 9 and builds
        // "/opt/app/system2006/" + the name in its stored case. The remainder "/en.res" is
        // appended after the loop, and every further occurrence gets the same insert.
        repaired += file.Left(at) + "system2006/" + file.Mid(at, 11);
        file = file.Mid(at + 11);
    }
    SetSettingString("ResourceFile", repaired + file, HKEY_LOCAL_MACHINE);
}

void CopyRecentEntries() {
    uint32_t count = 0;
    // Reads RecentMax straight from the current key's user hive, which holds what
    // CopySettingDword("RecentMax") has just copied. The bound of 1000 limits the loop for a huge
    // value.
    if (!RegQueryDword(GetRegistryKeyPath(), "RecentMax", count, HKEY_CURRENT_USER)) return;
    for (uint32_t k = 0; k < count && k < 1000; ++k) CopySettingString(CString::Formatted("Recent%u", k));
}

void CopyPackageIds() {
    CString languages;
    if (!GetSettingString("InstalledLanguages", languages, HKEY_LOCAL_MACHINE)) return;
    std::vector<CString> codes;
    SplitString(codes, languages, ",");
    // Trim lets "en, sv" give "UpdatePackageID_sv" without the space.
    for (CString& code : codes) CopySettingDword("UpdatePackageID_" + code.Trim());
}

void CopyTour() {
    CString tour = GetTourFolder();
    int at = FindNoCase(tour, "/system2006/");
    if (at < 0) return;
    // 12 is the length of "/system2006/"; for example "/opt/app/system2006/tour/" gives the source
    // "/opt/app/system/tour/".
    CString oldTour = tour.Left(at) + "/system/" + tour.Mid(at + 12);
    CopyFolderTree(oldTour, tour);
}

}  // namespace

CString GetPreviousRegistryKeyPath() { return "Software\\Corvane\\Tarnwick\\2004"; }

void CopySettingString(const CString& name) {
    for (HKEY hive : kHives) {
        CString value;
        // The previous key's string overwrites this key's value whenever it exists.
        if (RegQueryString(GetPreviousRegistryKeyPath(), name, value, hive))
            RegSetString(GetRegistryKeyPath(), name, value, hive);
    }
}

void CopySettingDword(const CString& name) {
    for (HKEY hive : kHives) {
        uint32_t value = 0;
        // An existing value in the current key is never overwritten.
        if (RegQueryDword(GetPreviousRegistryKeyPath(), name, value, hive) &&
            !RegValueExists(GetRegistryKeyPath(), name, hive))
            RegSetDword(GetRegistryKeyPath(), name, value, hive);
    }
}

bool CopyFolderTree(const CString& source, const CString& target, const FolderCopyOptions& options) {
    namespace fs = std::filesystem;
    // This is the only false result; a missing source or failed copies still return true.
    if (source.IsEmpty() || target.IsEmpty()) return false;
    const fs::path from = pathutil::ToFs(source), to = pathutil::ToFs(target);
    std::error_code error;
    // The error is not checked, so an existing target folder is used as it is.
    fs::create_directory(to, error);
    if (options.makeWritable) MakeWritableByOwner(target);
    fs::directory_iterator it(from, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // symlink_status describes the link itself, so a link is neither a folder nor a regular
        // file and is skipped.
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        if (fs::is_directory(status)) {
            // The recursive result is ignored, so a failing sub-folder does not stop its siblings.
            if (name[0] != '.' || !options.skipDotFolders)
                CopyFolderTree(pathutil::FromFs((from / name).string()), pathutil::FromFs((to / name).string()), options);
        } else if (fs::is_regular_file(status)) {
            std::error_code ignored;
            fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, ignored);
            if (options.makeWritable) MakeWritableByOwner(pathutil::FromFs((to / name).string()));
        }
    }
    return true;
}

void MigrateSettings() {
    uint32_t migrated = 0;
    // Read machine-wide, so a user-hive SettingsMigrated of 1 also ends the migration.
    if (GetSettingDword("SettingsMigrated", migrated, HKEY_LOCAL_MACHINE) && migrated == 1) return;

    for (const char* name : {"InstallPath", "Program", "ProgramNew", "SystemPath"}) CopySettingString(name);
    RepairSystemPath();
    CopySettingDword("UpdatePackageID");
    CopySettingDword("UpdateOnStart");
    CopySettingString("ResourceFile");
    RepairResourceFile();
    CopySettingString("InstalledLanguages");
    for (const char* name : {"RunInLocalMode", "DebugLocalization", "DebugViewAllTemplates"}) CopySettingDword(name);
    for (const char* name : {"ProjectNewLastPath", "ProjectOpenLastPath", "ImportLayoutLastPath", "ImportColorSchemeLastPath"})
        CopySettingString(name);
    CopySettingDword("HasReadEula");
    CopySettingDword("RecentMax");
    CopyRecentEntries();
    CopyPackageIds();
    CopySettingString("ImportLastPath");
    // "ImportConstrainHeigth" is the name the stored settings use.
    for (const char* name : {"ImportUseOriginalWidth", "ImportConstrainWidth", "ImportUseOriginalHeight",
                             "ImportConstrainHeigth", "ImportTnEnable", "ImportTnWidth", "ImportTnHeight",
                             "ImportTnGrayscale", "FtpActiveMode"})
        CopySettingDword(name);
    CopySettingString("HreMetaContentType");

    // Reloads the system folder from the repaired SystemPath and reruns the write-access test
    // before CopyTour reads the folders.
    InitSystemPath();
    CopyTour();
    SetSettingDword("UpdatePackageID_en", 6001, HKEY_LOCAL_MACHINE);
    // Written straight to the previous key's machine hive, without the user-hive fallback of
    // SetSettingDword.
    RegSetDword(GetPreviousRegistryKeyPath(), "UpdatePackageID_en", 5999, HKEY_LOCAL_MACHINE);
    RegSetDword(GetPreviousRegistryKeyPath(), "UpdatePackageID_sv", 5999, HKEY_LOCAL_MACHINE);
    SetSettingDword("SettingsMigrated", 1, HKEY_LOCAL_MACHINE);
}
