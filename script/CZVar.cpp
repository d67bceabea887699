/*
 * Implements the script variable: the constructors take ownership of a value and an attribute
 * list, and the copy constructor deep-copies both through their Clone methods. The attribute
 * getters return empty or false when the attribute is absent, and Serialize reads and writes the
 * name, value and attributes. A thread-local chain of CZVarWatch records lets a variable that is
 * being destroyed mark every watch naming it as gone. Each watch links itself at the head of the
 * chain and unlinks by restoring its successor, so watches must end in the reverse order of their
 * creation.
 */
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZVar)

CZVar::CZVar() = default;

CZVar::CZVar(const CString& name, CZValue* value, CZVarList* attributes)
    : m_name(name), m_value(value), m_attributes(attributes) {}

// A deep copy: a null value or attribute list stays null, and anything else is cloned, so the copy
// never shares either with the original.
CZVar::CZVar(const CZVar& other)
    : CPSBase(other),
      m_name(other.m_name),
      m_value(other.m_value ? other.m_value->Clone() : nullptr),
      m_attributes(other.m_attributes ? other.m_attributes->Clone() : nullptr) {}

namespace {
// Head of the current thread's watch chain, so a variable destroyed on one thread only marks
// watches made on that same thread.
thread_local CZVarWatch* g_watches = nullptr;
}

// The whole chain is walked, so every nested watch on this variable is marked, not just the
// innermost one.
CZVar::~CZVar() {
    for (CZVarWatch* watch = g_watches; watch; watch = watch->m_next)
        if (watch->m_var == this) watch->m_gone = true;
}

CZVarWatch::CZVarWatch(const CZVar* var) : m_var(var), m_next(g_watches) { g_watches = this; }

// Pops the head by restoring the saved successor, which is only correct while this watch is still
// the head.
CZVarWatch::~CZVarWatch() { g_watches = m_next; }

CZVar* CZVar::Clone() const { return new CZVar(*this); }

CZValue* CZVar::GetAttribute(const CString& name) const {
    return m_attributes ? m_attributes->GetValue(name) : nullptr;
}

CString CZVar::GetAttributeString(const CString& name) const {
    const CZValue* value = GetAttribute(name);
    return value ? value->GetString() : CString();
}

bool CZVar::GetAttributeBool(const CString& name) const {
    const CZValue* value = GetAttribute(name);
    return value ? value->GetBool() : false;
}

bool CZVar::IsUseOnClient() const { return GetAttributeBool("UseOnClient"); }

// Reading must take the same order that writing uses: name, then value, then attributes.
void CZVar::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar >> m_name;
        ar.ReadOwnedObject(m_value);
        ar.ReadOwnedObject(m_attributes);
        // The rest of the engine relies on every variable having a value.
        if (!m_value) m_value = std::make_unique<CZValue>();
    } else {
        ar << m_name;
        ar.WriteObject(m_value.get());
        ar.WriteObject(m_attributes.get());
    }
}
