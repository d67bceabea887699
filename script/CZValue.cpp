/*
 * Implements the script value: construction, copying and moving, readers that convert to a wanted
 * kind or throw, widening assignment, the truth test, the array item list, and persistence. Every
 * value charges its size to the current run's memory budget. Constructors and growth call
 * CountSize, shrinking calls UncountShrink, and destruction or a move-assignment releases the
 * charge. The run serial stored with the count lets a value made in an earlier run be counted from
 * zero in the current one.
 */
#include "script/CZValue.h"

#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZMemoryBudget.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZValue)

namespace {

// A value's share of its run's memory: itself, its text, and the variables of its items (their
// values count themselves).
int64_t SizeOf(const CString& text, size_t items) {
    // For example, a string of 5 characters with 2 items counts sizeof(CZValue) + 5 + 2 ×
    // (sizeof(CZVar) + sizeof(std::unique_ptr<CZVar>)).
    return static_cast<int64_t>(sizeof(CZValue)) + text.GetLength() +
           static_cast<int64_t>(items * (sizeof(CZVar) + sizeof(std::unique_ptr<CZVar>)));
}

}  // namespace

void CZValue::CountSize() {
    CZMemoryBudget* budget = CZMemoryBudget::Current();
    // Outside a run nothing is charged and the old record is left as it is.
    if (!budget) return;
    const int64_t size = SizeOf(m_text, m_items.size());
    // What a value counted for an earlier run is no part of this one.
    const int64_t counted = m_countedRun == budget->GetSerial() ? m_countedBytes : 0;
    // Only the difference is charged, so calling this after every change keeps a single charge:
    // counted 100 in this run and now 120 charges 20. If Charge throws, the old record stays.
    budget->Charge(size - counted);
    m_countedBytes = size;
    m_countedRun = budget->GetSerial();
}

void CZValue::UncountShrink() noexcept {
    CZMemoryBudget* budget = CZMemoryBudget::Current();
    // A value not counted in this run owes this budget nothing to give back.
    if (!budget || m_countedRun != budget->GetSerial()) return;
    const int64_t size = SizeOf(m_text, m_items.size());
    // Growth is left to CountSize; only a drop is returned, as a negative charge.
    if (size >= m_countedBytes) return;
    budget->Charge(size - m_countedBytes);
    m_countedBytes = size;
}

void CZValue::ReleaseSize() noexcept {
    CZMemoryBudget* budget = CZMemoryBudget::Current();
    if (budget && m_countedRun == budget->GetSerial()) budget->Charge(-m_countedBytes);
    // The record is cleared even when the run differs, so a later CountSize starts from zero.
    m_countedBytes = 0;
    m_countedRun = 0;
}

CZValue::CZValue() { CountSize(); }

CZValue::CZValue(int32_t kind, const CString& text) : m_kind(kind), m_text(text) { CountSize(); }

CZValue::CZValue(bool value) : m_kind(kBool), m_boolValue(value) { CountSize(); }

CZValue::CZValue(int32_t value) : m_kind(kInt), m_intValue(value) { CountSize(); }

CZValue::CZValue(float value) : m_kind(kFloat), m_floatValue(value) { CountSize(); }

CZValue::CZValue(const CString& text) : m_kind(kString), m_text(text) { CountSize(); }

CZValue::CZValue(const char* text) : m_kind(kString), m_text(text) { CountSize(); }

CZValue::CZValue(CZClass* object) : m_kind(kObject), m_object(object) {
    if (object) m_text = object->GetName();
    CountSize();
}

// The new value's record starts at zero, so CopyFrom's CountSize charges its full size.
CZValue::CZValue(const CZValue& other) : CPSBase(other) { CopyFrom(other); }

CZValue::CZValue(CZValue&& other) noexcept
    : CPSBase(other),
      m_kind(other.m_kind),
      m_boolValue(other.m_boolValue),
      m_intValue(other.m_intValue),
      m_floatValue(other.m_floatValue),
      m_text(std::move(other.m_text)),
      m_object(other.m_object),
      m_items(std::move(other.m_items)),
      m_elementKind(other.m_elementKind),
      m_countedBytes(other.m_countedBytes),
      m_countedRun(other.m_countedRun) {
    // The count moves with the contents.
    other.m_countedBytes = 0;
    other.m_countedRun = 0;
}

CZValue& CZValue::operator=(const CZValue& other) {
    CopyFrom(other);
    return *this;
}

