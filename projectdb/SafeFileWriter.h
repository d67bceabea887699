#pragma once
// A storing stream that never truncates the file it replaces: the bytes go to a new file in the
// same folder, and Commit puts that file in the target's place only once every byte is on disk
// (written, flushed to the device, closed). Destroyed without a commit, or after any failure,
// the new file is removed and the target stays as it was.
#include "persist/CPSStream.h"
#include "platform/CString.h"

class SafeFileWriter : public CPSStream {
public:
    SafeFileWriter();
    ~SafeFileWriter() override;

    // Creates the new file beside `target`; false when it cannot be made.
    bool Open(const CString& target);
    // Syncs, closes and renames over the target; false (and the target untouched) on any
    // failure, including one of an earlier write.
    bool Commit();
    // Removes the new file; the target stays as it was.
    void Abort();

    bool IsOpen() const override { return m_fd >= 0; }
    bool WriteByte(uint8_t byte) override { return Write(&byte, 1) == 1; }
    int Write(const void* data, int count) override;
    bool Flush() override { return !m_failed; }
    bool ReadByte(uint8_t&) override { return false; }
    int Read(void*, int) override { return 0; }
    int32_t Tell() override { return static_cast<int32_t>(m_written); }
    bool Seek(int32_t) override { return false; }

private:
    int m_fd = -1;
    bool m_failed = false;
    long long m_written = 0;
    CString m_target;
    CString m_tempPath;
};
