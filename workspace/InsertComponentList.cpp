/*
 * Keeps the Insert Component dialog's list as an order of indexes over the loaded definitions, and
 * the chosen definition as a pointer into them. Loading or setting definitions clears the choice,
 * because the pointer would otherwise refer to the replaced definitions. Accept must succeed
 * before CreateSelectedComponent returns a component.
 */
#include "workspace/InsertComponentList.h"

#include <algorithm>

#include "app/StringTable.h"
#include "projectdb/CCDBComp.h"

void CInsertComponentList::Load(bool serverProfilesAvailable) { SetDefinitions(LoadComponentDefinitions(serverProfilesAvailable)); }

void CInsertComponentList::SetDefinitions(std::vector<ComponentDefinition> definitions) {
    m_chosen = nullptr;
    m_definitions = std::move(definitions);
    Sort();
}

void CInsertComponentList::Sort() {
    m_rows.resize(m_definitions.size());
    // The rows start in reading order, and the stable sort keeps definitions with equal type and
    // name in that order.
    for (size_t i = 0; i < m_rows.size(); ++i) m_rows[i] = i;
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](size_t a, size_t b) {
        const ComponentDefinition& left = m_definitions[a];
        const ComponentDefinition& right = m_definitions[b];
        if (const int byType = left.type.CompareNoCase(right.type); byType != 0) return byType < 0;
        return left.name.CompareNoCase(right.name) < 0;
    });
}

CString CInsertComponentList::GetDescriptionText(int row) const {
    if (row < 0 || row >= GetRowCount()) return CString();
    const ComponentDefinition& definition = GetRow(row);
    return definition.name + "\r\n\r\n" + definition.description;
}

bool CInsertComponentList::Accept(int row) {
    // Cleared first, so an out-of-range row leaves no earlier choice behind.
    m_chosen = nullptr;
    if (row < 0 || row >= GetRowCount()) return false;
    m_chosen = &GetRow(row);
    return true;
}

std::unique_ptr<CCDBComp> CInsertComponentList::CreateSelectedComponent(CString* report) const {
    if (report) report->Empty();
    if (!m_chosen) return nullptr;
    CString problem;
    std::unique_ptr<CCDBComp> component = CreateComponentFromDefinition(*m_chosen, &problem);
    // The message gets the definition's name and the reason that the creation reported.
    if (!component && report) report->Format(LoadStringById(kCannotInsertText).c_str(), m_chosen->name.c_str(), problem.c_str());
    return component;
}
