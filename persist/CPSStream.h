#pragma once
// The byte stream under an archive: a file or a growable memory buffer, opened for one
// direction at a time.
#include <cstdint>

class CPSStream {
public:
    CPSStream() = default;
    CPSStream(const CPSStream&) = delete;
    CPSStream& operator=(const CPSStream&) = delete;
    virtual ~CPSStream() = default;

    virtual bool IsOpen() const = 0;
    virtual bool WriteByte(uint8_t byte) = 0;
    // Returns the number of bytes written.
    virtual int Write(const void* data, int count) = 0;
    virtual bool Flush() = 0;
    // False at the end or on failure.
    virtual bool ReadByte(uint8_t& byte) = 0;
    // Reads up to `count` bytes; returns the number read.
    virtual int Read(void* data, int count) = 0;
    virtual int32_t Tell() = 0;
    virtual bool Seek(int32_t position) = 0;

    // The bytes that can still be read, or -1 when the stream cannot say. Archives use it to
    // refuse counts that promise more data than there is before they allocate for them.
    virtual int64_t GetBytesLeft() { return -1; }

    // True when the stream is read, false when it is written; a new stream is a loading one.
    bool IsLoading() const { return m_loading; }

protected:
    bool m_loading = true;
};