CZValue& CZValue::operator=(CZValue&& other) noexcept {
    if (this != &other) {
        m_kind = other.m_kind;
        m_boolValue = other.m_boolValue;
        m_intValue = other.m_intValue;
        m_floatValue = other.m_floatValue;
        m_text = std::move(other.m_text);
        m_object = other.m_object;
        m_items = std::move(other.m_items);
        m_elementKind = other.m_elementKind;
        // The target's old charge is returned before it takes over the source's, so the moved
        // contents are counted once.
        ReleaseSize();
        m_countedBytes = other.m_countedBytes;
        m_countedRun = other.m_countedRun;
        other.m_countedBytes = 0;
        other.m_countedRun = 0;
    }
    return *this;
}

CZValue::~CZValue() { ReleaseSize(); }

CZValue* CZValue::Clone() const { return new CZValue(*this); }

void CZValue::CopyFrom(const CZValue& other) {
    // A self-copy returns before any recount.
    if (this == &other) return;
    // The copies are made before the old items go: the source may be one of them, or live inside one.
    std::vector<std::unique_ptr<CZVar>> items;
    items.reserve(other.m_items.size());
    for (const auto& item : other.m_items) items.emplace_back(item ? item->Clone() : nullptr);
    CString text = other.m_text;
    m_kind = other.m_kind;
    m_boolValue = other.m_boolValue;
    m_intValue = other.m_intValue;
    m_floatValue = other.m_floatValue;
    m_object = other.m_object;
    m_elementKind = other.m_elementKind;
    m_text = std::move(text);
    // After the swap the local vector holds the old items; they are destroyed when the function
    // returns, after the new size is counted.
    m_items.swap(items);
    // Counts by difference in both directions: a value counted at 200 bytes this run that now
    // sizes 150 charges −50.
    CountSize();
}

void CZValue::Reset() {
    m_boolValue = false;
    m_intValue = 0;
    m_floatValue = 0.0f;
    m_text.Empty();
    m_object = nullptr;
    m_items.clear();
    // Gives back the share of the text and the items; resetting "hello" returns 5 bytes.
    UncountShrink();
}

// --- readers ------------------------------------------------------------------------------

void CZValue::ThrowCantConvert(const char* wanted) const {
    // The message names both kinds, e.g. "Can't convert string to int".
    throw CZError(CZError::ZE_IMPLICIT_CONVERSION, "Can't convert " + GetTypeName() + " to " + wanted);
}

// Only a bool converts; an int of 1 still throws.
bool CZValue::GetBool() const {
    if (m_kind == kBool) return m_boolValue;
    ThrowCantConvert("bool");
}

// A bool widens to 0 or 1; a float never narrows to an int.
int32_t CZValue::GetInt() const {
    switch (m_kind) {
    case kBool: return m_boolValue ? 1 : 0;
    case kInt: return m_intValue;
    default: ThrowCantConvert("int");
    }
}

float CZValue::GetFloat() const {
    switch (m_kind) {
    case kBool: return m_boolValue ? 1.0f : 0.0f;
    case kInt: return static_cast<float>(m_intValue);
    case kFloat: return m_floatValue;
    default: ThrowCantConvert("float");
    }
}

// Every known kind has a text form: 2.5f gives "2.5000", while objects and arrays give
// placeholders. Only an unknown kind throws.
CString CZValue::GetString() const {
    switch (m_kind) {
    case kBool: return m_boolValue ? "true" : "false";
    case kInt: return CString::Formatted("%d", m_intValue);
    case kFloat: return CString::Formatted("%.4f", static_cast<double>(m_floatValue));
    case kString:
    case kStyle: return m_text;
    case kObject: return "<object>";
    case kArray: return "<array>";
    default: ThrowCantConvert("string");
    }
}

CString CZValue::GetStyle() const {
    if (m_kind == kStyle) return m_text;
    ThrowCantConvert("style");
}

CZClass* CZValue::GetObject() const {
    if (m_kind == kObject) return m_object;
    ThrowCantConvert("object");
}

const char* CZValue::GetKindName(int32_t kind) {
    switch (kind) {
    case kBool: return "bool";
    case kInt: return "int";
    case kFloat: return "float";
    case kString: return "string";
    case kStyle: return "style";
    case kObject: return "object";
    case kArray: return "array";
    default: return "unknown";
    }
}

CString CZValue::GetTypeName() const {
    if (m_kind == kObject) return "object<" + (m_object ? m_object->GetName() : CString("null")) + ">";
    return GetKindName(m_kind);
}

// --- assignment and tests -----------------------------------------------------------------

