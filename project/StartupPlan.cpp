/*
 * Runs the start-up sequence and gathers its outcomes into a StartupPlan. A closing-quoted update
 * switch runs the hand-over first, and a successful install ends the plan at once. Otherwise the
 * one-time setups run in their fixed order, ending with the agreement check, the command-line file
 * and the settings repair. Agreement and rollback helpers write machine-wide first and fall back
 * to per-user settings when that fails.
 */
#include "project/StartupPlan.h"

#include <filesystem>

#include "app/FieldNames.h"
#include "app/FtpModeSetting.h"
#include "app/PageContentType.h"
#include "app/Paths.h"
#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/SettingsMigration.h"
#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "platform/RegistryStore.h"

namespace {

// Compares upper-cased copies, so the search ignores case and leaves the caller's strings
// unchanged.
bool ContainsNoCase(const CString& text, const char* needle) {
    CString upperText = text, upperNeedle = needle;
    return upperText.MakeUpper().Find(upperNeedle.MakeUpper()) >= 0;
}

// A pack is data only: a file that does not read as one leaves English in use.
CString ChooseLanguage() {
    CString file;
    // A configured pack whose name contains the built-in English pack's name is not loaded. Any
    // other pack is loaded and kept only when loading succeeds.
    if (GetSettingString("ResourceFile", file, HKEY_LOCAL_MACHINE)) {
        if (ContainsNoCase(file, "tarnwickresen.")) return CString();
        return LoadLanguagePack(file) ? file : CString();
    }
    CString languages;
    // With no ResourceFile setting, a missing InstalledLanguages list is seeded with "en" and its
    // package id. A list that is already present is left as it is.
    if (!GetSettingString("InstalledLanguages", languages, HKEY_LOCAL_MACHINE)) {
        SetSettingString("InstalledLanguages", "en", HKEY_LOCAL_MACHINE);
        SetSettingDword("UpdatePackageID_en", 2005, HKEY_LOCAL_MACHINE);
    }
    return CString();
}

// Settings files with damaged lines are rewritten with what could be read of them; the user hears
// of each once, with where the damaged file was kept.
std::vector<CString> RepairDamagedSettings() {
    std::vector<CString> messages;
    // Gives one message per damaged file. Text 14720 is used when a copy was kept, with the copy's
    // path as a third argument; text 14721 is used when no copy was kept.
    for (const settingsfile::DamagedHive& hive : RegRepairDamagedHives()) {
        const CString path = pathutil::FromFs(hive.path), problem = pathutil::FromFs(hive.problem);
        messages.push_back(hive.copy.empty()
                               ? CString::Formatted(LoadStringById(14721).c_str(), path.c_str(), problem.c_str())
                               : CString::Formatted(LoadStringById(14720).c_str(), path.c_str(), problem.c_str(),
                                                    pathutil::FromFs(hive.copy).c_str()));
    }
    return messages;
}

// The backup name for number n: "_n" before a final ".exe", else at the end.
CString NumberedName(const CString& program, const CString& suffix) {
    // For example, "prog.EXE" with "_2" gives "prog_2.EXE", keeping the extension's case, while
    // "prog" gives "prog_2".
    CString tail = program.Right(4);
    if (tail.CompareNoCase(".exe") == 0) return program.Left(program.GetLength() - 4) + suffix + tail;
    return program + suffix;
}

}  // namespace

CString JoinCommandLine(const std::vector<CString>& arguments) {
    CString line;
    for (const CString& argument : arguments) {
        // A blank goes only between arguments. An empty first argument adds no blank, because the
        // line is still empty after it.
        if (!line.IsEmpty()) line += ' ';
        line += argument;
    }
    return line;
}

CString FindCommandLineFile(const std::vector<CString>& arguments) {
    CString trimmed = JoinCommandLine(arguments);
    // Trim works on the copy, so an all-blank command line returns empty before the arguments are
    // searched.
    if (trimmed.Trim().IsEmpty()) return CString();
    for (const CString& argument : arguments)
        if (!argument.IsEmpty() && argument[0] != '-') return argument;
    return CString();
}

StartupPlan PrepareStartup(const std::vector<CString>& arguments, const CString& programPath) {
    StartupPlan plan;
    const UpdateSwitches switches = ParseUpdateSwitches(JoinCommandLine(arguments));
    // Only an -update switch with a closing quote runs the hand-over. A failed hand-over falls
    // through to the normal start without deleting the temporary copy.
    if (switches.wellFormed) {
        plan.handOverAttempted = true;
        plan.handOver = RunUpdateHandOver(switches, GetInstallFolder());
        if (plan.handOver == HandOverResult::Installed) {
            plan.endProcess = true;
            return plan;
        }
    } else if (!switches.updatePresent) {
        DeleteTemporaryProgramCopy();
    }
    MigrateSettings();
    ReplaceCompanionProgram(programPath);
    plan.languagePack = ChooseLanguage();
    LoadFieldNameMap();
    InitSystemPath();
    PruneRecentProjects();
    ApplyPageContentTypeSetting();
    ApplyFtpActiveModeSetting();
    uint32_t eula = 0;
    // The agreement is shown unless HasReadEula is read successfully and equals 1, so a missing
    // setting counts as unread.
    plan.showAgreement = !(GetSettingDword("HasReadEula", eula, HKEY_LOCAL_MACHINE) && eula == 1);
    plan.commandLineFile = FindCommandLineFile(arguments);
    plan.settingsWarnings = RepairDamagedSettings();
    return plan;
}

void RecordAgreementAccepted() {
    // The per-user write happens only when the machine-wide write fails.
    if (!SetSettingDword("HasReadEula", 1, HKEY_LOCAL_MACHINE)) SetSettingDword("HasReadEula", 1, HKEY_CURRENT_USER);
}

void RollBackToPreviousVersion() {
    // Program is read from the previous version's key, machine-wide first and per user when that
    // read fails.
    const CString previousKey = GetPreviousRegistryKeyPath();
    CString program;
    if (!RegQueryString(previousKey, "Program", program, HKEY_LOCAL_MACHINE))
        RegQueryString(previousKey, "Program", program, HKEY_CURRENT_USER);
    if (program.IsEmpty()) return;
    CString backup;
    // Numbers from 2 upward are tried until one is missing, and the last one found is the newest.
    // With _2 and _3 present and _4 missing, _3 is copied.
    int number = 2;
    for (; number < 10000; ++number) {
        CString candidate = NumberedName(program, CString::Formatted("_%d", number));
        if (!pathutil::FileExists(candidate)) break;
        backup = candidate;
    }
    // Without a _2 file, nothing is copied and no setting is written.
    if (backup.IsEmpty()) return;
    const CString revert = NumberedName(program, "Revert");
    std::error_code error;
    // overwrite_existing replaces a Revert file left from an earlier rollback.
    std::filesystem::copy_file(pathutil::ToFs(backup), pathutil::ToFs(revert),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!RegSetString(previousKey, "ProgramNew", revert, HKEY_LOCAL_MACHINE))
        RegSetString(previousKey, "ProgramNew", revert, HKEY_CURRENT_USER);
}
