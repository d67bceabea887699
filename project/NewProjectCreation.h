#pragma once
// Making the files of a new project, without a window: a copy of an installed template folder
// (the new-project wizard) or the contents of a template package (the empty project and concept
// templates). Opening the result and the questions around it are the main window's.
//
// The one rule: a new project never replaces anything. The project folder must be missing or
// empty, the template's project file is renamed by exact name, a package's components go to the
// user's own components folder and never over the program's or the user's existing ones, and a
// package that must be signed is unpacked from the very bytes that were checked.
#include "platform/CString.h"
#include "project/NewProjectNames.h"
#include "project/NewProjectSetup.h"

class CCDBProject;
struct CProjectTemplateEntry;

// The template folder's tree copied to location + safe name; the template's project file renamed
// after the safe name, its preview picture and DefaultColorScheme.info left out. Returns the new
// project file, or empty with `problem` set (kNone with an empty result: the copy failed).
CString CopyTemplateProject(const CProjectTemplateEntry& entry, const CString& templatesFolder,
                            const CString& location, const CString& safeName, NewProjectPlaceProblem& problem);

// What the wizard gives a template project once it is loaded: a new identity under the typed
// name, the scheme's colours, the information page's texts, the date names of the program's
// language and every node's times now and marked for building.
void PrepareNewTemplateProject(CCDBProject& project, const CString& name, const CString& fileName,
                               const CCDBProject* scheme, const CNewProjectInfo& info);

struct CPackageProjectRequest {
    CString package;         // the zip file
    CString projectFolder;   // location + safe name, without a trailing '/'
    CString name;            // as typed
    CNewProjectInfo info = CNewProjectInfo::MakeDefault();
    bool requireSignature = false;  // downloaded packages: a valid "<package>.sig" is required
    CString languageCode;    // the variants kept and the localisation file read; the program's when empty
    CString frameworkType;   // "LAMP", "WISA", "WIMA" or empty: the page extensions to use
    CString componentsFolder;  // the user's components folder (empty: components are not installed)
    CString systemComponentsFolder;  // the program's own, never shadowed
};

enum class PackageProjectResult {
    kCreated,
    kProjectExists,       // a project file is already in the folder: nothing was touched
    kUnreadablePackage,   // 14902: not a zip archive, or missing
    kUnsignedPackage,     // a signature was required and is missing or wrong
    kUnreadableProject,   // 14902: the package's project file does not load
    kFailed,              // 14903: the markup did not parse or the file could not be written
};

struct CPackageProjectOutcome {
    PackageProjectResult result = PackageProjectResult::kFailed;
    CString projectFile;
    // The localiser's reports (DebugLocalization): missing keys, duplicates, untranslated
    // documents, resource folders that kept their names.
    CString missingKeys, duplicateKeys, untranslatedDocuments, invalidFolderNames;
};

// Unpacks, renames, localises, names and saves the project of a package, then removes its
// localisation files and installs its components.
CPackageProjectOutcome CreateProjectFilesFromPackage(const CPackageProjectRequest& request);

// The start document's file name and every ".asp"/".php" page of the tree made to suit the
// server framework type ("LAMP" PHP, "WISA"/"WIMA" ASP; nothing for another type).
void AdaptPagesToFramework(CCDBProject& project, const CString& type);
// Page file names and resource-folder directory names of a project from outside that are not one
// plain name ("../x", "a/b", absolute) made safe, so that no build or rename leaves the project.
void SanitizeUntrustedNames(CCDBProject& project);
// The message id of a result (0 for kCreated).
unsigned GetPackageProjectMessageId(PackageProjectResult result);
