#pragma once
// A node of the content tree: the root, a document group or (through CCDBDoc) a document. A
// node owns its children; there is no parent pointer, so questions about a node's place in the
// tree are answered by searching from the root.
//
// Every operation is virtual so that a document answers through the same interface; the order
// of the declarations below is the order of the operations and is kept.
#include <cstdint>
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "platform/CTime.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBLang.h"

class CCDBBase : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBBase)
public:
    enum Type : int32_t {
        kRoot = 1,
        kDocument = 2,
        kGroup = 3,
    };

    // The empty node that reading fills.
    CCDBBase() : CCDBBase(CString(), 0) {}
    // A fresh id, priority 3, every flag set, created and modified now.
    CCDBBase(const CString& title, int32_t type);
    // Copies every stored field, the id included, and deep-copies the children; the copy needs
    // a build.
    CCDBBase(const CCDBBase& other);
    // As the copy, but the target's needs-build flag stays as it was.
    CCDBBase& operator=(const CCDBBase& other);
    // Deletes the whole subtree.
    ~CCDBBase() override;

    void Serialize(CPSArchive& ar) override;
    virtual CCDBBase* Clone() const;

    virtual CString GetTitle() const { return m_title; }
    virtual void SetTitle(const CString& title) { m_title = title; }
    virtual CString GetId() const { return m_id; }
    virtual void SetId(const CString& id) { m_id = id; }

    // The needs-build flag: the node's page must be generated again.
    virtual void SetChanged(bool changed) { m_changed = changed; }
    virtual void SetChangedRecursive(bool changed);
    // Sets the flag on every node of the subtree that uses the layout (ignoring case).
    virtual void MarkChangedByLayout(const CString& layoutId);
    virtual bool IsChanged() const { return m_changed; }

    virtual int32_t GetType() const { return m_type; }
    virtual void SetType(int32_t type) { m_type = type; }
    virtual bool IsRoot() const { return m_type == kRoot; }
    virtual bool IsDocument() const { return m_type == kDocument; }
    virtual bool IsGroup() const { return m_type == kGroup; }

    virtual int32_t GetPriority() const { return m_priority; }
    virtual void SetPriority(int32_t priority) { m_priority = priority; }
    virtual int32_t GetAuxInt() const { return m_auxInt; }
    virtual void SetAuxInt(int32_t value) { m_auxInt = value; }

    virtual CCDBLang& GetLanguage() { return m_language; }

    virtual bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
    virtual void SetEnabledRecursive(bool enabled);

    virtual bool IsSearchable() const { return m_searchable; }
    virtual void SetSearchable(bool searchable) { m_searchable = searchable; }
    virtual bool IsInMenus() const { return m_inMenus; }
    virtual void SetInMenus(bool inMenus) { m_inMenus = inMenus; }
    virtual bool IsFilenameLocked() const { return m_filenameLocked; }
    virtual void SetFilenameLocked(bool locked) { m_filenameLocked = locked; }

    virtual CString GetFilename() const { return m_filename; }
    virtual void SetFilename(const CString& filename) { m_filename = filename; }
    // True when no node of this subtree has the file name (ignoring case), or when `named`, the
    // node about to get the name, has it already.
    virtual bool IsFilenameUnique(const CString& filename, const CCDBBase* named) const;

    virtual CString GetAuxText() const { return m_auxText; }
    virtual void SetAuxText(const CString& text) { m_auxText = text; }
    virtual CString GetDescription() const { return m_description; }
    virtual void SetDescription(const CString& description) { m_description = description; }

    virtual CCDBColor GetPrimaryColor() const { return m_primaryColor; }
    virtual void SetPrimaryColor(const CCDBColor& color) { m_primaryColor = color; }
    virtual CCDBColor GetSecondaryColor() const { return m_secondaryColor; }
    virtual void SetSecondaryColor(const CCDBColor& color) { m_secondaryColor = color; }

    virtual CString GetSecondaryIconId() const { return m_secondaryIconId; }
    virtual void SetSecondaryIconId(const CString& id) { m_secondaryIconId = id; }
    virtual CString GetPrimaryIconId() const { return m_primaryIconId; }
    virtual void SetPrimaryIconId(const CString& id) { m_primaryIconId = id; }

    virtual CString GetLayoutId() const { return m_layoutId; }
    virtual void SetLayoutId(const CString& id) { m_layoutId = id; }
    virtual void SetLayoutIdRecursive(const CString& id);

    virtual CString GetResourceFolderId() const { return m_resourceFolderId; }
    virtual void SetResourceFolderId(const CString& id) { m_resourceFolderId = id; }

    virtual CTime GetCreated() const { return m_created; }
    // "year,month,day,hour,minute,second" in local time with the month counted from 0, the
    // argument list of a client-side script date; "0,-1,0,-1,-1,-1" when the time does not
    // convert.
    virtual CString GetCreatedText() const;
    virtual void SetCreated(const CTime& time) { m_created = time; }
    virtual CTime GetModified() const { return m_modified; }
    virtual CString GetModifiedText() const;
    virtual void SetModified(const CTime& time) { m_modified = time; }
    // Both times of every node of the subtree.
    virtual void SetTimesRecursive(const CTime& time);

    virtual int32_t GetAuxInt2() const { return m_auxInt2; }
    virtual void SetAuxInt2(int32_t value) { m_auxInt2 = value; }

    // Keywords: no two equal ignoring case when added through AddKeyword.
    virtual int GetKeywordCount() const { return static_cast<int>(m_keywords.size()); }
    virtual CString GetKeyword(int index) const { return m_keywords.at(static_cast<size_t>(index)); }
    virtual void SetKeyword(int index, const CString& keyword) { m_keywords.at(static_cast<size_t>(index)) = keyword; }
    virtual void AddKeyword(const CString& keyword);
    // Removes every keyword equal ignoring case.
    virtual void RemoveKeyword(const CString& keyword);
    virtual void ClearKeywords() { m_keywords.clear(); }

    // Ids of related documents; duplicates allowed, compared exactly.
    virtual int GetRelatedCount() const { return static_cast<int>(m_related.size()); }
    virtual CString GetRelated(int index) const { return m_related.at(static_cast<size_t>(index)); }
    virtual void AddRelated(const CString& id) { m_related.push_back(id); }
    // Removes every equal entry.
    virtual void RemoveRelated(const CString& id);
    virtual void ClearRelated() { m_related.clear(); }
    // Removes the first equal entry of this node and of every descendant (a document was
    // deleted).
    virtual void RemoveRelatedRecursive(const CString& id);

    // This node and all its descendants.
    virtual int CountSubtreeNodes() const;
    virtual int GetChildCount() const { return static_cast<int>(m_children.size()); }
    virtual CCDBBase* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)).get(); }
    // The child-list operations take over the node and return it; a null node is ignored.
    virtual CCDBBase* AddChild(CCDBBase* node);
    // Before the child at `position`; at the end for any position outside the list.
    virtual CCDBBase* InsertChild(int position, CCDBBase* node);
    // Deletes the node when it is a direct child; anything else is ignored.
    virtual void DeleteChild(CCDBBase* node);
    virtual void DeleteChildAt(int position);
    virtual void DeleteAllChildren() { m_children.clear(); }
    // Empties the list without deleting: the caller takes over the children.
    virtual void DetachAllChildren();
    // Removes a direct child without deleting it; the caller takes it over.
    virtual void DetachChild(CCDBBase* node);
    // Before the first child whose title is greater ignoring case, so after equal titles.
    virtual void InsertChildSorted(CCDBBase* node);

    // Searches walk the subtree in pre-order (a node, then each child's subtree in order); the
    // first match wins.
    virtual CCDBBase* FindById(const CString& id);
    virtual CCDBBase* FindChildByType(int32_t type) const;
    virtual bool HasChild(const CCDBBase* node) const { return IndexOfChild(node) >= 0; }
    virtual CCDBBase* FindChildByTitle(const CString& title) const;
    virtual int IndexOfChild(const CCDBBase* node) const;
    virtual CCDBBase* FindByTitle(const CString& title);
    // True when the node is a child, grandchild, ... of this node.
    virtual bool IsAncestorOf(const CCDBBase* node) const;
    // An empty name never matches.
    virtual CCDBBase* FindByFilename(const CString& filename);
    // Called on a root: the first node of the subtree that has `node` as a direct child.
    virtual CCDBBase* FindParentOf(const CCDBBase* node);
    // Called on a root: the nearest proper ancestor of `node` of that type.
    virtual CCDBBase* FindAncestorOfType(const CCDBBase* node, int32_t type);
    virtual bool ContainsType(int32_t type) const;
    virtual int CountChildrenOfType(int32_t type) const;
    // Nodes of the subtree with the old layout (ignoring case) get the new one and need a build.
    virtual void ReplaceLayoutId(const CString& oldId, const CString& newId);
    virtual bool IsAncestorOf2(const CCDBBase* node) const { return IsAncestorOf(node); }
    // 1 for the root itself, 2 for its children, ...; 0 outside the root's tree.
    virtual int GetDepth(const CCDBBase* root) const;
    // This node or its nearest ancestor at that depth under the root; null when none.
    virtual CCDBBase* FindAncestorAtDepth(CCDBBase* root, int depth);

    virtual CString GetShortTitle() const { return m_shortTitle; }
    virtual void SetShortTitle(const CString& title) { m_shortTitle = title; }
    virtual CString GetAuthor() const { return m_author; }
    virtual void SetAuthor(const CString& author) { m_author = author; }
    virtual CString GetCustomId() const { return m_customId; }
    virtual void SetCustomId(const CString& id) { m_customId = id; }

