/*
 * A node of the project tree. It holds a title, id, type, flags, texts, colours, times, keywords
 * and related ids, and owns its children through unique_ptr. Copying clones the whole subtree, and
 * Serialize reads or writes the fields in a fixed order, gated by file version on reading. Nodes
 * keep no parent pointer, so parent, ancestor, path and depth queries all search down from a root
 * the caller supplies. The changed flag marks nodes that need regenerating.
 */
#include "projectdb/CCDBBase.h"

#include <algorithm>
#include <ctime>

#include "persist/CPSArchive.h"
#include "projectdb/FileVersions.h"
#include "projectdb/NameUtilities.h"

PS_IMPLEMENT_PERSISTENT(CCDBBase)

namespace {

// Each child is copied through Clone, so the copies keep whatever type Clone produces.
std::vector<std::unique_ptr<CCDBBase>> CloneChildren(const std::vector<std::unique_ptr<CCDBBase>>& children) {
    std::vector<std::unique_ptr<CCDBBase>> copies;
    copies.reserve(children.size());
    for (const auto& child : children) copies.emplace_back(child->Clone());
    return copies;
}

// The year is tm_year + 1900, while the month stays 0 to 11 as in struct tm. If the local time
// can't be read, a fixed string with -1 in its unknown fields comes back instead.
CString FormatScriptDate(const CTime& time) {
    struct tm local {};
    if (!time.GetLocalTm(local)) return "0,-1,0,-1,-1,-1";
    return CString::Formatted("%d,%d,%d,%d,%d,%d", local.tm_year + 1900, local.tm_mon, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec);
}

// Files before 2004.0 had no document colours: an unset one takes the colour those files showed.
void ReplaceMissingColor(CCDBColor& color, const CIColorRGBA& replacement) {
    // Both an unset colour and a fixed colour with alpha 0 count as missing.
    if (color.m_kind == CCDBColor::kNone || (color.m_kind == CCDBColor::kFixed && color.m_rgba.a == 0))
        color = CCDBColor(replacement);
}

}  // namespace

// Every new node gets a fresh GUID id, and its created and modified times are equal.
CCDBBase::CCDBBase(const CString& title, int32_t type)
    : m_title(title),
      m_id(NewGuidString()),
      m_type(type),
      m_created(CTime::GetCurrentTime()),
      m_modified(m_created) {}

// A copy carries the same id as the original, so FindById returns whichever of the two comes first
// in the pre-order walk. A copy starts out changed.
CCDBBase::CCDBBase(const CCDBBase& other) : CPSBase(other) {
    CopyFrom(other);
    m_changed = true;
}

CCDBBase& CCDBBase::operator=(const CCDBBase& other) {
    // Assignment copies the fields but leaves this node's own changed flag as it was.
    if (this != &other) CopyFrom(other);
    return *this;
}

CCDBBase::~CCDBBase() = default;

CCDBBase* CCDBBase::Clone() const { return new CCDBBase(*this); }

void CCDBBase::CopyFrom(const CCDBBase& other) {
    // The children are copied before the old ones go: `other` may be one of them.
    auto children = CloneChildren(other.m_children);
    // CopyFrom leaves m_changed alone.
    m_title = other.m_title;
    m_id = other.m_id;
    m_type = other.m_type;
    m_priority = other.m_priority;
    m_auxInt = other.m_auxInt;
    m_language = other.m_language;
    m_enabled = other.m_enabled;
    m_searchable = other.m_searchable;
    m_inMenus = other.m_inMenus;
    m_filenameLocked = other.m_filenameLocked;
    m_filename = other.m_filename;
    m_auxText = other.m_auxText;
    m_description = other.m_description;
    m_primaryColor = other.m_primaryColor;
    m_secondaryColor = other.m_secondaryColor;
    m_secondaryIconId = other.m_secondaryIconId;
    m_primaryIconId = other.m_primaryIconId;
    m_layoutId = other.m_layoutId;
    m_resourceFolderId = other.m_resourceFolderId;
    m_created = other.m_created;
    m_modified = other.m_modified;
    m_auxInt2 = other.m_auxInt2;
    m_keywords = other.m_keywords;
    m_related = other.m_related;
    m_shortTitle = other.m_shortTitle;
    m_author = other.m_author;
    m_customId = other.m_customId;
    // The old children are destroyed here, after their replacements have been built.
    m_children = std::move(children);
}

