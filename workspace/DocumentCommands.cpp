/*
 * Carries out the document commands on the project's content tree and keeps the page files and
 * build marks in step with each change. Each command builds a CPageBuildMarks on the project
 * before it touches the tree and finishes it at the end. When titles, order or membership may have
 * changed, it finishes through MarkTreeChange. Names a document gives up have their page files
 * listed for deletion at the next save, through ReleasePage or ListPagesForDeletion. Names it
 * takes are claimed back through ClaimPages, so their pages stay.
 */
#include "workspace/DocumentCommands.h"

#include <memory>

#include "platform/PathUtil.h"
#include "project/PendingDeletions.h"
#include "project/PlaceholderPages.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "workspace/ContentTreeWalk.h"
#include "workspace/DocumentFiles.h"
#include "workspace/PageBuildMarks.h"

namespace {

// The page of a name a document no longer has goes at the next save.
void ReleasePage(const CCDBProject& project, const CString& oldName, const CString& newName) {
    // An unchanged name keeps its page. Otherwise a file is listed only when the old name gives a
    // path and that file exists.
    if (oldName == newName) return;
    const CString path = GetPagePath(project, oldName);
    if (!path.IsEmpty() && pathutil::FileExists(path)) AddPendingDeletion(path, false);
}

// Used after every change that can alter what a tree of documents shows. ChangeDocumentLayout
// finishes without it, since titles and order stay as they are.
void MarkTreeChange(CPageBuildMarks& marks) {
    marks.MarkPagesShowingTheTree();
    marks.Finish();
}

}  // namespace

bool IsInContentTree(CCDBProject& project, const CCDBBase* node) {
    // Null is never in the tree. The root counts by itself; every other node needs the root as an
    // ancestor.
    return node && (node == &project.m_root || project.m_root.IsAncestorOf(node));
}

CCDBDoc* AddDocument(CCDBProject& project, CCDBBase& parent, const CNewDocument& spec) {
    CPageBuildMarks marks(project);
    auto document = std::make_unique<CCDBDoc>(spec.title);
    document->SetId(NewGuidString());
    CString base, extension;
    SplitFileName(spec.fileName, base, extension);
    // The name set is built before the document joins the tree, and MakeUnique takes the name it
    // returns.
    document->SetFilename(CDocumentFileNames(project).MakeUnique(base, extension));
    document->SetLayoutId(spec.layoutId.IsEmpty() ? parent.GetLayoutId() : spec.layoutId);
    document->m_text.Empty();
    document->m_html = spec.html;
    document->SetPrimaryColor(parent.GetPrimaryColor());
    document->SetSecondaryColor(parent.GetSecondaryColor());
    document->SetPrimaryIconId(parent.GetPrimaryIconId());
    document->SetSecondaryIconId(parent.GetSecondaryIconId());
    document->GetLanguage() = parent.GetLanguage();
    auto* added = static_cast<CCDBDoc*>(parent.AddChild(document.release()));
    // Claiming drops any pending deletion of a page with the new name, for example one left by a
    // deleted document of the same name, so the next save does not remove this document's page.
    ClaimPages(project, *added);
    CreatePlaceholderPages(project, nullptr);
    // False marks only this node, as ChangeDocumentLayout does without children; a new document
    // has no subtree yet.
    marks.MarkNode(*added, false);
    MarkTreeChange(marks);
    return added;
}

CDocumentDeletion PlanDocumentDeletion(CCDBProject& project, CCDBBase& node) {
    CDocumentDeletion plan;
    plan.parent = project.m_root.FindParentOf(&node);
    if (!plan.parent) return plan;
    const int index = plan.parent->IndexOfChild(&node);
    // Example: deleting child 2 of three has no next sibling and is not the first, so child 1 is
    // shown; deleting an only child shows the parent.
    if (index + 1 < plan.parent->GetChildCount())
        plan.showAfter = plan.parent->GetChild(index + 1);
    else if (index == 0)
        plan.showAfter = plan.parent;
    else
        plan.showAfter = plan.parent->GetChild(index - 1);
    return plan;
}

bool DeleteDocument(CCDBProject& project, CCDBBase& node, const CDocumentDeletion& plan) {
    // A plan made for another parent, or one whose node has since moved, deletes nothing.
    if (!plan.parent || !plan.parent->HasChild(&node)) return false;
    CPageBuildMarks marks(project);
    // Runs while the node still has its id and its subtree is in place. ListPagesForDeletion walks
    // that subtree too, so both come before DeleteChild.
    project.m_root.RemoveRelatedRecursive(node.GetId());
    ListPagesForDeletion(project, node);
    plan.parent->DeleteChild(&node);
    project.ClearGreImages();
    MarkTreeChange(marks);
    return true;
}

