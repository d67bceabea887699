#pragma once
// A level of variables: a block's locals, a call's arguments or a class's members. The search
// for a name goes outward through the parents.
#include "persist/CPSFactory.h"
#include "script/CZValue.h"
#include "script/CZVarList.h"

class CZVar;

class CZScope : public CPSBase {
    PS_DECLARE_PERSISTENT(CZScope)
public:
    explicit CZScope(CZScope* parent = nullptr);
    // The copy has no parent.
    CZScope(const CZScope& other);
    CZScope& operator=(const CZScope& other);
    ~CZScope() override;

    void Serialize(CPSArchive& ar) override;
    virtual CZScope* Clone() const;

    // This scope's variables first, then each parent's; null when the chain ends.
    CZVar* FindVariable(const CString& name) const;

    CZScope* m_parent = nullptr;  // not owned, never stored
    CZVarList m_vars;
    CZValue m_value{CZValue::kUnknown, CString()};  // stored and copied, read by nothing
};