void CCDBBase::Serialize(CPSArchive& ar) {
    // The keywords, related ids and children are cleared first, so reading replaces them rather
    // than adding to them.
    if (ar.IsLoading()) {
        m_keywords.clear();
        m_related.clear();
        m_children.clear();
        // Reading makes a node that the next build must generate.
        m_changed = true;
        ar >> m_title >> m_id >> m_type >> m_priority >> m_auxInt >> m_enabled;
        // Older files lack the three flags, and they default to true.
        if (ar.GetVersion() >= kFileVersion2004) {
            ar >> m_searchable >> m_inMenus >> m_filenameLocked;
        } else {
            m_searchable = m_inMenus = m_filenameLocked = true;
        }
        ar >> m_filename >> m_auxText >> m_description;
        ar >> m_secondaryIconId >> m_primaryIconId >> m_layoutId >> m_resourceFolderId;
        ar >> m_created >> m_modified >> m_auxInt2;
        ar >> m_keywords >> m_related;
        ar.ReadOwnedObjectVector(m_children);
        // The writer never stores an empty place; one from a file would only trip the walks.
        std::erase(m_children, nullptr);
        // Older files carry none of these three values, and the node keeps whatever it held
        // before.
        if (ar.GetVersion() >= kFileVersion1_2) ar >> m_shortTitle >> m_author >> m_customId;
    } else {
        // Writing always produces the newest layout. Version gates apply only when reading.
        ar << m_title << m_id << m_type << m_priority << m_auxInt << m_enabled;
        ar << m_searchable << m_inMenus << m_filenameLocked;
        ar << m_filename << m_auxText << m_description;
        ar << m_secondaryIconId << m_primaryIconId << m_layoutId << m_resourceFolderId;
        ar << m_created << m_modified << m_auxInt2;
        ar << m_keywords << m_related;
        ar.WriteObjectVector(m_children);
        ar << m_shortTitle << m_author << m_customId;
    }
    // The language and both colours come after the branch in both directions, so they sit at the
    // end of the node's record.
    m_language.Serialize(ar);
    m_primaryColor.Serialize(ar);
    m_secondaryColor.Serialize(ar);
    // This runs after the colours are read, so an unset colour from an old file becomes red-brown
    // for primary and blue for secondary.
    if (ar.GetVersion() < kFileVersion2004) {
        ReplaceMissingColor(m_primaryColor, {153, 51, 51, 255});
        ReplaceMissingColor(m_secondaryColor, {51, 51, 153, 255});
    }
}

// --- flags and values over the subtree -----------------------------------------------------

void CCDBBase::SetChangedRecursive(bool changed) {
    SetChanged(changed);
    for (auto& child : m_children) child->SetChangedRecursive(changed);
}

void CCDBBase::MarkChangedByLayout(const CString& layoutId) {
    // Layout ids match without regard to case, and every match in the subtree is marked changed.
    if (m_layoutId.CompareNoCase(layoutId) == 0) m_changed = true;
    for (auto& child : m_children) child->MarkChangedByLayout(layoutId);
}

void CCDBBase::SetEnabledRecursive(bool enabled) {
    SetEnabled(enabled);
    for (auto& child : m_children) child->SetEnabledRecursive(enabled);
}

void CCDBBase::SetLayoutIdRecursive(const CString& id) {
    SetLayoutId(id);
    for (auto& child : m_children) child->SetLayoutIdRecursive(id);
}

void CCDBBase::SetTimesRecursive(const CTime& time) {
    m_created = time;
    m_modified = time;
    for (auto& child : m_children) child->SetTimesRecursive(time);
}

void CCDBBase::ReplaceLayoutId(const CString& oldId, const CString& newId) {
    if (m_layoutId.CompareNoCase(oldId) == 0) {
        m_layoutId = newId;
        m_changed = true;
    }
    for (auto& child : m_children) child->ReplaceLayoutId(oldId, newId);
}

CString CCDBBase::GetCreatedText() const { return FormatScriptDate(m_created); }

CString CCDBBase::GetModifiedText() const { return FormatScriptDate(m_modified); }

