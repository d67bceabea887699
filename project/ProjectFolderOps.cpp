// The project session's folder and tree operations.
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "app/FileHelpers.h"
#include "app/SettingsMigration.h"
#include "platform/PathUtil.h"
#include "project/ProjectSession.h"
#include "projectdb/CCDBBase.h"
#include "render/page/CREHRE.h"

namespace {

// For each document with a file name that the renderer reports as needing a server framework, this
// replaces the part from the last '.' on, or appends the extension. The extension is compared and
// added with its dot, so "index.htm" with ".php" becomes "index.php" and "index" becomes
// "index.php". `changed` is only ever set to true.
void ApplyPageExtensionTo(CREHRE& renderer, CCDBBase* node, const CString& extension, bool& changed) {
    const CString name = node->GetFilename();
    if (node->IsDocument() && !name.IsEmpty() && renderer.RequiresServerFramework(node)) {
        const int dot = name.ReverseFind('.');
        if (dot < 0) {
            node->SetFilename(name + extension);
            changed = true;
        } else if (name.Mid(dot) != extension) {
            node->SetFilename(name.Left(dot) + extension);
            changed = true;
        }
    }
    for (int i = 0; i < node->GetChildCount(); ++i) ApplyPageExtensionTo(renderer, node->GetChild(i), extension, changed);
}

}  // namespace

// The session's order is target first; the shared helper takes source first.
void CProjectSession::CopyFolderTree(const CString& target, const CString& source) {
    ::CopyFolderTree(source, target, FolderCopyOptions{false, true});
}

// Makes each entry writable by its owner and goes down only into real folders: symlink_status does
// not follow links. The walk stops quietly at the first iteration error.
void CProjectSession::ResetFileAttributes(const CString& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(pathutil::ToFs(folder), error), end; !error && it != end; it.increment(error)) {
        const CString path = pathutil::FromFs(it->path().string());
        MakeWritableByOwner(path);
        std::error_code ignored;
        if (fs::is_directory(it->symlink_status(ignored))) ResetFileAttributes(path);
    }
}

void CProjectSession::CreateFolderPath(const CString& base, const CString& relative) {
    CString path = relative;
    path.Replace('\\', '/');
    std::vector<CString> levels;
    // Splits on '/' after '\' has been replaced; a trailing '/' adds no empty level, so "a/b/"
    // gives "a" and "b".
    for (int start = 0; start < path.GetLength();) {
        int slash = path.Find('/', start);
        if (slash < 0) slash = path.GetLength();
        levels.push_back(path.Mid(start, slash - start));
        start = slash + 1;
    }
    // Every level is checked before any folder is made; one unacceptable level creates nothing.
    for (const CString& level : levels)
        if (!pathutil::IsSafePathSegment(level)) return;
    CString folder = pathutil::WithTrailingSeparator(base);
    for (const CString& level : levels) {
        // Each level is made in turn from the base down; mkdir errors, such as a folder that
        // already exists, are ignored.
        folder += level + "/";
        ::mkdir(pathutil::ToFs(folder).c_str(), 0777);
    }
}

// A plain substring replacement in every file name of the subtree, including names that are empty;
// an empty `from` changes nothing.
void CProjectSession::ReplaceInFileNames(CCDBBase* node, const CString& from, const CString& to) {
    if (!node || from.IsEmpty()) return;
    CString name = node->GetFilename();
    name.Replace(from, to);
    node->SetFilename(name);
    for (int i = 0; i < node->GetChildCount(); ++i) ReplaceInFileNames(node->GetChild(i), from, to);
}

void CProjectSession::ApplyPageExtension(CCDBBase* node, const CString& extension, bool& changed) {
    if (!m_project || !node) return;
    // One renderer serves the whole walk over the subtree.
    CREHRE renderer(m_project.get(), CREHRE::kOutput);
    ApplyPageExtensionTo(renderer, node, extension, changed);
}
