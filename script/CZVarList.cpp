/*
 * Implements the owned variable list. Copying clones each variable through its virtual Clone.
 * Lookups scan in order and take the first exact name match. AddVar refuses a null variable or a
 * name already present. The typed getters fall back to a fixed default when the name is missing.
 * Reading from an archive drops null entries. The attribute-set subclasses fill a new set with
 * their named defaults through AddVar.
 */
#include "script/CZVarList.h"

#include <algorithm>

#include "script/CZValue.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZVarList)
PS_IMPLEMENT_PERSISTENT(CZAttr)
PS_IMPLEMENT_PERSISTENT(CZAttrVar)
PS_IMPLEMENT_PERSISTENT(CZAttrClass)

CZVarList::CZVarList() = default;

// The base is copied and the list left empty, then assignment fills it with clones.
CZVarList::CZVarList(const CZVarList& other) : CPSBase(other) { *this = other; }

CZVarList& CZVarList::operator=(const CZVarList& other) {
    if (this == &other) return *this;
    // The clones are built in a separate vector and swapped in last, so a throwing Clone leaves
    // this list's old variables untouched.
    std::vector<std::unique_ptr<CZVar>> vars;
    vars.reserve(other.m_vars.size());
    for (const auto& var : other.m_vars) vars.emplace_back(var->Clone());
    m_vars.swap(vars);
    return *this;
}

CZVarList::~CZVarList() = default;

CZVarList* CZVarList::Clone() const { return new CZVarList(*this); }

CZVar* CZVarList::GetAt(int index) const {
    // An index outside 0 to count-1 gives null rather than reading past the vector.
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_vars[static_cast<size_t>(index)].get();
}

CZVar* CZVarList::Find(const CString& name) const {
    for (const auto& var : m_vars)
        if (var->m_name == name) return var.get();
    return nullptr;
}

bool CZVarList::AddVar(CZVar* var) {
    // The duplicate check scans the whole list, so adding n variables one by one costs on the
    // order of n² name comparisons.
    if (!var || Find(var->m_name)) return false;
    m_vars.emplace_back(var);
    return true;
}

bool CZVarList::SetValue(const CString& name, const CZValue& value) {
    CZVar* var = Find(name);
    // A value of another kind is refused and not converted: an int set onto a string attribute
    // returns false and leaves the old text in place.
    if (!var || !var->m_value || var->m_value->m_kind != value.m_kind) return false;
    var->m_value->CopyFrom(value);
    return true;
}

CZValue* CZVarList::GetValue(const CString& name) const {
    const CZVar* var = Find(name);
    return var ? var->m_value.get() : nullptr;
}

bool CZVarList::GetBool(const CString& name) const {
    const CZValue* value = GetValue(name);
    return value ? value->GetBool() : false;
}

int32_t CZVarList::GetInt(const CString& name) const {
    const CZValue* value = GetValue(name);
    // A missing name gives -1, not 0, so a caller can't tell it apart from a stored -1.
    return value ? value->GetInt() : -1;
}

CString CZVarList::GetString(const CString& name) const {
    const CZValue* value = GetValue(name);
    return value ? value->GetString() : CString();
}

void CZVarList::Clear() { m_vars.clear(); }

void CZVarList::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar.ReadOwnedObjectVector(m_vars);
        // A stored null entry names nothing; the list's users expect a variable in every place.
        std::erase_if(m_vars, [](const std::unique_ptr<CZVar>& var) { return !var; });
    } else {
        ar.WriteObjectVector(m_vars);
    }
}

CZAttr* CZAttr::Clone() const { return new CZAttr(*this); }

namespace {

// The variable has no attributes of its own. The names in each default set below are distinct, so
// each AddVar here accepts its variable.
void AddDefault(CZVarList& list, const char* name, CZValue* value) { list.AddVar(new CZVar(name, value)); }

}  // namespace

// A fresh variable attribute set: eight defaults, with UseGRE the only flag that starts true.
CZAttrVar::CZAttrVar() {
    AddDefault(*this, "UseOnClient", new CZValue(false));
    AddDefault(*this, "Name", new CZValue(""));
    AddDefault(*this, "Description", new CZValue(""));
    AddDefault(*this, "Helpfile", new CZValue(""));
    AddDefault(*this, "Enums", new CZValue(""));
    AddDefault(*this, "EnumsFixed", new CZValue(false));
    AddDefault(*this, "UseGRE", new CZValue(true));
    AddDefault(*this, "MakeTree", new CZValue(false));
}

CZAttrVar* CZAttrVar::Clone() const { return new CZAttrVar(*this); }

// A fresh class attribute set: the name starts as "<no name>", and both position flags start true.
CZAttrClass::CZAttrClass() {
    AddDefault(*this, "Name", new CZValue("<no name>"));
    AddDefault(*this, "Description", new CZValue(""));
    AddDefault(*this, "Type", new CZValue(""));
    AddDefault(*this, "AllowPosStatic", new CZValue(true));
    AddDefault(*this, "AllowPosAbsolute", new CZValue(true));
    AddDefault(*this, "SystemTextInsert", new CZValue(false));
    AddDefault(*this, "SystemSearchResult", new CZValue(false));
}

CZAttrClass* CZAttrClass::Clone() const { return new CZAttrClass(*this); }
