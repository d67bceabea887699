#include "publish/CFileSync.h"

#include <limits>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamFile.h"
#include "projectdb/SafeFileWriter.h"

namespace {

// Length field, size field and six time fields, before the path's bytes.
constexpr int kFixedRecordBytes = 32;

}  // namespace

PS_IMPLEMENT_PERSISTENT(CFileSync)

CFileSync::CFileSync(const CString& path, int64_t size, const CTime& time) : m_path(path), m_size(size), m_time(time) {}

void CFileSync::Serialize(CPSArchive& ar)
{
    if (ar.IsLoading()) {
        int32_t size = 0;
        ar >> m_path >> size >> m_time;
        // No file has a negative size: any such value only means "not known".
        m_size = size < 0 ? kUnknownSize : size;
    } else {
        bool fits = m_size >= 0 && m_size <= std::numeric_limits<int32_t>::max();
        ar << m_path << (fits ? static_cast<int32_t>(m_size) : kUnknownSize) << m_time;
    }
}

bool ReadFileSyncList(const CString& path, std::vector<CFileSync>& records)
{
    records.clear();
    CPSStreamFile stream;
    if (!stream.Open(path, true))
        return false;
    CPSArchive ar(stream);
    int32_t count = 0;
    // The count is bounded by the bytes that are there, so no damaged file allocates for more.
    if (!ar.ReadCount(count, kFixedRecordBytes))
        return false;
    records.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && !ar.HasError(); ++i) {
        records.emplace_back();
        records.back().Serialize(ar);
    }
    if (ar.HasError()) {
        records.clear();
        return false;
    }
    return true;
}

bool WriteFileSyncList(const CString& path, const std::vector<CFileSync>& records)
{
    if (records.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    SafeFileWriter writer;
    if (!writer.Open(path))
        return false;
    {
        CPSArchive ar(writer);
        ar << static_cast<int32_t>(records.size());
        for (CFileSync record : records)  // Serialize serves both directions, so it is not const
            record.Serialize(ar);
        if (!ar.Flush())
            return false;
    }
    return writer.Commit();
}
