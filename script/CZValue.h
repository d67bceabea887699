#pragma once
// The one value type of the script engine: a kind code and the datum of that kind. Editors
// outside the engine change a value in place by writing the kind and its datum together, so
// the fields are public.
#include <cstdint>
#include <memory>
#include <vector>

#include "persist/CPSArchive.h"
#include "persist/CPSFactory.h"
#include "platform/CString.h"

class CZClass;
class CZVar;

class CZValue : public CPSBase {
    PS_DECLARE_PERSISTENT(CZValue)
public:
    enum : int32_t {
        kUnknown = 0,
        kBool = 1,
        kInt = 2,
        kFloat = 3,
        kString = 4,
        kStyle = 10,
        kObject = 100,
        kArray = 200,
    };

    // The registration's empty value: kind 0, empty text.
    CZValue();
    // A typed empty value: an object value of a named class with no object, say.
    CZValue(int32_t kind, const CString& text);
    explicit CZValue(bool value);
    explicit CZValue(int32_t value);
    explicit CZValue(float value);
    explicit CZValue(const CString& text);
    explicit CZValue(const char* text);
    // The text is the object's class name, empty when there is no object.
    explicit CZValue(CZClass* object);
    CZValue(const CZValue& other);
    CZValue(CZValue&& other) noexcept;
    CZValue& operator=(const CZValue& other);
    CZValue& operator=(CZValue&& other) noexcept;
    ~CZValue() override;

    void Serialize(CPSArchive& ar) override;
    virtual CZValue* Clone() const;

    // Takes every field of the other value; items are copied deeply, the object is shared.
    void CopyFrom(const CZValue& other);
    // Clears the data and deletes the items; kind and element kind stay.
    void Reset();

    // Readers: the datum as the wanted kind, or CZError 61.
    bool GetBool() const;
    int32_t GetInt() const;
    float GetFloat() const;
    CString GetString() const;
    CString GetStyle() const;
    CZClass* GetObject() const;

    static const char* GetKindName(int32_t kind);
    // The kind's word; "object<Class>" (or "object<null>") for an object value.
    CString GetTypeName() const;

    // Assignment with implicit conversion; only ever widens.
    void Assign(const CZValue& source);
    // The truth test: true when the value counts as false.
    bool IsFalse() const;
    static int32_t GetResultKind(const CZValue& a, const CZValue& b);
    static bool AreAssignable(const CZValue& a, const CZValue& b);

    // Array items; none of these checks the kind.
    int GetArraySize() const { return static_cast<int>(m_items.size()); }
    // The item itself; null for an index outside the list.
    CZVar* GetArrayItem(int index) const;
    // The value owns the item from then on.
    void AddArrayItem(CZVar* item);
    // Before the index when it is inside the list, else at the end.
    void InsertArrayItem(int index, CZVar* item);
    void RemoveArrayItem(int index);
    void ClearArray();

    // Operators: left operand first; the result is a new value.
    static CZValue OpEqual(const CZValue& left, const CZValue& right);
    static CZValue OpNotEqual(const CZValue& left, const CZValue& right);
    static CZValue OpLess(const CZValue& left, const CZValue& right);
    static CZValue OpGreater(const CZValue& left, const CZValue& right);
    static CZValue OpLessEqual(const CZValue& left, const CZValue& right);
    static CZValue OpGreaterEqual(const CZValue& left, const CZValue& right);
    static CZValue OpAdd(const CZValue& left, const CZValue& right);
    static CZValue OpSubtract(const CZValue& left, const CZValue& right);
    static CZValue OpMultiply(const CZValue& left, const CZValue& right);
    static CZValue OpDivide(const CZValue& left, const CZValue& right);
    static CZValue OpRemainder(const CZValue& left, const CZValue& right);
    static CZValue OpShiftLeft(const CZValue& left, const CZValue& right);
    static CZValue OpShiftRight(const CZValue& left, const CZValue& right);
    static CZValue OpBitOr(const CZValue& left, const CZValue& right);
    static CZValue OpBitXor(const CZValue& left, const CZValue& right);
    static CZValue OpBitAnd(const CZValue& left, const CZValue& right);
    static CZValue OpLogicalAnd(const CZValue& left, const CZValue& right);
    static CZValue OpLogicalOr(const CZValue& left, const CZValue& right);
    static CZValue OpNot(const CZValue& operand);
    static CZValue OpNegate(const CZValue& operand);

    int32_t m_kind = kUnknown;
    bool m_boolValue = false;
    int32_t m_intValue = 0;
    float m_floatValue = 0.0f;
    CString m_text;
    CZClass* m_object = nullptr;                // not owned: objects belong to the script's heap
    std::vector<std::unique_ptr<CZVar>> m_items;  // owned
    int32_t m_elementKind = kString;

private:
    int64_t m_countedBytes = 0;   // what this value counts in the budget of run m_countedRun
    uint64_t m_countedRun = 0;

    // What the value holds is counted in the running script's memory budget (CZMemoryBudget.h):
    // CountSize after it grew (or changed) may throw the run's memory error; UncountShrink after
    // it shrank never throws; ReleaseSize when it goes.
    void CountSize();
    void UncountShrink() noexcept;
    void ReleaseSize() noexcept;
    [[noreturn]] void ThrowCantConvert(const char* wanted) const;
    static bool Equal(const CZValue& left, const CZValue& right);
    static int CompareOrder(const CZValue& left, const CZValue& right);
};
