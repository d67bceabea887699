#pragma once
// A named variable: member, parameter, local, array item or attribute.
#include <memory>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "script/CZValue.h"
#include "script/CZVarList.h"

class CZVar : public CPSBase {
    PS_DECLARE_PERSISTENT(CZVar)
public:
    // The registration's empty variable: no value, no attributes (reading fills them).
    CZVar();
    // Takes ownership of the value and the attribute set.
    CZVar(const CString& name, CZValue* value, CZVarList* attributes = nullptr);
    CZVar(const CZVar& other);
    CZVar& operator=(const CZVar&) = delete;
    ~CZVar() override;

    void Serialize(CPSArchive& ar) override;
    virtual CZVar* Clone() const;

    // The attribute's value itself, or null.
    CZValue* GetAttribute(const CString& name) const;
    // Text form; empty when absent.
    CString GetAttributeString(const CString& name) const;
    // False when absent; CZError 61 when the attribute is not a bool.
    bool GetAttributeBool(const CString& name) const;
    bool IsUseOnClient() const;

    CString m_name;
    std::unique_ptr<CZValue> m_value;
    // A CZAttrVar as the engine makes it; any variable list when read from a file.
    std::unique_ptr<CZVarList> m_attributes;
};

// Tells whoever holds a variable's address across an evaluation whether the evaluation
// destroyed the variable (an array item removed, an object freed with its members). Watches
// live on the stack and nest.
class CZVarWatch {
public:
    explicit CZVarWatch(const CZVar* var);
    ~CZVarWatch();
    CZVarWatch(const CZVarWatch&) = delete;
    CZVarWatch& operator=(const CZVarWatch&) = delete;

    bool IsGone() const { return m_gone; }

private:
    friend class CZVar;
    const CZVar* m_var;
    bool m_gone = false;
    CZVarWatch* m_next;
};
