/*
 * Saves, loads, copies and inspects layout components and named lists of them, and numbers
 * components by type for the page renderer. A component's record is its name, its number and the
 * script it owns. A list's record is its name and its owned components. Cloning follows the same
 * chain: a list clones each non-null component with its own function list, and each component
 * clones its script. A component's type is the name of its script's main class, and it is empty
 * when there is no script or main class.
 */
#include "projectdb/CCDBComp.h"

#include "persist/CPSArchive.h"
#include "script/CZClass.h"
#include "script/CZScope.h"
#include "script/CZScript.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CCDBComp)
PS_IMPLEMENT_PERSISTENT(CCDBCompLib)

CCDBComp::CCDBComp(const CString& name) : m_name(name) {}

CCDBComp::~CCDBComp() = default;

void CCDBComp::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar >> m_name >> m_number;
        ar.ReadOwnedObject(m_script);
    } else {
        ar << m_name << m_number;
        ar.WriteObject(m_script.get());
    }
}

CCDBComp* CCDBComp::Clone(bool ownFunctions) const {
    auto* copy = new CCDBComp(m_name);
    copy->m_number = m_number;
    // Without a script, the copy has none either.
    if (m_script) copy->m_script.reset(m_script->Clone(ownFunctions));
    return copy;
}

void CCDBComp::SetScript(CZScript* script) {
    // Passing the script already held does nothing. Calling reset with the pointer the unique_ptr
    // already holds would delete that script and leave the pointer dangling.
    if (script != m_script.get()) m_script.reset(script);
}

CZClass* CCDBComp::GetMainClass() const { return m_script ? m_script->GetMainClass() : nullptr; }

CString CCDBComp::GetMainClassName() const {
    const CZClass* mainClass = GetMainClass();
    return mainClass ? mainClass->GetName() : CString();
}

CZValue* CCDBComp::FindVariable(const CString& name) const {
    const CZClass* mainClass = GetMainClass();
    if (!mainClass) return nullptr;
    const CZVar* var = mainClass->m_members.FindVariable(name);
    // Null both when no member has that name and when the variable holds no value.
    return var ? var->m_value.get() : nullptr;
}

void CCDBCompLib::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar >> m_name;
        ar.ReadOwnedObjectVector(m_components);
    } else {
        ar << m_name;
        ar.WriteObjectVector(m_components);
    }
}

CCDBCompLib* CCDBCompLib::Clone() const {
    auto* copy = new CCDBCompLib(m_name);
    // Null entries are skipped, so the copy can hold fewer components than the original.
    for (const auto& component : m_components)
        if (component) copy->m_components.emplace_back(component->Clone(true));
    return copy;
}

int ComponentTypeCounter::Add(const CCDBComp* component) {
    // If two components of the same main class are already listed, the new one gets 3. Each call
    // scans every entry listed so far.
    const int number = CountOfType(component ? component->GetMainClassName() : CString()) + 1;
    Add(component, number);
    return number;
}

int ComponentTypeCounter::CountOfType(const CString& name) const {
    int count = 0;
    for (const auto& [component, number] : m_entries)
        if ((component ? component->GetMainClassName() : CString()) == name) ++count;
    return count;
}