private:
    void CopyFrom(const CCDBBase& other);
    // Appends the nodes from this one down to `node` (both included); false, and the path as
    // it was, when `node` is not in the subtree.
    bool FindPath(const CCDBBase* node, std::vector<CCDBBase*>& path);
    // 1 when `node` is this node, 2 for a child, ...; 0 outside the subtree.
    int DepthOf(const CCDBBase* node) const;

    CString m_title;
    CString m_id;
    bool m_changed = true;
    int32_t m_type = 0;
    int32_t m_priority = 3;
    int32_t m_auxInt = 2;
    CCDBLang m_language{CCDBLang::kProjectDefault};
    bool m_enabled = true;
    bool m_searchable = true;
    bool m_inMenus = true;
    bool m_filenameLocked = true;
    CString m_filename;
    CString m_auxText;
    CString m_description;
    CCDBColor m_primaryColor;
    CCDBColor m_secondaryColor;
    CString m_secondaryIconId;
    CString m_primaryIconId;
    CString m_layoutId;
    CString m_resourceFolderId;
    CTime m_created;
    CTime m_modified;
    int32_t m_auxInt2 = 1;
    std::vector<CString> m_keywords;
    std::vector<CString> m_related;
    std::vector<std::unique_ptr<CCDBBase>> m_children;
    CString m_shortTitle;
    CString m_author;
    CString m_customId;
};

// The start page is the node whose id equals the project's start-page id, ignoring case.
bool IsStartPage(const CCDBBase& node, const CString& startPageId);
// The first start page of the subtree in pre-order, or null.
CCDBBase* FindStartPage(CCDBBase* subtreeRoot, const CString& startPageId);
