#pragma once
// A class of a script and, as a clone of one, an object on the script's heap.
#include <cstdint>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "script/CZScope.h"
#include "script/CZVarList.h"

class CZValue;

class CZClass : public CPSBase {
    PS_DECLARE_PERSISTENT(CZClass)
public:
    enum : int32_t { kOrdinary = 0, kMain = 1 };

    // The registration's empty class: kind 0, no name, default class attributes.
    CZClass();
    // A main class (kind 1) starts with the members "Visible" and "Alignment".
    CZClass(int32_t kind, const CString& name, const CZAttrClass& attributes);
    CZClass(const CZClass& other);
    CZClass& operator=(const CZClass&) = delete;
    ~CZClass() override;

    void Serialize(CPSArchive& ar) override;
    virtual CZClass* Clone() const;

    CString GetName() const { return m_name; }
    // The value itself, or null.
    CZValue* GetAttribute(const CString& name) const;
    bool IsSystemTextInsert() const;
    bool IsSystemSearchResult() const;
    // Some member variable is marked "UseOnClient".
    bool HasClientVars() const;

    int32_t m_refCount = 0;
    bool m_uncounted = false;
    CZScope m_members;
    int32_t m_kind = kOrdinary;
    CString m_name;
    CZAttrClass m_attributes;

private:
    friend class CZScript;
    // Held by a script's class list or heap; lets a loading script refuse an object that
    // something else owns already. Not stored, not copied.
    bool m_held = false;
};
