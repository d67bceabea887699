#pragma once
// The typed binary archive: a write-back buffer over a stream, little-endian values, strings
// with a byte count, and object pointers that keep shared and cyclic references.
//
// Reading keeps a sticky error state: the first fault (end of data, a count larger than the
// bytes left, a bad object or class index, an unknown class, an object of the wrong class, an
// invalid time, ...) stops the read; every value read after it is zero, false or empty, so a
// Serialize routine runs to its end quickly and its caller checks HasError once.
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "persist/CPSBase.h"
#include "persist/CPSStream.h"
#include "platform/CString.h"
#include "platform/CTime.h"
#include "platform/Geometry.h"
#include "platform/LogFont.h"

class CPSFactoryBase;

// Values are stored least significant byte first; the fast paths copy them as they lie.
static_assert(std::endian::native == std::endian::little, "the archive's fast paths assume a little-endian machine");

enum class PSError {
    None,
    EndOfData,           // the data ended inside a value
    BadCount,            // a negative count, or one that promises more than the bytes left
    BadObjectIndex,      // neither a back reference into the table nor the next new index
    BadClassIndex,       // neither a known class index nor the next new one
    UnknownClass,        // no registration for the family id and class name
    OwnedBackReference,  // a back reference where the field owns its object
    WrongClass,          // an object of another class than the field holds
    BadTime,             // time fields that name no valid local time
    TooDeep,             // objects nested deeper than kMaxNesting
    WriteFailed,         // the stream did not take the buffered bytes
    WrongDirection,      // a read on a storing archive or a write on a loading one
};

class CPSArchive {
public:
    static constexpr int kBufferSize = 8192;
    // Objects nested inside objects beyond this depth fail the read instead of the stack.
    static constexpr int kMaxNesting = 1000;
    // The versions in use: major * 256 + minor of the data's own file version, which the owner
    // of the archive reads from its file header and sets.
    static constexpr int32_t kVersion1_0 = 256;
    static constexpr int32_t kVersion1_1 = 257;
    static constexpr int32_t kVersion1_2 = 258;
    static constexpr int32_t kVersion2004 = 0x7D400;
    static constexpr int32_t kVersion2005 = 0x7D500;
    static constexpr int32_t kVersion2006 = 0x7D600;

