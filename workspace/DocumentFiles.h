#pragma once
// Page file names of documents: new names that no other document uses, and the page files in the
// site folder that follow a document's name. A page whose document is deleted or renamed is
// removed only when the project is saved (the pending deletions), so that declining to save
// leaves the site as the saved project expects it.
#include <string>
#include <unordered_set>

#include "platform/CString.h"

class CCDBBase;
class CCDBPageTemplate;
class CCDBProject;

// Splits at the last '.': the base before it, the extension from it on; without a '.' the whole
// name is the base and the extension is empty.
void SplitFileName(const CString& name, CString& base, CString& extension);

// The page file names of a project's documents and layout previews (compared without regard to
// case), to give new names that none of them has: a document's page and a layout's preview page
// lie side by side in the site folder.
class CDocumentFileNames {
public:
    // Every name but the one `exceptNode` or `exceptLayout` holds (what is being renamed may keep its
    // own name).
    explicit CDocumentFileNames(const CCDBProject& project, const CCDBBase* exceptNode = nullptr,
                                const CCDBPageTemplate* exceptLayout = nullptr);

    // The base made a safe file name ("default", string 13202, when nothing of it is left), then
    // base + extension, base + 1 + extension, base + 2 + extension, ... the first that is free.
    // The name is taken from then on.
    CString MakeUnique(const CString& base, const CString& extension);

private:
    bool IsTaken(const CString& name) const;
    void Take(const CString& name);

    std::unordered_set<std::string> m_taken;
};

// The page file of a document's file name in the site folder; empty for a name that is not one
// plain file name.
CString GetPagePath(const CCDBProject& project, const CString& fileName);
// The pages of every document of the subtree are removed at the next save.
void ListPagesForDeletion(const CCDBProject& project, const CCDBBase& subtree);
// A document has (again) these names: their pages stay, and a placeholder page is made for each
// that does not exist yet.
void ClaimPages(CCDBProject& project, CCDBBase& subtree);
