/*
 * Implements the buffered archive. Writes collect in an 8192-byte buffer that Flush pushes to the
 * stream. Reads are served from a buffer that Refill loads from the stream, and every typed
 * operator builds on these byte paths. SetError keeps the first fault, cuts off further writes and
 * empties the read buffer, so later inline reads fall through to Read and give zero. Objects are
 * numbered in the order met on both sides, and a class's family id and name go out only with its
 * first object. The loading table lets back references, Discard and FreeUnclaimedObjects reach
 * each created object.
 */
#include "persist/CPSArchive.h"

#include <algorithm>

#include "persist/CPSFactory.h"
#include "platform/Cp1252.h"

namespace {

// The limit for streams that cannot tell how much data is left.
constexpr int64_t kMaxUnknownCountBytes = int64_t{64} << 20;

// The fields that mark a time the writer could not convert.
constexpr int32_t kUnconvertibleTime[6] = {0, 0, 0, -1, -1, -1};

}  // namespace

// Keys whose hashes collide are still told apart by operator==, which compares both fields.
size_t CPSArchive::ClassKeyHash::operator()(const ClassKey& key) const noexcept {
    return std::hash<std::string>()(key.name) ^ static_cast<size_t>(static_cast<uint32_t>(key.familyId));
}

CPSArchive::CPSArchive(CPSStream& stream)
    : m_stream(&stream), m_loading(stream.IsLoading()), m_buffer(std::make_unique_for_overwrite<uint8_t[]>(kBufferSize)) {
    // A write limit of 0 makes the inline write paths always fall to WriteSlow, where CanWrite
    // reports a write on a loading archive as WrongDirection.
    m_writeLimit = m_loading ? 0 : kBufferSize;
}

CPSArchive::~CPSArchive() {
    // Only a storing archive has anything to push; a loading one holds read data in its buffer.
    if (!m_loading && m_error == PSError::None) Flush();
}

void CPSArchive::SetError(PSError error) {
    // None is ignored, and a later fault never replaces the first.
    if (error == PSError::None || m_error != PSError::None) return;
    m_error = error;
    // Every later write now fails the fast-path test and reaches WriteSlow, where CanWrite stops
    // it.
    m_writeLimit = 0;
    // With no buffered bytes left, the inline readers call Read, which zeroes each value from here
    // on.
    if (m_loading) m_position = m_valid = 0;
}

bool CPSArchive::CanRead() {
    if (m_error != PSError::None) return false;
    if (!m_loading) {
        SetError(PSError::WrongDirection);
        return false;
    }
    return true;
}

bool CPSArchive::CanWrite() {
    if (m_error != PSError::None) return false;
    if (m_loading) {
        SetError(PSError::WrongDirection);
        return false;
    }
    return true;
}

bool CPSArchive::Flush() {
    if (m_loading) return true;
    if (m_error != PSError::None) return false;
    if (m_position > 0) {
        int written = m_stream->Write(m_buffer.get(), m_position);
        if (written != m_position) {
            // The bytes stay in the buffer and nothing more is stored.
            SetError(PSError::WriteFailed);
            return false;
        }
        m_position = 0;
    }
    // Down to the medium, so that a full disk shows here and not only when the file closes.
    if (!m_stream->Flush()) {
        SetError(PSError::WriteFailed);
        return false;
    }
    return true;
}

// --- bytes ---------------------------------------------------------------------------------

CPSArchive& CPSArchive::WriteSlow(const void* data, size_t count) {
    if (!CanWrite()) return *this;
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (count > 0) {
        // A full buffer is pushed before the next byte goes in, not as soon as it fills.
        if (m_position == kBufferSize && !Flush()) return *this;
        // Example: at position 8190 a 10-byte write copies 2 bytes, and the loop then flushes the
        // full buffer and copies the other 8 from position 0.
        size_t chunk = std::min(count, static_cast<size_t>(kBufferSize - m_position));
        std::memcpy(m_buffer.get() + m_position, bytes, chunk);
        m_position += static_cast<int>(chunk);
        bytes += chunk;
        count -= chunk;
    }
    return *this;
}

CPSArchive& CPSArchive::Write(const void* data, int count) {
    if (count <= 0) return *this;
    // Fits in the buffer: no stream call. After an error, or on a loading archive, the limit is 0
    // and this test always fails.
    if (m_position + count <= m_writeLimit) {
        std::memcpy(m_buffer.get() + m_position, data, static_cast<size_t>(count));
        m_position += count;
        return *this;
    }
    return WriteSlow(data, static_cast<size_t>(count));
}

bool CPSArchive::Refill() {
    m_position = 0;
    // A negative result of the stream counts as no bytes, so a read error ends the data like end
    // of file.
    m_valid = std::max(0, m_stream->Read(m_buffer.get(), kBufferSize));
    return m_valid > 0;
}

