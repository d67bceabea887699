#pragma once
// An ordered list of owned variables with lookups by exact name.
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"

class CZValue;
class CZVar;

class CZVarList : public CPSBase {
    PS_DECLARE_PERSISTENT(CZVarList)
public:
    CZVarList();
    CZVarList(const CZVarList& other);
    CZVarList& operator=(const CZVarList& other);
    ~CZVarList() override;

    void Serialize(CPSArchive& ar) override;
    virtual CZVarList* Clone() const;

    int GetCount() const { return static_cast<int>(m_vars.size()); }
    // Null for an index outside the list.
    CZVar* GetAt(int index) const;
    // First variable of exactly that name, or null.
    CZVar* Find(const CString& name) const;
    // Takes the variable unless it is null or its name is taken; a refused one stays with the caller.
    bool AddVar(CZVar* var);
    // Only onto a variable of the same kind; no conversion.
    bool SetValue(const CString& name, const CZValue& value);
    CZValue* GetValue(const CString& name) const;
    bool GetBool(const CString& name) const;
    int32_t GetInt(const CString& name) const;
    CString GetString(const CString& name) const;
    void Clear();

    std::vector<std::unique_ptr<CZVar>> m_vars;
};

// An attribute set: a list whose entries are the attributes.
class CZAttr : public CZVarList {
    PS_DECLARE_PERSISTENT(CZAttr)
public:
    CZAttr() = default;
    CZAttr(const CZAttr& other) = default;
    CZAttr& operator=(const CZAttr& other) = default;
    CZAttr* Clone() const override;
};

// The attributes of a variable; a new set holds the defaults.
class CZAttrVar : public CZAttr {
    PS_DECLARE_PERSISTENT(CZAttrVar)
public:
    CZAttrVar();
    CZAttrVar(const CZAttrVar& other) = default;
    CZAttrVar& operator=(const CZAttrVar& other) = default;
    CZAttrVar* Clone() const override;
};

// The attributes of a class; a new set holds the defaults.
class CZAttrClass : public CZAttr {
    PS_DECLARE_PERSISTENT(CZAttrClass)
public:
    CZAttrClass();
    CZAttrClass(const CZAttrClass& other) = default;
    CZAttrClass& operator=(const CZAttrClass& other) = default;
    CZAttrClass* Clone() const override;
};
