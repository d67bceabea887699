#pragma once
// A storing stream that never truncates the file it replaces: the bytes go to a new file in the
// same folder, and Commit puts that file in the target's place only once every byte is on disk
// (written, flushed to the device, closed). Destroyed without a commit, or after any failure,
// the new file is removed and the target stays as it was. A target that is a symbolic link is
// written where the link leads (the link stays), and a target this user may not write is refused
// rather than replaced.
#include <string_view>

#include "persist/CPSStream.h"
#include "platform/CString.h"

class SafeFileWriter : public CPSStream {
public:
    SafeFileWriter();
    ~SafeFileWriter() override;

    // Creates the new file beside the target; false when it cannot be made, or when the target
    // exists and is not a regular file this user may write.
    bool Open(const CString& target);
    // Syncs, closes and renames over the target; false (and the target untouched) on any
    // failure, including one of an earlier write.
    bool Commit();
    // Commit without waiting for the device: for files that are made again from the project
    // anyway (site pages), where one flush per file would double a build's time. The rename
    // still shows the old file or the whole new one, and a full disk still fails the write.
    void SkipDeviceFlush() { m_flushToDevice = false; }
    // Removes the new file; the target stays as it was.
    void Abort();

    // The system error number of the first failure; 0 while there was none.
    int GetError() const { return m_error; }
    // The file that is replaced: the opened path with its links followed.
    const CString& GetTarget() const { return m_target; }
    // Removes what writers of `target` that were killed before their commit left beside it:
    // files named "<target name>.tmp-" and six characters, regular, owned by this user.
    static void RemoveLeftovers(const CString& target);

    bool IsOpen() const override { return m_fd >= 0; }
    bool WriteByte(uint8_t byte) override { return Write(&byte, 1) == 1; }
    int Write(const void* data, int count) override;
    bool Flush() override { return !m_failed; }
    bool ReadByte(uint8_t&) override { return false; }
    int Read(void*, int) override { return 0; }
    int32_t Tell() override { return static_cast<int32_t>(m_written); }
    bool Seek(int32_t) override { return false; }

private:
    bool Fail(int error);

    int m_fd = -1;
    bool m_failed = false;
    bool m_flushToDevice = true;
    int m_error = 0;
    long long m_written = 0;
    CString m_target;
    CString m_tempPath;
};

enum class DeviceFlush { Wait, Skip };
// The whole file through a SafeFileWriter: true only when every byte is in place; otherwise the
// file that was there stays as it was.
bool WriteFileSafely(const CString& target, std::string_view bytes, DeviceFlush flush = DeviceFlush::Wait);
