#include "publish/TwkfProfiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/Paths.h"
#include "app/StringTable.h"
#include "platform/PathUtil.h"

CString GetTwkfFolder() { return GetSystemPath() + "twkf/"; }

namespace {

// The lower-cased names of the framework folder's files that start with `prefix` and end with
// `suffix` (both lower case), in name order.
std::vector<CString> FindProfileFiles(const CString& prefix, const CString& suffix) {
    std::vector<CString> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(pathutil::ToFs(GetTwkfFolder()), error), end; !error && entry != end;
         entry.increment(error)) {
        CString name = pathutil::FromFs(entry->path().filename().string());
        name.MakeLower();
        std::error_code kind;
        if (name.GetLength() >= prefix.GetLength() + suffix.GetLength() && name.Left(prefix.GetLength()) == prefix &&
            name.Right(suffix.GetLength()) == suffix && entry->is_regular_file(kind))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool TwkfProfilesAvailable() { return !FindProfileFiles("twkf_system_", ".xml").empty(); }

bool FindTwkfSystemType(CString& type) {
    type.Empty();
    CString language = GetLanguageCode();
    language.MakeLower();
    for (const CString& name : FindProfileFiles("twkf_system_", "_" + language + ".xml")) {
        if (!type.IsEmpty()) {
            type.Empty();
            return false;
        }
        if (name.Find("_lamp_") >= 0) type = "LAMP";
        if (name.Find("_wisa_") >= 0) type = "WISA";
        if (name.Find("_wima_") >= 0) type = "WIMA";
    }
    return !type.IsEmpty();
}
