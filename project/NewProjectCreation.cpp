/*
 * Makes the files of a new project, either by copying an installed template folder or by unpacking
 * a template package. CopyTemplateProject copies and renames; the caller then loads the project
 * and passes it to PrepareNewTemplateProject. CreateProjectFilesFromPackage does the whole package
 * path in order: refuse a folder that already holds a project file, open the zip, extract, rename
 * the project file after the typed name, load, sanitise names, localise, give a new identity,
 * clear deployment settings, adapt page extensions, save, then remove localisation files and
 * install components.
 */
#include "project/NewProjectCreation.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/StringTable.h"
#include "platform/CTime.h"
#include "app/Paths.h"
#include "platform/PathUtil.h"
#include "project/CZipReader.h"
#include "project/PackageSignature.h"
#include "project/ProjectSession.h"
#include "project/ProjectTemplateCatalog.h"
#include "project/ProjectTemplateLocalizer.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/NameUtilities.h"
#include "render/markup/XValidator.h"

namespace fs = std::filesystem;

namespace {

// Backslashes become '/' first, so "a\b/c.zip" gives "c.zip"; a name without any separator comes
// back whole.
CString FileNameOf(const CString& path) {
    CString text = path;
    text.Replace('\\', '/');
    const int slash = text.ReverseFind('/');
    return slash < 0 ? text : text.Mid(slash + 1);
}

// The error_code overload keeps a missing or undeletable file from throwing; the result is
// ignored.
void DeleteFile(const CString& path) {
    std::error_code error;
    fs::remove(pathutil::ToFs(path), error);
}

// Reports any filesystem error as false instead of throwing.
bool RenameFile(const CString& from, const CString& to) {
    std::error_code error;
    fs::rename(pathutil::ToFs(from), pathutil::ToFs(to), error);
    return !error;
}

// The project's times and build marks as a new project has them.
void MarkAllNew(CCDBProject& project) {
    project.m_root.SetTimesRecursive(CTime::GetCurrentTime());
    project.m_root.SetChangedRecursive(true);
}

bool HasProjectFile(const CString& folder) {
    std::error_code error;
    // Only the folder's top level is read; a missing or unreadable folder ends the loop and counts
    // as holding no project file.
    for (fs::directory_iterator entry(pathutil::ToFs(folder), error), end; !error && entry != end; entry.increment(error)) {
        CString name = pathutil::FromFs(entry->path().filename().string());
        name.MakeLower();
        // Lowercased first, so "Site.TWK" is found as well; the length test needs at least one
        // character before ".twk".
        if (name.GetLength() > 4 && name.Right(4) == ".twk") return true;
    }
    return false;
}

// Every file below `source` that is new to `target` and not one of the program's own components
// is copied; existing definitions are never replaced. Links are left out.
void InstallPackageComponents(const CString& source, const CString& target, const CString& programFolder) {
    std::error_code error;
    // A package without a components folder installs nothing.
    if (!fs::is_directory(pathutil::ToFs(source), error)) return;
    const fs::path from = pathutil::ToFs(source);
    for (fs::recursive_directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code kind;
        // Only regular files are copied; `kind` collects each entry's errors so a failure skips
        // just that entry.
        if (entry->is_symlink(kind) || !entry->is_regular_file(kind)) continue;
        // The relative path with '/' separators is the key used both against the program's folder
        // and in the target.
        const CString relative = pathutil::FromFs(fs::relative(entry->path(), from, kind).generic_string());
        if (kind || relative.IsEmpty()) continue;
        const CString destination = pathutil::WithTrailingSeparator(target) + relative;
        // A file the program ships under the same relative path is left to the program.
        if (!programFolder.IsEmpty() && pathutil::FileExists(pathutil::WithTrailingSeparator(programFolder) + relative)) continue;
        // symlink_status, so a link at the destination, even one pointing nowhere, counts as
        // existing and is not touched.
        if (fs::exists(fs::symlink_status(pathutil::ToFs(destination), kind))) continue;
        fs::create_directories(fs::path(pathutil::ToFs(destination)).parent_path(), kind);
        // copy_options::none fails rather than overwrite; the error stays in `kind` and the loop
        // goes on.
        fs::copy_file(entry->path(), pathutil::ToFs(destination), fs::copy_options::none, kind);
    }
}

void RemoveLocalisationFiles(const CString& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    // Names are gathered first and removed after the loop, so the folder is not changed while it
    // is being read.
    for (fs::directory_iterator entry(pathutil::ToFs(folder), error), end; !error && entry != end; entry.increment(error)) {
        CString name = pathutil::FromFs(entry->path().filename().string());
        name.MakeLower();
        std::error_code kind;
        if (name.GetLength() > 4 && name.Right(4) == ".xml" && entry->is_regular_file(kind)) files.push_back(entry->path());
    }
    for (const fs::path& file : files) fs::remove(file, error);
    fs::remove(pathutil::ToFs(folder), error);  // only when nothing else is left
}

void SanitizeNodeNames(CCDBBase* node) {
    const CString name = node->GetFilename();
    // Only names that are not one plain segment are rewritten; base and extension are made safe
    // separately, split at the last dot.
    if (!name.IsEmpty() && !pathutil::IsSafePathSegment(name)) {
        // dot > 0 keeps a leading dot in the base, so ".htaccess" counts as having no extension.
        const int dot = name.ReverseFind('.');
        CString safe = MakeSafeFileName(dot > 0 ? name.Left(dot) : name, CString());
        CString extension = dot > 0 ? MakeSafeFileName(name.Mid(dot + 1), CString()) : CString();
        // A base that sanitises to nothing becomes "page", so no node ends with an empty file
        // name.
        if (safe.IsEmpty()) safe = "page";
        node->SetFilename(extension.IsEmpty() ? safe : safe + "." + extension);
    }
    for (int i = 0; i < node->GetChildCount(); ++i) SanitizeNodeNames(node->GetChild(i));
}

}  // namespace

