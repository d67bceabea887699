#pragma once
// Registration of persistent classes by family id and class name, so that an archive can make
// an empty object of a class it reads by name.
//
// Registration is explicit: each library lists its classes with one RegisterPersistent<T>()
// line each, and the program (and every test that reads archives) calls those lists before
// the first archive is read. Static registration objects would be dropped by the linker.
#include <cstdint>

#include "persist/CPSBase.h"
#include "platform/CString.h"

class CPSFactoryBase {
public:
    CPSFactoryBase(int32_t familyId, const CString& className) : m_familyId(familyId), m_className(className) {}
    CPSFactoryBase(const CPSFactoryBase&) = delete;
    CPSFactoryBase& operator=(const CPSFactoryBase&) = delete;
    virtual ~CPSFactoryBase() = default;

    // A new, empty object of the class; the caller owns it.
    virtual CPSBase* Create() const = 0;

    int32_t GetFamilyId() const { return m_familyId; }
    const CString& GetClassName() const { return m_className; }
    // The registration made before this one, or null.
    const CPSFactoryBase* GetNext() const { return m_next; }

private:
    friend void RegisterFactory(CPSFactoryBase& factory);
    const CPSFactoryBase* m_next = nullptr;
    int32_t m_familyId;
    CString m_className;
};

template <typename T>
class CPSFactory final : public CPSFactoryBase {
public:
    using CPSFactoryBase::CPSFactoryBase;
    CPSBase* Create() const override { return new T(); }
};

// Adds a registration to the process-wide list; registering the same object again does
// nothing. Later registrations of a family id and name hide earlier ones. Registrations live
// until the program ends. Made before any thread starts; the list is read without a lock.
void RegisterFactory(CPSFactoryBase& factory);
// Exact, case-sensitive lookup; null when nothing is registered under the pair.
const CPSFactoryBase* FindRegisteredFactory(int32_t familyId, const CString& className);
// The newest registration, the head of the list walked through GetNext.
const CPSFactoryBase* GetFirstFactory();

// One line per class in a library's class list.
template <typename T>
void RegisterPersistent() {
    RegisterFactory(T::GetFactory());
}

// In the class body: the class's registration object and the two naming operations that answer
// from it, so the class name exists once in the process.
#define PS_DECLARE_PERSISTENT(ClassName)                               \
public:                                                                \
    static CPSFactoryBase& GetFactory();                               \
    int32_t GetFamilyId() const override;                              \
    const CString& GetClassName() const override;

// In the class's .cpp file: family 1, registered under the class's own name.
#define PS_IMPLEMENT_PERSISTENT(ClassName)                                               \
    CPSFactoryBase& ClassName::GetFactory() {                                            \
        static CPSFactory<ClassName> factory(1, #ClassName);                             \
        return factory;                                                                  \
    }                                                                                    \
    int32_t ClassName::GetFamilyId() const { return GetFactory().GetFamilyId(); }        \
    const CString& ClassName::GetClassName() const { return GetFactory().GetClassName(); }
