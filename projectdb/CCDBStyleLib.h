#pragma once
// The project's text styles in their order, with lookup by name and numbering of new styles.
#include <cstdint>
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "projectdb/CCDBStyle.h"

class CCDBStyleLib : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBStyleLib)
public:
    CCDBStyleLib() = default;
    // Deep copies: every style cloned, in order, with its id.
    CCDBStyleLib(const CCDBStyleLib& other);
    CCDBStyleLib& operator=(const CCDBStyleLib& other);
    ~CCDBStyleLib() override = default;

    // A counted list of style objects; reading replaces the library and keeps the stored ids.
    void Serialize(CPSArchive& ar) override;
    virtual CCDBStyleLib* Clone() const { return new CCDBStyleLib(*this); }

    void Clear() { m_styles.clear(); }
    // Numbers the style one above the largest id in the library (0 in an empty one), appends it
    // and takes it over.
    CCDBStyle* AddStyle(CCDBStyle* style);
    // The first style of that name, without regard to case; null when there is none.
    CCDBStyle* FindStyleByName(const CString& name) const;
    bool ContainsName(const CString& name) const { return FindStyleByName(name) != nullptr; }

    int GetCount() const { return static_cast<int>(m_styles.size()); }
    CCDBStyle* GetAt(int index) const { return m_styles.at(static_cast<size_t>(index)).get(); }

    std::vector<std::unique_ptr<CCDBStyle>> m_styles;
};
