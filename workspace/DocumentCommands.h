#pragma once
// The workspace's document commands as operations on the open project: add, delete, move, copy,
// rename in place, change the layout, set the start page, and what follows the document
// properties. Each brings the derived state up to date (page marks, placeholder and pending page
// files); what the windows show afterwards (tree items, the page) is the caller's.
//
// The rule that matters: every operation marks for a build exactly the documents whose pages it
// changes, and a page file is removed only when the project is saved.
#include "platform/CString.h"

class CCDBBase;
class CCDBDoc;
class CCDBProject;
class CPageBuildMarks;

// What the add-document dialog gives.
struct CNewDocument {
    CString title;
    CString fileName;  // as entered: split at its last '.'
    CString layoutId;  // empty: the parent's layout
    CString html;      // the chosen template's body
};

// Appends a new document as the parent's last child: a unique file name, the layout, colours,
// icons and language of the parent. Returns it (the parent owns it).
CCDBDoc* AddDocument(CCDBProject& project, CCDBBase& parent, const CNewDocument& spec);

// Where the view goes after a deletion: the next sibling, else the parent when the node was its
// first child, else the previous sibling.
struct CDocumentDeletion {
    CCDBBase* parent = nullptr;  // null: the node is not in the tree, nothing is deleted
    CCDBBase* showAfter = nullptr;
};
CDocumentDeletion PlanDocumentDeletion(CCDBProject& project, CCDBBase& node);
// Deletes the node with its subtree as planned: its id leaves the related lists, its pages are
// listed for removal at the next save, the generated pictures are made anew by the next build.
// False when the plan has no parent.
bool DeleteDocument(CCDBProject& project, CCDBBase& node, const CDocumentDeletion& plan);

// Moves a document below `newParent`, before the child at `index` or last for -1. Within the same
// parent an index counts positions before the move, so moving down to 3 lands at 2. Returns the
// old parent; null, nothing moved, for a node that is not a document, not in the tree, or a target
// that is the node itself or lies below it.
CCDBBase* MoveDocument(CCDBProject& project, CCDBBase& node, CCDBBase& newParent, int index);
// Copies a document with its subtree below `parent` (before `index`, or last for -1): every copied
// node gets a new id and a file name no document has. Returns the copy; null for a node that is not
// a document or a parent outside the tree.
CCDBBase* CopyDocument(CCDBProject& project, const CCDBBase& node, CCDBBase& parent, int index);

// The end of an in-place title edit. A document whose file name is locked to its title gets a name
// made from the title (transliterated, "default" when nothing is left, the old extension, unique).
// False, nothing changed, for an empty title or a node that is not a document.
bool RenameDocument(CCDBProject& project, CCDBBase& node, const CString& title);

// The node, or with `withChildren` its whole subtree, gets the layout.
void ChangeDocumentLayout(CCDBProject& project, CCDBBase& node, const CString& layoutId, bool withChildren);

// The node becomes the start page; returns the start page before (null when none). Pages whose
// robots line names the start page are marked.
CCDBBase* SetStartPage(CCDBProject& project, CCDBBase& node);

// After the document properties were changed: placeholder pages, the page of a changed file name,
// and the marks (made before the properties were shown).
void FinishDocumentProperties(CCDBProject& project, CCDBBase& node, const CString& oldFileName,
                              CPageBuildMarks& marks);

// The node is the content root or lies below it.
bool IsInContentTree(CCDBProject& project, const CCDBBase* node);
