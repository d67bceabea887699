#pragma once
// A stream over a file of the runtime library: "rb" when loading, "ab" when appending,
// "wb" otherwise. Operations in the wrong direction fail.
#include <cstdio>

#include "persist/CPSStream.h"
#include "platform/CString.h"

class CPSStreamFile : public CPSStream {
public:
    CPSStreamFile() = default;
    ~CPSStreamFile() override;

    bool IsOpen() const override { return m_file != nullptr; }
    bool WriteByte(uint8_t byte) override;
    int Write(const void* data, int count) override;
    bool Flush() override;
    bool ReadByte(uint8_t& byte) override;
    int Read(void* data, int count) override;
    int32_t Tell() override;
    bool Seek(int32_t position) override;
    int64_t GetBytesLeft() override;

    // Closes a file that is open first. False when the file cannot be opened; the loading flag
    // changes only on success.
    bool Open(const CString& path, bool loading, bool append = false);
    // Flushes, then closes; further operations fail as on a stream never opened. False when
    // buffered output could not be written.
    bool Close();
    bool Eof() const;

private:
    bool CanWrite() const { return m_file && !m_loading; }
    bool CanRead() const { return m_file && m_loading; }

    FILE* m_file = nullptr;
    int64_t m_size = -1;  // of a regular file opened for loading, else -1
};