    // The stream is borrowed and must be open; its direction now is the archive's for its life.
    explicit CPSArchive(CPSStream& stream);
    // Pushes pending output when storing; a loading archive writes nothing.
    virtual ~CPSArchive();
    CPSArchive(const CPSArchive&) = delete;
    CPSArchive& operator=(const CPSArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    int32_t GetVersion() const { return m_version; }
    void SetVersion(int32_t version) { m_version = version; }
    // Strings converted to and from UTF-8 on the way through; off unless set.
    bool IsUtf8() const { return m_utf8; }
    void SetUtf8(bool utf8) { m_utf8 = utf8; }

    // Writes the buffered bytes with one Write of the stream, then flushes the stream; false
    // (and the error state) when the stream does not take them all, the bytes then stay in the
    // buffer and nothing more is stored.
    bool Flush();

    bool HasError() const { return m_error != PSError::None; }
    PSError GetError() const { return m_error; }
    // Records a fault that a Serialize routine finds in its own fields; the first one stays.
    void SetError(PSError error);

    // --- values -------------------------------------------------------------------------
    CPSArchive& operator<<(bool value);
    CPSArchive& operator<<(int32_t value);
    CPSArchive& operator<<(float value) { return *this << std::bit_cast<int32_t>(value); }
    CPSArchive& operator<<(const CString& value);
    CPSArchive& operator<<(const CTime& value);
    CPSArchive& operator<<(const CPoint& value) { return *this << value.x << value.y; }
    CPSArchive& operator<<(const CSize& value) { return *this << value.cx << value.cy; }
    CPSArchive& operator<<(const CRect& value) { return *this << value.left << value.top << value.right << value.bottom; }
    CPSArchive& operator<<(const LOGFONT& value);
    CPSArchive& operator<<(const std::vector<CString>& list);
    // Pairs in ascending key order (unsigned bytes, case-sensitive).
    CPSArchive& operator<<(const std::map<CString, CString>& map);
    // Not values of the archive: a literal or a pointer would otherwise be written as a bool.
    CPSArchive& operator<<(char) = delete;
    template <typename T>
    CPSArchive& operator<<(T*) = delete;

    CPSArchive& operator>>(bool& value);
    CPSArchive& operator>>(int32_t& value);
    CPSArchive& operator>>(float& value);
    // Cut at the first zero byte.
    CPSArchive& operator>>(CString& value);
    // The marked unconvertible time (0,0,0,-1,-1,-1) reads as time 0.
    CPSArchive& operator>>(CTime& value);
    CPSArchive& operator>>(CPoint& value) { return *this >> value.x >> value.y; }
    CPSArchive& operator>>(CSize& value) { return *this >> value.cx >> value.cy; }
    CPSArchive& operator>>(CRect& value) { return *this >> value.left >> value.top >> value.right >> value.bottom; }
    CPSArchive& operator>>(LOGFONT& value);
    // The list becomes the stored count of strings.
    CPSArchive& operator>>(std::vector<CString>& list);
    // Pairs are added; a key the map holds already keeps its value.
    CPSArchive& operator>>(std::map<CString, CString>& map);

    // Class-name strings: a byte count and the bytes, never converted.
    CPSArchive& WriteClassName(const CString& name);
    CPSArchive& ReadClassName(CString& name);

    // A block of bytes through the buffer. A failed read zeroes the block.
    CPSArchive& Write(const void* data, int count);
    bool Read(void* data, int count);
    // Reads an int32 count of items that take at least `minBytesEach` bytes each; a negative
    // count or one that promises more than the bytes left sets the error and gives 0.
    bool ReadCount(int32_t& count, int minBytesEach);

    // --- objects -----------------------------------------------------------------------
    // Null, a back reference to an object written before, or a new object with its class.
    CPSArchive& WriteObject(const CPSBase* object);
    // An object pointer where the object may be shared (a back reference is allowed). The
    // caller owns a new object; a shared one belongs to whoever read it first.
    CPSBase* ReadObject();
    // ReadObject into a pointer field; an object of another class sets the error.
    template <typename T>
    CPSArchive& ReadObjectPointer(T*& field);
    // A field that owns its object: a back reference is refused, since the object would then
    // be owned twice. The field's current object is deleted first.
    template <typename T>
    CPSArchive& ReadOwnedObject(T*& field);
    template <typename T>
    CPSArchive& ReadOwnedObject(std::unique_ptr<T>& field);

    template <typename T>
    CPSArchive& WriteObjectVector(const std::vector<T*>& list);
    template <typename T>
    CPSArchive& WriteObjectVector(const std::vector<std::unique_ptr<T>>& list);
    // The list becomes the stored pointers; it owns nothing of them.
    template <typename T>
    CPSArchive& ReadObjectVector(std::vector<T*>& list);
    // Owned lists: their objects are deleted first, and back references are refused.
    template <typename T>
    CPSArchive& ReadOwnedObjectVector(std::vector<T*>& list);
    template <typename T>
    CPSArchive& ReadOwnedObjectVector(std::vector<std::unique_ptr<T>>& list);

    // --- objects left without an owner ----------------------------------------------------
    // An object that a shared field read as new has no owner yet. Code that takes one over
    // after reading (a list of shared pointers whose objects it then owns) says so here.
    void ClaimObject(const CPSBase* object);
    // Frees, once each, the objects this archive made that no owning field took and nobody
    // claimed, with everything they own; the table forgets them. Called by whoever abandons a
    // failed load, so that the objects of discarded subtrees do not leak. A root read through
    // ReadObject counts as unclaimed. Objects that owning fields took are never touched here,
    // so it does not matter whether their owners have freed them yet. Loading archives only.
    void FreeUnclaimedObjects();

    // A new object of the class registered under the family id and name; null when none is.
    static CPSBase* FindFactory(int32_t familyId, const CString& className);

private:
    struct ClassEntry {
        int32_t familyId;
        CString name;
        const CPSFactoryBase* factory;  // resolved when the first object of the class is read
    };
    struct ClassKey {
        int32_t familyId;
        std::string name;
        friend bool operator==(const ClassKey&, const ClassKey&) = default;
    };
    struct ClassKeyHash {
        size_t operator()(const ClassKey& key) const noexcept;
    };
    struct ReadResult {
        CPSBase* object = nullptr;
        bool created = false;
        size_t index = 0;
    };

    ReadResult ReadObjectEntry(bool owned);
    template <typename T>
    T* ReadTyped(bool owned);
    // Frees an object made by this read that no field can take.
    void Discard(const ReadResult& result);
    template <typename List>
    void TrimAfterError(List& list, size_t reached);

    bool CanRead();
    bool CanWrite();
    bool Refill();
    CPSArchive& WriteSlow(const void* data, size_t count);
    void ReadString(std::string& out, bool cutAtZero);

    CPSStream* m_stream;
    bool m_loading;
    int m_position = 0;    // in the buffer
    int m_valid = 0;       // bytes of the buffer that hold read data
    int m_writeLimit = 0;  // kBufferSize while storing without error, else 0
    std::unique_ptr<uint8_t[]> m_buffer;
    int32_t m_version = kVersion1_0;
    bool m_utf8 = false;
    PSError m_error = PSError::None;
    int m_depth = 0;
    std::vector<ClassEntry> m_classes;
    std::unordered_map<ClassKey, int32_t, ClassKeyHash> m_classIndex;  // written classes
    std::vector<CPSBase*> m_objects;
    // Loading: per table entry, whether a shared read made it, so no owning field holds it.
    std::vector<bool> m_madeShared;
    std::unordered_set<const CPSBase*> m_claimed;
    std::unordered_map<const CPSBase*, int32_t> m_objectIndex;  // written objects
};

// --- inline fast paths -------------------------------------------------------------------

inline CPSArchive& CPSArchive::operator<<(int32_t value) {
    if (m_position + 4 > m_writeLimit) return WriteSlow(&value, 4);
    std::memcpy(m_buffer.get() + m_position, &value, 4);
    m_position += 4;
    return *this;
}

inline CPSArchive& CPSArchive::operator>>(int32_t& value) {
    if (m_valid - m_position >= 4) {
        std::memcpy(&value, m_buffer.get() + m_position, 4);
        m_position += 4;
    } else {
        value = 0;
        Read(&value, 4);
    }
    return *this;
}

inline CPSArchive& CPSArchive::operator>>(float& value) {
    int32_t bits = 0;
    *this >> bits;
    value = std::bit_cast<float>(bits);
    return *this;
}

// --- object templates --------------------------------------------------------------------

template <typename T>
T* CPSArchive::ReadTyped(bool owned) {
    ReadResult result = ReadObjectEntry(owned);
    if (!result.object) return nullptr;
    T* typed = dynamic_cast<T*>(result.object);
    if (!typed) {
        SetError(PSError::WrongClass);
        Discard(result);
    }
    return typed;
}

template <typename List>
void CPSArchive::TrimAfterError(List& list, size_t reached) {
    // Keep what was read up to the fault (a failed object still belongs to the list), drop the
    // empty places after it.
    if (reached < list.size() && list[reached]) ++reached;
    list.resize(reached);
}

template <typename T>
CPSArchive& CPSArchive::ReadObjectPointer(T*& field) {
    field = ReadTyped<T>(false);
    return *this;
}

template <typename T>
CPSArchive& CPSArchive::ReadOwnedObject(T*& field) {
    delete field;
    field = nullptr;
    field = ReadTyped<T>(true);
    return *this;
}

template <typename T>
CPSArchive& CPSArchive::ReadOwnedObject(std::unique_ptr<T>& field) {
    field.reset();
    field.reset(ReadTyped<T>(true));
    return *this;
}

template <typename T>
CPSArchive& CPSArchive::WriteObjectVector(const std::vector<T*>& list) {
    *this << static_cast<int32_t>(list.size());
    for (const T* object : list) WriteObject(object);
    return *this;
}

template <typename T>
CPSArchive& CPSArchive::WriteObjectVector(const std::vector<std::unique_ptr<T>>& list) {
    *this << static_cast<int32_t>(list.size());
    for (const auto& object : list) WriteObject(object.get());
    return *this;
}

template <typename T>
CPSArchive& CPSArchive::ReadObjectVector(std::vector<T*>& list) {
    int32_t count = 0;
    ReadCount(count, 4);
    list.assign(static_cast<size_t>(count), nullptr);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i] = ReadTyped<T>(false);
        if (HasError()) {
            TrimAfterError(list, i);
            break;
        }
    }
    return *this;
}

template <typename T>
CPSArchive& CPSArchive::ReadOwnedObjectVector(std::vector<T*>& list) {
    for (T* object : list) delete object;
    list.clear();
    int32_t count = 0;
    ReadCount(count, 4);
    list.assign(static_cast<size_t>(count), nullptr);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i] = ReadTyped<T>(true);
        if (HasError()) {
            TrimAfterError(list, i);
            break;
        }
    }
    return *this;
}

template <typename T>
CPSArchive& CPSArchive::ReadOwnedObjectVector(std::vector<std::unique_ptr<T>>& list) {
    list.clear();
    int32_t count = 0;
    ReadCount(count, 4);
    list.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].reset(ReadTyped<T>(true));
        if (HasError()) {
            TrimAfterError(list, i);
            break;
        }
    }
    return *this;
}