bool CPSArchive::Read(void* data, int count) {
    // A zero count succeeds; a negative one fails without touching the block or the error state.
    if (count <= 0) return count == 0;
    auto* out = static_cast<uint8_t*>(data);
    size_t left = static_cast<size_t>(count);
    if (CanRead()) {
        while (left > 0) {
            size_t available = static_cast<size_t>(m_valid - m_position);
            if (available > 0) {
                size_t chunk = std::min(left, available);
                std::memcpy(out, m_buffer.get() + m_position, chunk);
                m_position += static_cast<int>(chunk);
                out += chunk;
                left -= chunk;
            } else if (left >= static_cast<size_t>(kBufferSize)) {
                // Large blocks go straight to their target: still one copy.
                int got = m_stream->Read(out, static_cast<int>(std::min(left, size_t{1} << 30)));
                if (got <= 0) break;
                out += got;
                left -= static_cast<size_t>(got);
            } else if (!Refill()) {
                break;
            }
        }
        if (left == 0) return true;
        SetError(PSError::EndOfData);
    }
    // Reached after a fault or a short read: the whole block is zeroed, including bytes already
    // copied, so a caller never sees part of a value.
    std::memset(data, 0, static_cast<size_t>(count));
    return false;
}

bool CPSArchive::ReadCount(int32_t& count, int minBytesEach) {
    count = 0;
    int32_t stored = 0;
    *this >> stored;
    if (HasError()) return false;
    if (stored < 0) {
        SetError(PSError::BadCount);
        return false;
    }
    // 64-bit so that a count near 2^31 times 8 cannot overflow; a negative minBytesEach counts as
    // 0, so any non-negative count passes. Example: 1000 items of at least 4 bytes need 4000
    // bytes.
    int64_t needed = static_cast<int64_t>(stored) * std::max(minBytesEach, 0);
    int64_t buffered = m_valid - m_position;
    if (needed > buffered) {
        int64_t left = m_stream->GetBytesLeft();
        // Continuing the example: with 100 bytes buffered and 2000 left in the stream, 4000 > 2100
        // gives BadCount. A stream that reports a negative count of bytes left allows up to 64 MiB
        // instead.
        if (left >= 0 ? needed > buffered + left : needed > kMaxUnknownCountBytes) {
            SetError(PSError::BadCount);
            return false;
        }
    }
    count = stored;
    return true;
}

// --- values --------------------------------------------------------------------------------

CPSArchive& CPSArchive::operator<<(bool value) {
    uint8_t byte = value ? 1 : 0;
    return Write(&byte, 1);
}

CPSArchive& CPSArchive::operator>>(bool& value) {
    uint8_t byte = 0;
    // One buffered byte is taken directly; otherwise Read zeroes the byte on failure, which reads
    // as false.
    if (m_position < m_valid)
        byte = m_buffer[m_position++];
    else
        Read(&byte, 1);
    value = byte != 0;
    return *this;
}

void CPSArchive::ReadString(std::string& out, bool cutAtZero) {
    int32_t count = 0;
    // Each byte of the string counts toward the bytes-left check. A fault or a stored length of 0
    // gives an empty string.
    if (!ReadCount(count, 1) || count == 0) {
        out.clear();
        return;
    }
    if (m_valid - m_position >= count) {
        // The common case: the whole string is in the buffer.
        const char* start = reinterpret_cast<const char*>(m_buffer.get() + m_position);
        size_t length = static_cast<size_t>(count);
        // strnlen stops at the first zero byte within the count, so "ab\0cd" stored with count 5
        // reads as "ab", while the position still moves past all 5 bytes.
        if (cutAtZero) length = strnlen(start, length);
        out.assign(start, length);
        m_position += count;
        return;
    }
    out.resize(static_cast<size_t>(count));
    if (!Read(out.data(), count)) {
        out.clear();
        return;
    }
    if (cutAtZero) out.resize(strnlen(out.c_str(), out.size()));
}

CPSArchive& CPSArchive::operator<<(const CString& value) {
    // The stored count is that of the UTF-8 bytes, which exceeds GetLength when characters above
    // 0x7F take two or three bytes.
    if (m_utf8) {
        std::string utf8 = cp1252::ToUtf8(value.view());
        *this << static_cast<int32_t>(utf8.size());
        return Write(utf8.data(), static_cast<int>(utf8.size()));
    }
    *this << value.GetLength();
    return Write(value.c_str(), value.GetLength());
}