CString CopyTemplateProject(const CProjectTemplateEntry& entry, const CString& templatesFolder,
                            const CString& location, const CString& safeName, NewProjectPlaceProblem& problem) {
    // The place is checked with the length limits before anything is created.
    problem = CheckNewProjectPlace(location, safeName, true);
    if (problem != NewProjectPlaceProblem::kNone) return CString();
    const CString source = entry.GetTemplateFolder(templatesFolder);
    if (source.IsEmpty() || entry.id.IsEmpty() || !pathutil::FolderExists(source)) return CString();
    const CString folder = GetNewProjectFolder(location, safeName) + "/";
    std::error_code error;
    // create_directory leaves no error when an empty folder is already there, which the check
    // above allows.
    fs::create_directory(pathutil::ToFs(folder), error);
    if (error) return CString();
    CProjectSession::CopyFolderTree(folder, source);
    const CString fileName = safeName + ".twk";
    // Compared exactly: on this system "shop.twk" and "Shop.twk" are two files.
    if (entry.id + ".twk" != fileName) {
        // E.g. template id "shop" and safe name "My Shop": "shop.twk" is renamed to "My Shop.twk",
        // after any file of that name is removed.
        DeleteFile(folder + fileName);
        if (!RenameFile(folder + entry.id + ".twk", folder + fileName)) return CString();
    }
    // Deletion errors are ignored, so a template without these files still succeeds.
    DeleteFile(folder + entry.id + ".png");
    DeleteFile(folder + "DefaultColorScheme.info");
    return folder + fileName;
}

void PrepareNewTemplateProject(CCDBProject& project, const CString& name, const CString& fileName,
                               const CCDBProject* scheme, const CNewProjectInfo& info) {
    GiveNewProjectIdentity(project, name, fileName);
    ApplyColorScheme(project, scheme);
    ApplyNewProjectInfo(project, info);
    ApplyLanguageDateNames(project.m_settings);
    // Last, so every node ends with the current time and a build mark whatever the steps before
    // set.
    MarkAllNew(project);
}

void AdaptPagesToFramework(CCDBProject& project, const CString& type) {
    struct Rename {
        const char* from;
        const char* to;
    };
    static const Rename kPhp[] = {{"index.htm", "index.html"}, {"default.asp", "index.php"}, {"index.asp", "index.php"}};
    static const Rename kAsp[] = {{"index.html", "index.htm"}, {"index.php", "default.asp"}};
    // Only "LAMP" selects PHP; "WISA" and "WIMA" select ASP; any other type, empty included,
    // leaves the project as it is.
    const bool php = type == "LAMP";
    if (!php && type != "WISA" && type != "WIMA") return;
    // Every page's extension is swapped first: ".asp" to ".php" for PHP, the reverse for ASP.
    CProjectSession::ReplaceInFileNames(&project.m_root, php ? ".asp" : ".php", php ? ".php" : ".asp");
    CCDBBase* start = project.FindStartPage();
    // Without a start page only the extensions change.
    if (!start) return;
    // One after the other: "default.asp" may have become "index.php" by now.
    for (const Rename& rename : php ? std::vector<Rename>(std::begin(kPhp), std::end(kPhp))
                                    : std::vector<Rename>(std::begin(kAsp), std::end(kAsp)))
        if (start->GetFilename().CompareNoCase(rename.from) == 0) start->SetFilename(rename.to);
}

void SanitizeUntrustedNames(CCDBProject& project) {
    // The page tree first, then each resource folder; a folder name that sanitises to nothing
    // becomes "res".
    SanitizeNodeNames(&project.m_root);
    for (const auto& folder : project.m_resFolders) {
        if (!folder || pathutil::IsSafePathSegment(folder->GetFilename())) continue;
        CString safe = MakeSafeFileName(folder->GetFilename(), CString());
        folder->SetFilename(safe.IsEmpty() ? CString("res") : safe);
    }
}

