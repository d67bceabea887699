/*
 * Builds the framework folder from the system path and scans its entries for a profile file name.
 */
#include "publish/TwkfProfiles.h"

#include <filesystem>
#include <system_error>

#include "app/Paths.h"
#include "platform/PathUtil.h"

CString GetTwkfFolder() { return GetSystemPath() + "twkf/"; }

bool TwkfProfilesAvailable() {
    const CString folder = GetTwkfFolder();
    std::error_code error;
    // Because every call takes the error_code, a missing folder or a failed step ends the scan
    // with false instead of throwing.
    for (std::filesystem::directory_iterator entry(pathutil::ToFs(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        CString name = pathutil::FromFs(entry->path().filename().string());
        name.MakeLower();
        // The length of 16 is the 12-character prefix plus the 4-character extension, so
        // "twkf_system.xml" is rejected.
        if (name.GetLength() >= 16 && name.Left(12) == "twkf_system_" && name.Right(4) == ".xml" && entry->is_regular_file(error))
            return true;
    }
    return false;
}
