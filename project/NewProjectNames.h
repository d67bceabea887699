#pragma once
// Where a new project goes and what its files are called, for the template wizard and the empty
// project alike: the safe name made from the typed name, the project folder below the location,
// and the checks that decide whether a project may be created there.
//
// The one rule: a new project never lands on top of something the user has. The location must be
// an existing folder named by an absolute path, and the project folder must not exist yet or be
// empty.
#include "platform/CString.h"

// The template wizard keeps spaces in the file name ("My Site" gives "My Site.twk"), the empty
// project drops them ("MySite.twk"); both keep digits, ASCII letters and '_' alone.
CString MakeTemplateProjectSafeName(const CString& name);
CString MakeEmptyProjectSafeName(const CString& name);

// The template wizard's limit on the safe name.
constexpr int kMaxTemplateProjectNameLength = 64;

// '\' read as '/', surrounding blanks dropped, a '/' at the end unless empty.
CString NormalizeProjectLocation(const CString& location);
// The location followed by the safe name and a '/' (the folder alone when the name is empty), as
// the wizard shows it under "The project will be created in:".
CString GetProjectTargetText(const CString& location, const CString& safeName);
// The project folder without its trailing '/': the location followed by the safe name.
CString GetNewProjectFolder(const CString& location, const CString& safeName);

enum class NewProjectPlaceProblem {
    kNone,
    kLocationMissing,  // 13700: not an absolute path of an existing folder
    kNameTooLong,      // 13701 (template wizard only)
    kPathTooLong,      // 13702 (template wizard only)
    kFolderNotEmpty,   // 13707: the project folder exists and holds something
};
// The checks of the template wizard (with the name and path limits) or of the empty project
// (without them), in that order.
NewProjectPlaceProblem CheckNewProjectPlace(const CString& location, const CString& safeName, bool withLimits);
// The message of a problem, with the project folder named where it helps; empty for kNone.
CString DescribeNewProjectPlaceProblem(NewProjectPlaceProblem problem, const CString& projectFolder);

// True when nothing is at the path, or it is a folder without entries.
bool IsMissingOrEmptyFolder(const CString& path);
