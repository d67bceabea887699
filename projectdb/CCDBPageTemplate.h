#pragma once
// A layout: the frame into which documents are put, with its own markup, a body style, link
// colours and the components placed on it. Documents name their layout by its id.
#include <cstdint>
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBLang.h"
#include "projectdb/CCDBStyle.h"

class CCDBPageTemplate : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBPageTemplate)
public:
    // A fresh id, an empty file name, no components; the body style sets nothing but its
    // margins (0 px).
    explicit CCDBPageTemplate(const CString& name = CString());
    // Layouts are copied with Assign only.
    CCDBPageTemplate(const CCDBPageTemplate&) = delete;
    CCDBPageTemplate& operator=(const CCDBPageTemplate&) = delete;
    ~CCDBPageTemplate() override = default;

    // A stored empty file name reads as "_layout_" + name + ".htm".
    void Serialize(CPSArchive& ar) override;
    virtual CCDBLang& GetLanguage() { return m_language; }

    // Every field of the other layout, the id included; its components cloned with the flag.
    void Assign(const CCDBPageTemplate& other, bool ownFunctions);
    void Clear() { m_components.clear(); }

    int GetComponentCount() const { return static_cast<int>(m_components.size()); }
    CCDBComp* GetComponent(int index) const { return m_components.at(static_cast<size_t>(index)).get(); }
    // Numbers the component one above the largest number here, names it
    // "Comp<number>_<main class>", appends it and takes it over.
    CCDBComp* AddComponent(CCDBComp* component);

    // Some component's main class is marked as a text insert / a search result.
    bool HasTextInsertComponent() const;
    bool HasSearchResultComponent() const;

    CString m_name;
    CString m_filename;
    CString m_id;
    bool m_system = false;  // may be neither deleted nor retitled
    CString m_markup;
    bool m_fullHeight = false;
    int32_t m_reserved1 = 0;
    int32_t m_reserved2 = 0;
    CCDBLang m_language{CCDBLang::kProjectDefault};
    CCDBStyle m_bodyStyle;
    CCDBColor m_linkColor;
    CCDBColor m_visitedLinkColor;
    CCDBColor m_hoverLinkColor;
    bool m_linkUnderline = true;
    bool m_visitedLinkUnderline = true;
    bool m_hoverLinkUnderline = true;
    std::vector<std::unique_ptr<CCDBComp>> m_components;
};
