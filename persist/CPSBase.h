#pragma once
// The interface of every class that an archive stores by class name.
#include <cstdint>

#include "platform/CString.h"

class CPSArchive;

class CPSBase {
public:
    // Every class of the program has family 1.
    virtual int32_t GetFamilyId() const = 0;
    // The name under which the class is registered.
    virtual const CString& GetClassName() const = 0;
    // Writes or reads the object's fields, as CPSArchive::IsLoading says: one routine for both
    // directions keeps the two in step field by field.
    virtual void Serialize(CPSArchive& ar) = 0;
    // Virtual so that the archive can free an object it made but could not hand over (one of
    // the wrong class), and owners of polymorphic lists can delete through the base.
    virtual ~CPSBase() = default;

protected:
    CPSBase() = default;
    CPSBase(const CPSBase&) = default;
    CPSBase& operator=(const CPSBase&) = default;
};