void CZValue::Assign(const CZValue& source) {
    // An object target takes the source whole, kind included, by CopyFrom.
    if (m_kind == kObject) {
        CopyFrom(source);
        return;
    }
    // Array targets refuse every assignment.
    if (m_kind == kArray) throw CZError(CZError::ZE_IMPLICIT_CONVERSION);
    if (m_kind == source.m_kind) {
        CopyFrom(source);
        return;
    }
    // Style and the higher kinds rank as string for the widening test. Traces: a float target from
    // int 7 passes (2 ≤ 3) and holds 7.0f; an int target from a float throws (3 > 2); a string
    // target from an object passes and holds "<object>".
    const int32_t sourceKind = source.m_kind > kString ? kString : source.m_kind;
    // Only bool, int, float and string targets convert; anything else (style, unknown kinds)
    // takes its own kind only. A source of no known kind fails in its reader below.
    if (m_kind > kString || m_kind < kBool || sourceKind > m_kind)
        throw CZError(CZError::ZE_IMPLICIT_CONVERSION, "Can't convert " + GetTypeName() + " to " + source.GetTypeName());
    switch (m_kind) {
    case kBool: m_boolValue = source.GetBool(); break;
    case kInt: m_intValue = source.GetInt(); break;
    case kFloat: m_floatValue = source.GetFloat(); break;
    default:
        // Only the text changes the value's size, so only this branch recounts.
        m_text = source.GetString();
        CountSize();
        break;
    }
}

bool CZValue::IsFalse() const {
    switch (m_kind) {
    case kBool: return !m_boolValue;
    case kInt: return m_intValue == 0;
    case kFloat: return m_floatValue == 0.0f;
    case kString:
    case kStyle: return m_text.IsEmpty();
    case kObject: return m_object == nullptr;
    case kArray: return m_items.empty();
    // An unknown kind has no truth value.
    default: throw CZError(CZError::ZE_INVALID_TYPE);
    }
}

int32_t CZValue::GetResultKind(const CZValue& a, const CZValue& b) {
    // Equal kinds pass unchanged, objects and arrays included.
    if (a.m_kind == b.m_kind) return a.m_kind;
    if (a.m_kind == kObject || b.m_kind == kObject || a.m_kind == kArray || b.m_kind == kArray)
        throw CZError(CZError::ZE_CONVERSION);
    const int32_t ka = a.m_kind > kString ? kString : a.m_kind;
    const int32_t kb = b.m_kind > kString ? kString : b.m_kind;
    // Otherwise the wider kind wins, with style ranked as string: int with float gives float, and
    // bool with style gives string (4), not style.
    return ka > kb ? ka : kb;
}

bool CZValue::AreAssignable(const CZValue& a, const CZValue& b) {
    const bool objectA = a.m_kind == kObject, objectB = b.m_kind == kObject;
    // Objects pair only with objects, and arrays only with arrays; any two other kinds are
    // assignable here.
    if (objectA || objectB) return objectA && objectB;
    return (a.m_kind == kArray) == (b.m_kind == kArray);
}

// --- arrays -------------------------------------------------------------------------------

CZVar* CZValue::GetArrayItem(int index) const {
    // A negative or past-the-end index gives null rather than throwing.
    if (index < 0 || index >= GetArraySize()) return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

void CZValue::AddArrayItem(CZVar* item) {
    m_items.emplace_back(item);
    // If the charge throws, the item is already owned by the list.
    CountSize();
}

void CZValue::InsertArrayItem(int index, CZVar* item) {
    // An index equal to the size, or a negative one, appends: with 3 items, index 3 or −1 appends
    // and index 0 inserts at the front.
    if (index >= 0 && index < GetArraySize())
        m_items.emplace(m_items.begin() + index, item);
    else
        m_items.emplace_back(item);
    CountSize();
}

void CZValue::RemoveArrayItem(int index) {
    // An index outside the list is ignored.
    if (index < 0 || index >= GetArraySize()) return;
    m_items.erase(m_items.begin() + index);
    UncountShrink();
}

void CZValue::ClearArray() {
    m_items.clear();
    UncountShrink();
}

// --- storage ------------------------------------------------------------------------------

void CZValue::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        // Old items go first, so a load replaces the list rather than adding to it.
        m_items.clear();
        ar >> m_kind >> m_boolValue >> m_intValue >> m_floatValue >> m_text;
        // The object is read as a pointer the value does not own, which matches m_object; the
        // items are read as owned. Loading and storing must keep the same field order.
        ar.ReadObjectPointer(m_object);
        ar.ReadOwnedObjectVector(m_items);
        ar >> m_elementKind;
        // Every item has a variable: a stored null item becomes an empty one.
        for (auto& item : m_items)
            if (!item) item = std::make_unique<CZVar>(CString(), new CZValue());
    } else {
        ar << m_kind << m_boolValue << m_intValue << m_floatValue << m_text;
        ar.WriteObject(m_object);
        ar.WriteObjectVector(m_items);
        ar << m_elementKind;
    }
}
