#pragma once
// The rules of the Insert Component dialog without the window: the listed definitions in the
// order the list shows them (by type, then by name, both without regard to case), the text of the
// description pane, the check of the Insert button and the creation of the chosen component.
#include <memory>
#include <vector>

#include "project/ComponentDefinitions.h"

class CInsertComponentList {
public:
    // Reads the definitions of the current language (dropping the previous ones).
    void Load(bool serverProfilesAvailable);
    // Takes the given definitions instead, in the order of reading.
    void SetDefinitions(std::vector<ComponentDefinition> definitions);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // Row 0 is the first of the sorted list.
    const ComponentDefinition& GetRow(int row) const { return m_definitions[m_rows[static_cast<size_t>(row)]]; }
    // "name\r\n\r\ndescription" for a row, empty for none (-1).
    CString GetDescriptionText(int row) const;

    // The Insert button: forgets the chosen definition, then remembers the row's. False for no row
    // (-1 or out of range): the dialog then shows string 11304 and stays open.
    bool Accept(int row);
    bool HasChosen() const { return m_chosen != nullptr; }
    // The chosen component, read and labelled; null without a choice or when it cannot be made,
    // and then `report`, when given, holds the message that says why (empty without a choice).
    std::unique_ptr<CCDBComp> CreateSelectedComponent(CString* report = nullptr) const;

    static constexpr unsigned kNoSelectionText = 11304;
    static constexpr unsigned kCannotInsertText = 11305;

private:
    void Sort();

    std::vector<ComponentDefinition> m_definitions;
    std::vector<size_t> m_rows;  // indexes into m_definitions, in list order
    const ComponentDefinition* m_chosen = nullptr;
};
