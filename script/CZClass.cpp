/*
 * Builds script classes and the objects cloned from them. A class of the main kind starts with two
 * fixed member variables. A copy takes every stored field except the ownership mark, which stays
 * false. Serialize reads or writes the counters, kind and name first, then the members, then the
 * attributes.
 */
#include "script/CZClass.h"

#include "script/CZValue.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZClass)

namespace {

// The member's display name and its description are both its own name. An enum list also sets
// "EnumsFixed", so the choices are limited to that list.
CZVar* NewMainMember(const char* name, CZValue* value, const char* enums) {
    auto* attributes = new CZAttrVar();
    attributes->SetValue("Name", CZValue(name));
    attributes->SetValue("Description", CZValue(name));
    if (enums) {
        attributes->SetValue("Enums", CZValue(enums));
        attributes->SetValue("EnumsFixed", CZValue(true));
    }
    return new CZVar(name, value, attributes);
}

}  // namespace

CZClass::CZClass() = default;

CZClass::CZClass(int32_t kind, const CString& name, const CZAttrClass& attributes)
    : m_kind(kind), m_name(name), m_attributes(attributes) {
    if (kind == kMain) {
        m_members.m_vars.AddVar(NewMainMember("Visible", new CZValue(true), nullptr));
        // The starting value "Default" is the first of the four semicolon-separated choices.
        m_members.m_vars.AddVar(NewMainMember("Alignment", new CZValue("Default"), "Default;Left;Center;Right"));
    }
}

// m_held is left at false, so a clone belongs to no class list or heap until one takes it.
CZClass::CZClass(const CZClass& other)
    : CPSBase(other),
      m_refCount(other.m_refCount),
      m_uncounted(other.m_uncounted),
      m_members(other.m_members),
      m_kind(other.m_kind),
      m_name(other.m_name),
      m_attributes(other.m_attributes) {}

CZClass::~CZClass() = default;

CZClass* CZClass::Clone() const { return new CZClass(*this); }

CZValue* CZClass::GetAttribute(const CString& name) const { return m_attributes.GetValue(name); }

bool CZClass::IsSystemTextInsert() const { return m_attributes.GetBool("SystemTextInsert"); }

bool CZClass::IsSystemSearchResult() const { return m_attributes.GetBool("SystemSearchResult"); }

bool CZClass::HasClientVars() const {
    for (const auto& var : m_members.m_vars.m_vars)
        if (var->IsUseOnClient()) return true;
    return false;
}

// Loading and saving handle the same four fields in the same order. Changing the order or the
// fields on one side alone would make saved archives read back wrongly.
void CZClass::Serialize(CPSArchive& ar) {
    if (ar.IsLoading())
        ar >> m_refCount >> m_uncounted >> m_kind >> m_name;
    else
        ar << m_refCount << m_uncounted << m_kind << m_name;
    m_members.Serialize(ar);
    m_attributes.Serialize(ar);
}