CPSArchive& CPSArchive::operator>>(CString& value) {
    if (m_utf8) {
        std::string utf8;
        ReadString(utf8, false);
        value = cp1252::FromUtf8(utf8);
        // The UTF-8 bytes are read whole and the converted text is cut at its first zero byte
        // afterwards, so both modes give text without zero bytes.
        value.str().resize(strnlen(value.c_str(), value.str().size()));
        return *this;
    }
    ReadString(value.str(), true);
    return *this;
}

CPSArchive& CPSArchive::WriteClassName(const CString& name) {
    *this << name.GetLength();
    return Write(name.c_str(), name.GetLength());
}

CPSArchive& CPSArchive::ReadClassName(CString& name) {
    // Not cut at zero: the name is kept byte for byte as the factory lookup in ReadObjectEntry
    // receives it.
    ReadString(name.str(), false);
    return *this;
}

CPSArchive& CPSArchive::operator<<(const CTime& value) {
    struct tm local {};
    int32_t fields[6];
    // Fields that the reader would refuse are written as the unconvertible mark, so that
    // whatever is written can be read again.
    if (value.GetLocalTm(local) &&
        CTime::AreFieldsValid(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec)) {
        // tm_year counts from 1900 and tm_mon from 0, so 1 March 2005 10:00:00 is written as 2005,
        // 3, 1, 10, 0, 0.
        const int32_t converted[6] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
        std::copy(std::begin(converted), std::end(converted), fields);
    } else {
        std::copy(std::begin(kUnconvertibleTime), std::end(kUnconvertibleTime), fields);
    }
    for (int32_t field : fields) *this << field;
    return *this;
}

CPSArchive& CPSArchive::operator>>(CTime& value) {
    int32_t f[6] = {};
    // All six fields are read even after a fault; each is then 0.
    for (int32_t& field : f) *this >> field;
    value = CTime();
    if (HasError() || std::equal(std::begin(f), std::end(f), std::begin(kUnconvertibleTime))) return *this;
    if (!CTime::AreFieldsValid(f[0], f[1], f[2], f[3], f[4], f[5])) {
        SetError(PSError::BadTime);
        return *this;
    }
    // Reached only with fields that passed AreFieldsValid.
    value = CTime(f[0], f[1], f[2], f[3], f[4], f[5]);
    return *this;
}

CPSArchive& CPSArchive::operator<<(const LOGFONT& value) {
    *this << static_cast<int32_t>(sizeof(LOGFONT));
    return Write(&value, sizeof(LOGFONT));
}

CPSArchive& CPSArchive::operator>>(LOGFONT& value) {
    value = LOGFONT();
    int32_t count = 0;
    if (!ReadCount(count, 1)) return *this;
    // The writer stores exactly the record; more than that is not a font record.
    if (count > static_cast<int32_t>(sizeof(LOGFONT))) {
        SetError(PSError::BadCount);
        return *this;
    }
    if (!Read(&value, count)) value = LOGFONT();
    return *this;
}

CPSArchive& CPSArchive::operator<<(const std::vector<CString>& list) {
    *this << static_cast<int32_t>(list.size());
    for (const CString& text : list) *this << text;
    return *this;
}

CPSArchive& CPSArchive::operator>>(std::vector<CString>& list) {
    int32_t count = 0;
    // At least 4 bytes per string, since each carries an int32 count; after a failed count the
    // list becomes empty.
    ReadCount(count, 4);
    list.assign(static_cast<size_t>(count), CString());
    for (CString& text : list) *this >> text;
    // A fault in any string empties the whole list rather than leaving it part read.
    if (HasError()) list.clear();
    return *this;
}

CPSArchive& CPSArchive::operator<<(const std::map<CString, CString>& map) {
    *this << static_cast<int32_t>(map.size());
    for (const auto& [key, value] : map) *this << key << value;
    return *this;
}

CPSArchive& CPSArchive::operator>>(std::map<CString, CString>& map) {
    int32_t count = 0;
    // At least 8 bytes per pair: the two counts of key and value.
    ReadCount(count, 8);
    for (int32_t i = 0; i < count; ++i) {
        CString key;
        CString value;
        *this >> key >> value;
        // The pair that hit the fault is not added; pairs before it stay in the map.
        if (HasError()) break;
        map.emplace(std::move(key), std::move(value));
    }
    return *this;
}

// --- objects -------------------------------------------------------------------------------

CPSBase* CPSArchive::FindFactory(int32_t familyId, const CString& className) {
    // Static and apart from the archive's tables: any caller can make an object from a family id
    // and class name.
    const CPSFactoryBase* factory = FindRegisteredFactory(familyId, className);
    return factory ? factory->Create() : nullptr;
}