// If `named` already carries this filename, the name counts as unique at once, which allows
// renaming a node to its current name. Otherwise any node in this subtree with the same name,
// ignoring case, makes the result false.
bool CCDBBase::IsFilenameUnique(const CString& filename, const CCDBBase* named) const {
    if (named && named->m_filename.CompareNoCase(filename) == 0) return true;
    if (m_filename.CompareNoCase(filename) == 0) return false;
    for (const auto& child : m_children)
        if (!child->IsFilenameUnique(filename, nullptr)) return false;
    return true;
}

// --- keywords and related ids --------------------------------------------------------------

void CCDBBase::AddKeyword(const CString& keyword) {
    // A keyword already present in any letter case is ignored, and the first spelling kept.
    for (const CString& existing : m_keywords)
        if (existing.CompareNoCase(keyword) == 0) return;
    m_keywords.push_back(keyword);
}

void CCDBBase::RemoveKeyword(const CString& keyword) {
    // This removes every keyword that matches, ignoring case.
    std::erase_if(m_keywords, [&](const CString& existing) { return existing.CompareNoCase(keyword) == 0; });
}

// This removes every exact match.
void CCDBBase::RemoveRelated(const CString& id) { std::erase(m_related, id); }

void CCDBBase::RemoveRelatedRecursive(const CString& id) {
    // This removes at most one exact match per node, and then descends into the children.
    auto found = std::find(m_related.begin(), m_related.end(), id);
    if (found != m_related.end()) m_related.erase(found);
    for (auto& child : m_children) child->RemoveRelatedRecursive(id);
}

// --- child list ----------------------------------------------------------------------------

int CCDBBase::CountSubtreeNodes() const {
    // The count includes this node, so a leaf counts 1.
    int count = 1;
    for (const auto& child : m_children) count += child->CountSubtreeNodes();
    return count;
}

// The tree takes ownership of the node. A null node is not added and is returned unchanged.
CCDBBase* CCDBBase::AddChild(CCDBBase* node) {
    if (node) m_children.emplace_back(node);
    return node;
}

CCDBBase* CCDBBase::InsertChild(int position, CCDBBase* node) {
    if (!node) return nullptr;
    // A negative position, or one at or past the child count, appends the node.
    if (position >= 0 && position < GetChildCount())
        m_children.emplace(m_children.begin() + position, node);
    else
        m_children.emplace_back(node);
    return node;
}

// Only direct children are searched. The child is destroyed, and an unknown node is ignored.
void CCDBBase::DeleteChild(CCDBBase* node) {
    const int index = IndexOfChild(node);
    if (index >= 0) m_children.erase(m_children.begin() + index);
}

void CCDBBase::DeleteChildAt(int position) {
    if (position >= 0 && position < GetChildCount()) m_children.erase(m_children.begin() + position);
}

// The children are released without being deleted, so whoever holds their pointers must now own
// them.
void CCDBBase::DetachAllChildren() {
    for (auto& child : m_children) (void)child.release();
    m_children.clear();
}

// Ownership of the child passes back to the caller.
void CCDBBase::DetachChild(CCDBBase* node) {
    const int index = IndexOfChild(node);
    if (index < 0) return;
    (void)m_children[static_cast<size_t>(index)].release();
    m_children.erase(m_children.begin() + index);
}

// The node goes in before the first child whose title is greater, ignoring case, so equal titles
// land after existing ones. With children "Alpha" and "Gamma", inserting "beta" puts it between
// them. This keeps the order only if the list is already sorted.
void CCDBBase::InsertChildSorted(CCDBBase* node) {
    if (!node) return;
    const CString title = node->GetTitle();
    auto place = std::find_if(m_children.begin(), m_children.end(),
                              [&](const auto& child) { return child->GetTitle().CompareNoCase(title) > 0; });
    m_children.emplace(place, node);
}

// --- searches ------------------------------------------------------------------------------

CCDBBase* CCDBBase::FindById(const CString& id) {
    // Ids match without regard to case, and the search runs in pre-order, so the first match wins.
    if (m_id.CompareNoCase(id) == 0) return this;
    for (auto& child : m_children)
        if (CCDBBase* found = child->FindById(id)) return found;
    return nullptr;
}

// Only direct children are searched, and the first one found is returned.
CCDBBase* CCDBBase::FindChildByType(int32_t type) const {
    for (const auto& child : m_children)
        if (child->GetType() == type) return child.get();
    return nullptr;
}

CCDBBase* CCDBBase::FindChildByTitle(const CString& title) const {
    for (const auto& child : m_children)
        if (child->GetTitle().CompareNoCase(title) == 0) return child.get();
    return nullptr;
}