unsigned GetPackageProjectMessageId(PackageProjectResult result) {
    switch (result) {
    case PackageProjectResult::kCreated: return 0;
    case PackageProjectResult::kProjectExists: return 13708;
    case PackageProjectResult::kUnreadablePackage:
    // Both unreadable cases share one message.
    case PackageProjectResult::kUnreadableProject: return 14902;
    case PackageProjectResult::kUnsignedPackage: return 13709;
    case PackageProjectResult::kFailed: return 14903;
    }
    // Reached only for a value outside the enumeration; it gets the general failure message.
    return 14903;
}

CPackageProjectOutcome CreateProjectFilesFromPackage(const CPackageProjectRequest& request) {
    CPackageProjectOutcome outcome;
    const CString folder = pathutil::WithTrailingSeparator(request.projectFolder);
    CString base = FileNameOf(request.package);
    // Only the last extension is dropped: "site.v2.zip" gives "site.v2", whose project file is
    // looked for as "site.v2.twk".
    if (const int dot = base.ReverseFind('.'); dot >= 0) base = base.Left(dot);
    const CString language = request.languageCode.IsEmpty() ? GetLanguageCode() : request.languageCode;
    // The target file is named after the typed name, the package's own file after the package.
    const CString projectFile = folder + MakeSafeFileName(request.name, CString()) + ".twk";
    const CString packageProjectFile = folder + base + ".twk";

    // Checked before the archive is opened, so a folder with a project is left untouched.
    if (HasProjectFile(folder)) {
        outcome.result = PackageProjectResult::kProjectExists;
        return outcome;
    }
    CZipReader zip;
    if (request.requireSignature) {
        std::vector<unsigned char> bytes;
        // The verified bytes are moved into the reader, so what is extracted is what was checked.
        if (!LoadSignedPackage(request.package, bytes)) {
            outcome.result = PackageProjectResult::kUnsignedPackage;
            return outcome;
        }
        if (!zip.OpenMemory(std::move(bytes))) {
            outcome.result = PackageProjectResult::kUnreadablePackage;
            return outcome;
        }
    } else if (!zip.Open(request.package)) {
        outcome.result = PackageProjectResult::kUnreadablePackage;
        return outcome;
    }
    zip.ExtractAll(request.projectFolder);
    zip.Close();

    // When the names differ, a file with the target name is removed and the package's file takes
    // its place; if none is left, the load below gives kUnreadableProject.
    if (projectFile != packageProjectFile) {
        DeleteFile(projectFile);
        RenameFile(packageProjectFile, projectFile);
    }
    CCDBProject project{CString()};
    if (!project.Load(projectFile)) {
        outcome.result = PackageProjectResult::kUnreadableProject;
        return outcome;
    }
    // Runs right after loading, before the localiser or anything else uses page and folder names.
    SanitizeUntrustedNames(project);
    try {
        // E.g. base "site" and code "de" read "onlineprojectinfo/site_de.xml" in the project
        // folder.
        CProjectTemplateLocalizer localizer(folder + "onlineprojectinfo/" + base + "_" + language + ".xml");
        localizer.SetLanguageCode(language);
        localizer.Localize(&project);
        outcome.missingKeys = localizer.GetMissingKeys();
        outcome.duplicateKeys = localizer.GetDuplicateKeys();
        outcome.untranslatedDocuments = localizer.GetUntranslatedDocuments();
        outcome.invalidFolderNames = localizer.GetInvalidFolderNames();
    } catch (const CXError&) {
        return outcome;  // kFailed: a document's markup does not parse
    }
    GiveNewProjectIdentity(project, request.name, FileNameOf(projectFile));
    MarkAllNew(project);
    ApplyNewProjectInfo(project, request.info);
    ApplyLanguageDateNames(project.m_settings);

    CCDBProjectSettings& settings = project.m_settings;
    // Deployment values from the package are dropped: no address, FTP login, password or folder,
    // active mode off and one upload connection.
    settings.m_values.clear();
    settings.m_websiteAddress.Empty();
    settings.m_ftpServer.Empty();
    settings.m_ftpUser.Empty();
    settings.m_ftpPassword.Empty();
    settings.m_ftpFolder.Empty();
    settings.m_ftpActiveMode = false;
    settings.m_uploadConnections = 1;
    AdaptPagesToFramework(project, request.frameworkType);

    // A failed save returns kFailed and leaves the extracted files in place.
    if (!project.Save(projectFile)) return outcome;
    // Clean-up and component installation happen only after a successful save.
    RemoveLocalisationFiles(folder + "onlineprojectinfo");
    if (!request.componentsFolder.IsEmpty())
        InstallPackageComponents(folder + "components", request.componentsFolder, request.systemComponentsFolder);
    CProjectSession::ResetFileAttributes(folder);
    outcome.result = PackageProjectResult::kCreated;
    outcome.projectFile = projectFile;
    return outcome;
}
