/*
 * Persists a layout, copies it field by field with cloned components, numbers the components added
 * to it, and reports whether any component's main class is a text insert or a search result.
 * Serialize reads and writes its leading fields in one matching order, then both directions share
 * the same tail: language, body style and the three link colours. Assign clears the list before
 * copying, so old and new components never mix.
 */
#include "projectdb/CCDBPageTemplate.h"

#include <algorithm>

#include "persist/CPSArchive.h"
#include "projectdb/FileVersions.h"
#include "projectdb/NameUtilities.h"
#include "script/CZClass.h"

PS_IMPLEMENT_PERSISTENT(CCDBPageTemplate)

CCDBPageTemplate::CCDBPageTemplate(const CString& name)
    : m_name(name), m_id(NewGuidString()), m_bodyStyle(CString(), CString(), CCDBStyle::kClass) {
    // Clearing these after construction leaves the body style setting only its margins.
    m_bodyStyle.m_fontFamily.Empty();
    m_bodyStyle.m_fontSize.m_unit = 0;
    m_bodyStyle.m_textColor.m_kind = CCDBColor::kNone;
    m_bodyStyle.m_padding.m_unit = 0;
}

void CCDBPageTemplate::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar >> m_system >> m_name >> m_filename;
        // Example: a layout named "Home" reads as "_layout_Home.htm". The derived name is stored
        // at the next save.
        if (m_filename.IsEmpty()) m_filename = "_layout_" + m_name + ".htm";
        ar >> m_id >> m_markup >> m_reserved1 >> m_reserved2;
        ar.ReadOwnedObjectVector(m_components);
        ar >> m_linkUnderline >> m_visitedLinkUnderline >> m_hoverLinkUnderline;
        // Only files of the 2005 format or later hold the flag; older files read as false.
        if (ar.GetVersion() >= kFileVersion2005)
            ar >> m_fullHeight;
        else
            m_fullHeight = false;
    } else {
        // The write order must match the read order above, field for field.
        ar << m_system << m_name << m_filename << m_id << m_markup << m_reserved1 << m_reserved2;
        ar.WriteObjectVector(m_components);
        ar << m_linkUnderline << m_visitedLinkUnderline << m_hoverLinkUnderline << m_fullHeight;
    }
    // This shared tail runs after either branch, so reading and writing stay in step.
    m_language.Serialize(ar);
    m_bodyStyle.Serialize(ar);
    m_linkColor.Serialize(ar);
    m_visitedLinkColor.Serialize(ar);
    m_hoverLinkColor.Serialize(ar);
}

void CCDBPageTemplate::Assign(const CCDBPageTemplate& other, bool ownFunctions) {
    // Without this guard, Clear would delete the very components that are about to be cloned.
    if (this == &other) return;
    Clear();
    m_system = other.m_system;
    m_name = other.m_name;
    m_filename = other.m_filename;
    m_id = other.m_id;
    m_markup = other.m_markup;
    m_reserved1 = other.m_reserved1;
    m_reserved2 = other.m_reserved2;
    m_language = other.m_language;
    m_bodyStyle = other.m_bodyStyle;
    m_linkColor = other.m_linkColor;
    m_visitedLinkColor = other.m_visitedLinkColor;
    m_hoverLinkColor = other.m_hoverLinkColor;
    m_linkUnderline = other.m_linkUnderline;
    m_visitedLinkUnderline = other.m_visitedLinkUnderline;
    m_hoverLinkUnderline = other.m_hoverLinkUnderline;
    m_fullHeight = other.m_fullHeight;
    // Null entries are skipped, so the copy can hold fewer components than the source.
    for (const auto& component : other.m_components)
        if (component) m_components.emplace_back(component->Clone(ownFunctions));
}

CCDBComp* CCDBPageTemplate::AddComponent(CCDBComp* component) {
    if (!component) return nullptr;
    // Example: numbers 1 and 3 give 4, and an empty list gives 1. Gaps are never refilled, and
    // null entries are ignored.
    int32_t largest = 0;
    for (const auto& existing : m_components)
        if (existing) largest = std::max(largest, existing->m_number);
    component->m_number = largest + 1;
    component->m_name = CString::Formatted("%s%d_%s", "Comp", component->m_number, component->GetMainClassName().c_str());
    m_components.emplace_back(component);
    return component;
}

bool CCDBPageTemplate::HasTextInsertComponent() const {
    return std::any_of(m_components.begin(), m_components.end(), [](const auto& component) {
        // A null entry, or a component without a main class, counts as no match.
        const CZClass* mainClass = component ? component->GetMainClass() : nullptr;
        return mainClass && mainClass->IsSystemTextInsert();
    });
}

bool CCDBPageTemplate::HasSearchResultComponent() const {
    return std::any_of(m_components.begin(), m_components.end(), [](const auto& component) {
        const CZClass* mainClass = component ? component->GetMainClass() : nullptr;
        return mainClass && mainClass->IsSystemSearchResult();
    });
}