CPSArchive& CPSArchive::WriteObject(const CPSBase* object) {
    if (!CanWrite()) return *this;
    // Null is stored as index 0.
    if (!object) return *this << int32_t{0};
    // The object gets the next 1-based index when first met: the first object is 1, the third
    // distinct one 3; a repeat writes only its index.
    auto [known, isNew] = m_objectIndex.try_emplace(object, static_cast<int32_t>(m_objects.size() + 1));
    if (!isNew) return *this << known->second;
    // Entered before Serialize runs, so a reference back to this object from inside its own data
    // is written as a back reference.
    m_objects.push_back(const_cast<CPSBase*>(object));
    *this << known->second;

    const CString& name = object->GetClassName();
    int32_t familyId = object->GetFamilyId();
    // Class indices are numbered the same way; the reader expects the family id and class name
    // right after an index that is one past its class table.
    auto [entry, isNewClass] = m_classIndex.try_emplace(ClassKey{familyId, name.str()}, static_cast<int32_t>(m_classes.size() + 1));
    *this << entry->second;
    if (isNewClass) {
        m_classes.push_back(ClassEntry{familyId, name, nullptr});
        *this << familyId;
        WriteClassName(name);
    }
    // Storing does not change the object; one Serialize serves both directions.
    const_cast<CPSBase*>(object)->Serialize(*this);
    return *this;
}

CPSBase* CPSArchive::ReadObject() { return ReadTyped<CPSBase>(false); }

CPSArchive::ReadResult CPSArchive::ReadObjectEntry(bool owned) {
    if (!CanRead()) return {};
    int32_t index = 0;
    *this >> index;
    // Index 0 is null, with no error.
    if (HasError() || index == 0) return {};
    int64_t tableSize = static_cast<int64_t>(m_objects.size());
    if (index > 0 && index <= tableSize) {
        if (owned) {
            SetError(PSError::OwnedBackReference);
            return {};
        }
        // created is false, so Discard never deletes an object another field already holds.
        return {m_objects[static_cast<size_t>(index - 1)], false, static_cast<size_t>(index - 1)};
    }
    // Both sides number new objects in the order met, so anything else is not this format.
    if (index != tableSize + 1) {
        SetError(PSError::BadObjectIndex);
        return {};
    }

    int32_t classIndex = 0;
    *this >> classIndex;
    if (HasError()) return {};
    int64_t classCount = static_cast<int64_t>(m_classes.size());
    // One past the table: a new class follows with its family id and name.
    if (classIndex == classCount + 1) {
        ClassEntry entry{0, CString(), nullptr};
        *this >> entry.familyId;
        ReadClassName(entry.name);
        if (HasError()) return {};
        m_classes.push_back(std::move(entry));
    } else if (classIndex < 1 || classIndex > classCount) {
        SetError(PSError::BadClassIndex);
        return {};
    }
    ClassEntry& entry = m_classes[static_cast<size_t>(classIndex - 1)];
    // The registry is searched once per class; later objects of the class reuse the factory.
    if (!entry.factory) entry.factory = FindRegisteredFactory(entry.familyId, entry.name);
    if (!entry.factory) {
        SetError(PSError::UnknownClass);
        return {};
    }
    if (m_depth >= kMaxNesting) {
        SetError(PSError::TooDeep);
        return {};
    }

    CPSBase* object = entry.factory->Create();
    // In the table before its content, so that references from inside resolve to it.
    size_t slot = m_objects.size();
    m_objects.push_back(object);
    // A shared read leaves the object without an owner until a field or ClaimObject takes it;
    // FreeUnclaimedObjects relies on this flag.
    m_madeShared.push_back(!owned);
    ++m_depth;
    object->Serialize(*this);
    --m_depth;
    // The slot lets Discard clear the table entry if the caller rejects the object.
    return {object, true, slot};
}

void CPSArchive::Discard(const ReadResult& result) {
    if (!result.created) return;
    // A later back reference to this index then reads null instead of the deleted object, and
    // FreeUnclaimedObjects skips the entry.
    m_objects[result.index] = nullptr;
    delete result.object;
}

void CPSArchive::ClaimObject(const CPSBase* object) {
    if (object) m_claimed.insert(object);
}

void CPSArchive::FreeUnclaimedObjects() {
    if (!m_loading) return;
    // Collected first: none of them owns another (each was made by a shared read and nobody
    // claimed it), so the deletes below free each object once, whatever the order.
    std::vector<CPSBase*> unclaimed;
    for (size_t i = 0; i < m_madeShared.size(); ++i) {
        if (!m_madeShared[i] || !m_objects[i]) continue;
        // The flag is cleared for claimed objects too, so a later call does not look at them
        // again.
        m_madeShared[i] = false;
        if (m_claimed.contains(m_objects[i])) continue;
        unclaimed.push_back(m_objects[i]);
        // The entry is cleared before deletion, so no back reference or later call reaches the
        // freed object.
        m_objects[i] = nullptr;
    }
    for (CPSBase* object : unclaimed) delete object;
}