int CCDBBase::IndexOfChild(const CCDBBase* node) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == node) return static_cast<int>(i);
    return -1;
}

CCDBBase* CCDBBase::FindByTitle(const CString& title) {
    if (m_title.CompareNoCase(title) == 0) return this;
    for (auto& child : m_children)
        if (CCDBBase* found = child->FindByTitle(title)) return found;
    return nullptr;
}

// A node is not its own ancestor. Only its descendants count.
bool CCDBBase::IsAncestorOf(const CCDBBase* node) const {
    if (!node) return false;
    for (const auto& child : m_children)
        if (child.get() == node || child->IsAncestorOf(node)) return true;
    return false;
}

CCDBBase* CCDBBase::FindByFilename(const CString& filename) {
    // An empty name never matches, so nodes without a filename are never returned.
    if (filename.IsEmpty()) return nullptr;
    if (m_filename.CompareNoCase(filename) == 0) return this;
    for (auto& child : m_children)
        if (CCDBBase* found = child->FindByFilename(filename)) return found;
    return nullptr;
}

// Without parent pointers, the search runs down from this node, so it must be called on a root
// above the node. It returns null for this node itself and for a node outside the subtree.
CCDBBase* CCDBBase::FindParentOf(const CCDBBase* node) {
    if (!node) return nullptr;
    if (HasChild(node)) return this;
    for (auto& child : m_children)
        if (CCDBBase* found = child->FindParentOf(node)) return found;
    return nullptr;
}

CCDBBase* CCDBBase::FindAncestorOfType(const CCDBBase* node, int32_t type) {
    CCDBBase* parent = FindParentOf(node);
    while (parent && parent->GetType() != type) parent = FindParentOf(parent);
    return parent;
}

bool CCDBBase::ContainsType(int32_t type) const {
    if (m_type == type) return true;
    for (const auto& child : m_children)
        if (child->ContainsType(type)) return true;
    return false;
}

int CCDBBase::CountChildrenOfType(int32_t type) const {
    // Only direct children are counted here, whereas ContainsType checks this node and every
    // descendant.
    return static_cast<int>(std::count_if(m_children.begin(), m_children.end(), [&](const auto& child) { return child->GetType() == type; }));
}

bool CCDBBase::FindPath(const CCDBBase* node, std::vector<CCDBBase*>& path) {
    // Nodes are pushed on the way down and popped on failure. On success the path runs from this
    // node down to `node`.
    path.push_back(this);
    if (this == node) return true;
    for (auto& child : m_children)
        if (child->FindPath(node, path)) return true;
    path.pop_back();
    return false;
}

int CCDBBase::DepthOf(const CCDBBase* node) const {
    // A node has depth 1 in its own subtree, and 0 means not found. A grandchild has depth 3.
    if (this == node) return 1;
    for (const auto& child : m_children)
        if (int depth = child->DepthOf(node)) return depth + 1;
    return 0;
}

int CCDBBase::GetDepth(const CCDBBase* root) const { return root ? root->DepthOf(this) : 0; }

// Depth 1 is the root. For root, then A, then B, calling B.FindAncestorAtDepth(root, 2) builds the
// path [root, A, B] and returns A. Calling it with B's own depth returns B.
CCDBBase* CCDBBase::FindAncestorAtDepth(CCDBBase* root, int depth) {
    if (!root || depth < 1) return nullptr;
    std::vector<CCDBBase*> path;
    if (!root->FindPath(this, path) || depth > static_cast<int>(path.size())) return nullptr;
    return path[static_cast<size_t>(depth - 1)];
}

// --- start page ----------------------------------------------------------------------------

bool IsStartPage(const CCDBBase& node, const CString& startPageId) { return node.GetId().CompareNoCase(startPageId) == 0; }

// This is the same case-insensitive pre-order search as FindById, but it matches on the start page
// id and accepts a null root.
CCDBBase* FindStartPage(CCDBBase* subtreeRoot, const CString& startPageId) {
    if (!subtreeRoot) return nullptr;
    if (IsStartPage(*subtreeRoot, startPageId)) return subtreeRoot;
    for (int i = 0; i < subtreeRoot->GetChildCount(); ++i)
        if (CCDBBase* found = FindStartPage(subtreeRoot->GetChild(i), startPageId)) return found;
    return nullptr;
}
