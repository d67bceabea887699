#include "projectdb/CCDBStyleLib.h"

#include <algorithm>

#include "persist/CPSArchive.h"

PS_IMPLEMENT_PERSISTENT(CCDBStyleLib)

CCDBStyleLib::CCDBStyleLib(const CCDBStyleLib& other) : CPSBase(other) {
    *this = other;
}

CCDBStyleLib& CCDBStyleLib::operator=(const CCDBStyleLib& other) {
    if (this == &other) return *this;
    Clear();
    m_styles.reserve(other.m_styles.size());
    for (const auto& style : other.m_styles) m_styles.emplace_back(style->Clone());
    return *this;
}

CCDBStyle* CCDBStyleLib::AddStyle(CCDBStyle* style) {
    int32_t largest = -1;
    for (const auto& existing : m_styles) largest = std::max(largest, existing->m_id);
    // Wraps instead of overflowing when a file brought the largest id there is.
    style->m_id = static_cast<int32_t>(static_cast<uint32_t>(largest) + 1u);
    m_styles.emplace_back(style);
    return style;
}

CCDBStyle* CCDBStyleLib::FindStyleByName(const CString& name) const {
    for (const auto& style : m_styles)
        if (style->m_name.CompareNoCase(name) == 0) return style.get();
    return nullptr;
}

void CCDBStyleLib::Serialize(CPSArchive& ar) {
    if (!ar.IsLoading()) {
        ar.WriteObjectVector(m_styles);
        return;
    }
    ar.ReadOwnedObjectVector(m_styles);
    // The writer never stores an empty place; one in a file would only trip the users.
    std::erase(m_styles, nullptr);
}
