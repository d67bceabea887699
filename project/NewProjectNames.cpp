/*
 * Turns the typed name and location into the new project's folder and checks that place.
 * CheckNewProjectPlace tests location, name length, path length and emptiness in that order and
 * returns the first problem; DescribeNewProjectPlaceProblem gives its text.
 */
#include "project/NewProjectNames.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "app/Paths.h"
#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "projectdb/NameUtilities.h"

// The two kinds of project differ only in the second argument to MakeSafeFileName.
CString MakeTemplateProjectSafeName(const CString& name) { return MakeSafeFileName(name, " "); }

CString MakeEmptyProjectSafeName(const CString& name) { return MakeSafeFileName(name, CString()); }

CString NormalizeProjectLocation(const CString& location) {
    CString text = location;
    text.Trim();
    return NormalizeFolderPath(text);
}

CString GetProjectTargetText(const CString& location, const CString& safeName) {
    const CString folder = NormalizeProjectLocation(location);
    return safeName.IsEmpty() ? folder : folder + safeName + "/";
}

CString GetNewProjectFolder(const CString& location, const CString& safeName) {
    return NormalizeProjectLocation(location) + safeName;
}

bool IsMissingOrEmptyFolder(const CString& path) {
    struct stat info {};
    // lstat does not follow a link, so a link counts as neither missing nor a folder and is
    // refused; any failure but "does not exist" is refused too.
    if (::lstat(pathutil::ToFs(path).c_str(), &info) != 0) return errno == ENOENT;
    if (!S_ISDIR(info.st_mode)) return false;
    std::error_code error;
    const bool empty = std::filesystem::is_empty(pathutil::ToFs(path), error);
    // A folder that cannot be read counts as not empty.
    return !error && empty;
}

NewProjectPlaceProblem CheckNewProjectPlace(const CString& location, const CString& safeName, bool withLimits) {
    const CString folder = NormalizeProjectLocation(location);
    // A relative location would put the project wherever the program happens to run.
    if (folder.IsEmpty() || folder[0] != '/' || !pathutil::FolderExists(folder))
        return NewProjectPlaceProblem::kLocationMissing;
    if (withLimits) {
        // The name limit is tested before the full path limit.
        if (safeName.GetLength() > kMaxTemplateProjectNameLength) return NewProjectPlaceProblem::kNameTooLong;
        if (!IsProjectPathLengthValid(folder + safeName + "/")) return NewProjectPlaceProblem::kPathTooLong;
    }
    if (!IsMissingOrEmptyFolder(folder + safeName)) return NewProjectPlaceProblem::kFolderNotEmpty;
    return NewProjectPlaceProblem::kNone;
}

CString DescribeNewProjectPlaceProblem(NewProjectPlaceProblem problem, const CString& projectFolder) {
    switch (problem) {
    case NewProjectPlaceProblem::kNone: return CString();
    case NewProjectPlaceProblem::kLocationMissing: return LoadStringById(13700);
    case NewProjectPlaceProblem::kNameTooLong: return LoadStringById(13701);
    case NewProjectPlaceProblem::kPathTooLong: return LoadStringById(13702);
    case NewProjectPlaceProblem::kFolderNotEmpty: {
        // The text takes the folder in place: a language pack's text is never a printf format.
        CString text = LoadStringById(13707);
        // Only the first "%s" is replaced; a text without one is returned without the folder.
        const int at = text.Find("%s");
        return at < 0 ? text : text.Left(at) + projectFolder + text.Mid(at + 2);
    }
    }
    return CString();
}
