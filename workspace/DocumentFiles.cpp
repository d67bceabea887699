/*
 * Gives documents and layout previews page file names that no other document or layout holds,
 * comparing them without regard to case. It also keeps the page files in the site folder in step
 * with document names through the pending deletions. CDocumentFileNames collects every name when
 * it is built and grows as MakeUnique hands out names. GetPagePath turns a name into a path, which
 * ListPagesForDeletion and ClaimPages use to add and remove pending deletions.
 */
#include "workspace/DocumentFiles.h"

#include <sys/stat.h>

#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "project/PendingDeletions.h"
#include "project/PlaceholderPages.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "workspace/ContentTreeWalk.h"

namespace {

// The parameter is a copy, so MakeLower leaves the caller's name as it is. "Page.HTM" and
// "page.htm" fold to one key.
std::string Folded(CString name) { return name.MakeLower().str(); }

}  // namespace

void SplitFileName(const CString& name, CString& base, CString& extension) {
    // Example: "a.b.htm" gives "a.b" and ".htm"; ".htaccess" has its dot at 0, so its base is
    // empty.
    const int dot = name.ReverseFind('.');
    base = dot < 0 ? name : name.Left(dot);
    extension = dot < 0 ? CString() : name.Mid(dot);
}

CDocumentFileNames::CDocumentFileNames(const CCDBProject& project, const CCDBBase* exceptNode,
                                       const CCDBPageTemplate* exceptLayout) {
    ForEachContentNode(project.m_root, [&](const CCDBBase& node) {
        if (&node != exceptNode && !node.GetFilename().IsEmpty()) Take(node.GetFilename());
    });
    for (const auto& layout : project.m_layouts)
        if (layout.get() != exceptLayout && !layout->m_filename.IsEmpty()) Take(layout->m_filename);
}

bool CDocumentFileNames::IsTaken(const CString& name) const { return m_taken.count(Folded(name)) > 0; }

void CDocumentFileNames::Take(const CString& name) { m_taken.insert(Folded(name)); }

CString CDocumentFileNames::MakeUnique(const CString& base, const CString& extension) {
    CString safe = MakeSafeFileName(base, CString());
    if (safe.IsEmpty()) safe = MakeSafeFileName(LoadStringById(13202), CString());
    if (safe.IsEmpty()) safe = "default";
    CString name = safe + extension;
    // Example: with "home.htm" and "Home1.htm" taken, base "Home" and ".htm" give "Home2.htm".
    for (int n = 1; IsTaken(name); ++n) name = CString::Formatted("%s%d%s", safe.c_str(), n, extension.c_str());
    // Taking the name makes a second call on the same set pick another number.
    Take(name);
    return name;
}

CString GetPagePath(const CCDBProject& project, const CString& fileName) {
    if (!pathutil::IsSafePathSegment(fileName)) return CString();
    return project.GetSiteFolder() + fileName;
}

void ListPagesForDeletion(const CCDBProject& project, const CCDBBase& subtree) {
    ForEachContentNode(subtree, [&](const CCDBBase& node) {
        const CString path = GetPagePath(project, node.GetFilename());
        // Only existing files are listed. A name with no path, or whose page was never written,
        // adds nothing.
        if (!path.IsEmpty() && pathutil::FileExists(path)) AddPendingDeletion(path, false);
    });
}

void ClaimPages(CCDBProject& project, CCDBBase& subtree) {
    ForEachContentNode(subtree, [&](const CCDBBase& node) {
        const CString path = GetPagePath(project, node.GetFilename());
        if (!path.IsEmpty()) RemovePendingDeletion(path);
    });
    // A project whose site was never built has no site folder yet.
    ::mkdir(pathutil::ToFs(project.GetSiteFolder()).c_str(), 0777);
    CreatePlaceholderPages(project, &subtree);
}
