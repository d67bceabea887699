#pragma once
// One record of the upload state file "ftpsync.dat": a local file as it was when it went to the
// server (its full path, size and modification time). The next smart upload leaves out every
// file whose path, size and time still equal its record.
//
// The file is an int32 count followed by that many records, each written by Serialize (path
// with an int32 byte count, int32 size, the six int32 local time fields), little-endian, with
// no header. Sizes are 64-bit in memory; the file keeps 32 bits, and a size it cannot hold is
// stored as -1, which matches no file.
#include <cstdint>
#include <vector>

#include "persist/CPSBase.h"
#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "platform/CTime.h"

class CFileSync : public CPSBase {
    PS_DECLARE_PERSISTENT(CFileSync)

public:
    static constexpr int32_t kUnknownSize = -1;

    CFileSync() = default;
    CFileSync(const CString& path, int64_t size, const CTime& time);

    CString GetPath() const { return m_path; }
    int64_t GetSize() const { return m_size; }
    CTime GetTime() const { return m_time; }

    void Serialize(CPSArchive& ar) override;

    friend bool operator==(const CFileSync& a, const CFileSync& b)
    {
        return a.m_path == b.m_path && a.m_size == b.m_size && a.m_time == b.m_time;
    }

private:
    CString m_path;
    int64_t m_size = 0;
    CTime m_time;
};

// Reads a state file whole. False, with no records, when it cannot be opened or is damaged in
// any way (a count or a length running past its end, an impossible time): the caller then
// treats every file as changed.
bool ReadFileSyncList(const CString& path, std::vector<CFileSync>& records);
// Replaces the state file atomically (a new file beside it, synced, renamed over it): a failed
// write leaves the old file whole. False when the file could not be written.
bool WriteFileSyncList(const CString& path, const std::vector<CFileSync>& records);
