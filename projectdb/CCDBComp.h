#pragma once
// A component placed on a layout: a numbered instance of a script-driven page element that owns
// its loaded script program (whose main class's members hold the instance's settings); a named
// list of components; and the renderer's count of components by type.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"

class CZClass;
class CZScript;
class CZValue;

class CCDBComp : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBComp)
public:
    // Number 0, no script.
    explicit CCDBComp(const CString& name = CString());
    CCDBComp(const CCDBComp&) = delete;
    CCDBComp& operator=(const CCDBComp&) = delete;
    ~CCDBComp() override;

    // Name, number, then the script as an object pointer (0 for none).
    void Serialize(CPSArchive& ar) override;
    // Same name and number, and a clone of the script made with the same flag. The caller owns it.
    virtual CCDBComp* Clone(bool ownFunctions) const;

    // Null when no script is loaded.
    CZClass* GetMainClass() const;
    // Empty without a script or a main class.
    CString GetMainClassName() const;
    // The value of the main class's member variable of that name, or null.
    CZValue* FindVariable(const CString& name) const;

    CZScript* GetScript() const { return m_script.get(); }
    // Takes over the script and deletes the one held before.
    void SetScript(CZScript* script);

    CString m_name;
    int32_t m_number = 0;

private:
    std::unique_ptr<CZScript> m_script;
};

class CCDBCompLib : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBCompLib)
public:
    explicit CCDBCompLib(const CString& name = CString()) : m_name(name) {}
    CCDBCompLib(const CCDBCompLib&) = delete;
    CCDBCompLib& operator=(const CCDBCompLib&) = delete;
    ~CCDBCompLib() override = default;

    void Serialize(CPSArchive& ar) override;
    // Every component cloned with its own function list. The caller owns the copy.
    virtual CCDBCompLib* Clone() const;
    void Clear() { m_components.clear(); }

    CString m_name;
    std::vector<std::unique_ptr<CCDBComp>> m_components;
};

// The page renderer's numbering of components: (component, number) pairs.
class ComponentTypeCounter {
public:
    void Add(const CCDBComp* component, int number) { m_entries.emplace_back(component, number); }
    // Numbers the component one above the components of its type listed so far, appends it and
    // returns the number.
    int Add(const CCDBComp* component);
    void Clear() { m_entries.clear(); }
    // Pairs whose component's main class is named exactly `name` (a component without a script
    // or main class counts under the empty name).
    int CountOfType(const CString& name) const;

    std::vector<std::pair<const CCDBComp*, int>> m_entries;
    bool m_hasSearchResult = false;  // some listed component is a search-result component
};
