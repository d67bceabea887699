/*
 * Implements the resource records: a base record with name, type, id, file name, size, language
 * and two colours; an image record that adds format, thumbnail and sizes; and a folder record that
 * owns its children through unique pointers. Each Serialize handles the base fields first and then
 * the subclass's own, so reading must follow the order that writing used. A folder stores its kind
 * and then its children as an object vector. Child operations find a child by pointer identity,
 * and RemoveChild and ReplaceChild release ownership before the slot is erased or reset.
 */
#include "projectdb/CCDBResBase.h"

#include <algorithm>

#include "persist/CPSArchive.h"
#include "projectdb/NameUtilities.h"

PS_IMPLEMENT_PERSISTENT(CCDBResBase)
PS_IMPLEMENT_PERSISTENT(CCDBResImage)
PS_IMPLEMENT_PERSISTENT(CCDBResFolder)

CCDBResBase::CCDBResBase(const CString& name, int32_t type, const CString& filename, int32_t fileSize)
    : m_name(name), m_type(type), m_id(NewGuidString()), m_filename(filename), m_fileSize(fileSize) {}

// The order of these fields is the stored order, the same in both directions, with language and
// both colours after the plain fields.
void CCDBResBase::Serialize(CPSArchive& ar) {
    if (ar.IsLoading())
        ar >> m_name >> m_type >> m_description >> m_id >> m_filename >> m_fileSize;
    else
        ar << m_name << m_type << m_description << m_id << m_filename << m_fileSize;
    m_language.Serialize(ar);
    m_color1.Serialize(ar);
    m_color2.Serialize(ar);
}

CCDBResImage::CCDBResImage(const CString& name, int32_t format, const CString& filename, int32_t fileSize)
    : CCDBResBase(name, kImage, filename, fileSize), m_format(format) {}

void CCDBResImage::Serialize(CPSArchive& ar) {
    // The base record comes first, so an image reads as the base fields, then format, thumbnail
    // flag, width, height, thumbnail sizes and tool tip.
    CCDBResBase::Serialize(ar);
    if (ar.IsLoading())
        ar >> m_format >> m_hasThumbnail >> m_width >> m_height >> m_thumbWidth >> m_thumbHeight >> m_toolTip;
    else
        ar << m_format << m_hasThumbnail << m_width << m_height << m_thumbWidth << m_thumbHeight << m_toolTip;
}

CCDBResFolder::CCDBResFolder(const CString& name, const CString& filename, int32_t kind)
    : CCDBResBase(name, kFolder, filename, 0), m_kind(kind) {}

CCDBResFolder::CCDBResFolder(const CCDBResFolder& other) : CCDBResBase(other) { CopyFrom(other); }

CCDBResFolder& CCDBResFolder::operator=(const CCDBResFolder& other) {
    if (this != &other) {
        CCDBResBase::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

// Clear first, so that assignment deletes the old children. Null children of other are skipped, so
// the copy can hold fewer entries. The virtual Clone keeps each child's own class.
void CCDBResFolder::CopyFrom(const CCDBResFolder& other) {
    Clear();
    m_kind = other.m_kind;
    for (const auto& child : other.m_children)
        if (child) m_children.emplace_back(child->Clone());
}

void CCDBResFolder::Serialize(CPSArchive& ar) {
    CCDBResBase::Serialize(ar);
    if (ar.IsLoading()) {
        ar >> m_kind;
        ar.ReadOwnedObjectVector(m_children);
    } else {
        ar << m_kind;
        ar.WriteObjectVector(m_children);
    }
}

bool CCDBResFolder::Contains(const CCDBResBase* resource) const {
    return std::any_of(m_children.begin(), m_children.end(), [&](const auto& child) { return child.get() == resource; });
}

CCDBResBase* CCDBResFolder::AddChild(CCDBResBase* resource) {
    if (resource) m_children.emplace_back(resource);
    return resource;
}

void CCDBResFolder::RemoveChild(CCDBResBase* resource) {
    auto found = std::find_if(m_children.begin(), m_children.end(), [&](const auto& child) { return child.get() == resource; });
    if (found == m_children.end()) return;
    (void)found->release();
    m_children.erase(found);
}

void CCDBResFolder::DeleteChild(CCDBResBase* resource) {
    auto found = std::find_if(m_children.begin(), m_children.end(), [&](const auto& child) { return child.get() == resource; });
    // Erasing the unique pointer deletes the child.
    if (found != m_children.end()) m_children.erase(found);
}

bool CCDBResFolder::ReplaceChild(CCDBResBase* resource, CCDBResBase* replacement) {
    auto found = std::find_if(m_children.begin(), m_children.end(), [&](const auto& child) { return child.get() == resource; });
    // A null replacement is refused as well, and leaves the list unchanged.
    if (found == m_children.end() || !replacement) return false;
    (void)found->release();
    found->reset(replacement);
    return true;
}
