/*
 * Variable scopes are copied, cloned and stored without their parent link, and a name lookup walks
 * the parent chain outward from the innermost scope.
 */
#include "script/CZScope.h"

#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZScope)

CZScope::CZScope(CZScope* parent) : m_parent(parent) {}

// m_parent keeps its default of null, so a copy starts detached.
CZScope::CZScope(const CZScope& other) : CPSBase(other), m_vars(other.m_vars), m_value(other.m_value) {}

CZScope& CZScope::operator=(const CZScope& other) {
    m_parent = nullptr;
    m_vars = other.m_vars;
    m_value = other.m_value;
    return *this;
}

CZScope::~CZScope() = default;

CZScope* CZScope::Clone() const { return new CZScope(*this); }

CZVar* CZScope::FindVariable(const CString& name) const {
    for (const CZScope* scope = this; scope; scope = scope->m_parent)
        if (CZVar* var = scope->m_vars.Find(name)) return var;
    return nullptr;
}

void CZScope::Serialize(CPSArchive& ar) {
    // A loaded scope has no parent until its user links it to one.
    if (ar.IsLoading()) m_parent = nullptr;
    m_vars.Serialize(ar);
    m_value.Serialize(ar);
}