CCDBBase* MoveDocument(CCDBProject& project, CCDBBase& node, CCDBBase& newParent, int index) {
    // A node cannot go below itself or one of its descendants, which would cut its subtree off
    // from the tree.
    if (!node.IsDocument() || &newParent == &node || node.IsAncestorOf(&newParent)) return nullptr;
    if (!IsInContentTree(project, &newParent)) return nullptr;
    CCDBBase* oldParent = project.m_root.FindParentOf(&node);
    if (!oldParent) return nullptr;
    CPageBuildMarks marks(project);
    if (index < 0) {
        oldParent->DetachChild(&node);
        newParent.AddChild(&node);
    } else {
        // Detaching shifts later siblings up by one. Moving child 1 to index 3 of the same parent
        // therefore inserts at 2, before the same sibling that was at 3.
        if (oldParent == &newParent && oldParent->IndexOfChild(&node) < index) --index;
        oldParent->DetachChild(&node);
        newParent.InsertChild(index, &node);
    }
    MarkTreeChange(marks);
    return oldParent;
}

CCDBBase* CopyDocument(CCDBProject& project, const CCDBBase& node, CCDBBase& parent, int index) {
    if (!node.IsDocument() || !IsInContentTree(project, &parent)) return nullptr;
    CPageBuildMarks marks(project);
    std::unique_ptr<CCDBBase> copy(node.Clone());
    // Named while the copy is outside the tree, so that no copied name equals its original; the
    // set also keeps two copies from drawing the same name.
    CDocumentFileNames names(project);
    ForEachContentNode(*copy, [&](CCDBBase& copied) {
        if (!copied.GetFilename().IsEmpty()) {
            CString base, extension;
            SplitFileName(copied.GetFilename(), base, extension);
            copied.SetFilename(names.MakeUnique(base, extension));
        }
        copied.SetId(NewGuidString());
    });
    // The original stays where it is, so unlike MoveDocument no index adjustment is needed.
    CCDBBase* inserted = index < 0 ? parent.AddChild(copy.release()) : parent.InsertChild(index, copy.release());
    ClaimPages(project, *inserted);
    // True marks the whole copied subtree, every node of which has a new page name.
    marks.MarkNode(*inserted, true);
    MarkTreeChange(marks);
    return inserted;
}

bool RenameDocument(CCDBProject& project, CCDBBase& node, const CString& title) {
    if (title.IsEmpty() || !node.IsDocument()) return false;
    CPageBuildMarks marks(project);
    node.SetTitle(title);
    if (node.IsFilenameLocked()) {
        const CString oldName = node.GetFilename();
        CString oldBase, extension;
        SplitFileName(oldName, oldBase, extension);
        // Leaving this node out of the name set lets a title whose safe form gives the current
        // name keep that name, instead of getting a number added.
        node.SetFilename(CDocumentFileNames(project, &node).MakeUnique(title, extension));
        // Example: "About.htm" renamed to "Contact.htm" lists About's page for the next save and
        // takes Contact's page back from the pending deletions.
        ReleasePage(project, oldName, node.GetFilename());
        ClaimPages(project, node);
    }
    marks.MarkNode(node, false);
    MarkTreeChange(marks);
    return true;
}

void ChangeDocumentLayout(CCDBProject& project, CCDBBase& node, const CString& layoutId, bool withChildren) {
    CPageBuildMarks marks(project);
    if (withChildren)
        node.SetLayoutIdRecursive(layoutId);
    else
        node.SetLayoutId(layoutId);
    marks.MarkNode(node, withChildren);
    marks.Finish();
}

CCDBBase* SetStartPage(CCDBProject& project, CCDBBase& node) {
    CCDBBase* previous = project.FindStartPage();
    project.SetStartPage(&node);
    // Only the start page may be indexed by search engines: both pages change their robots line.
    if (previous != &node && project.m_settings.m_indexingHint == CCDBProjectSettings::kIndexStartPage) {
        if (previous) previous->SetChanged(true);
        node.SetChanged(true);
    }
    // Returns the previous start page even when it is the node itself; nothing is marked in that
    // case.
    return previous;
}

void FinishDocumentProperties(CCDBProject& project, CCDBBase& node, const CString& oldFileName,
                              CPageBuildMarks& marks) {
    // With an unchanged file name ReleasePage does nothing, and only the claim, the placeholders
    // and the marks run.
    ReleasePage(project, oldFileName, node.GetFilename());
    ClaimPages(project, node);
    CreatePlaceholderPages(project, nullptr);
    marks.MarkNode(node, false);
    MarkTreeChange(marks);
}
