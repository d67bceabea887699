#pragma once
// A stream over a growable byte buffer that it owns; used to copy whole object graphs and to
// read data that is already in memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "persist/CPSStream.h"

class CPSStreamMemory : public CPSStream {
public:
    CPSStreamMemory() = default;

    bool IsOpen() const override { return m_open; }
    // Writing appends to the buffer whatever the flags.
    bool WriteByte(uint8_t byte) override;
    int Write(const void* data, int count) override;
    bool Flush() override { return true; }
    bool ReadByte(uint8_t& byte) override;
    int Read(void* data, int count) override;
    int32_t Tell() override { return static_cast<int32_t>(m_position); }
    // Clamps the position to 0..buffer size.
    bool Seek(int32_t position) override;
    int64_t GetBytesLeft() override;

    // Opening for storing empties the buffer; opening for loading keeps it. Both rewind.
    bool Open(bool loading);
    // The buffer is kept.
    void Close() { m_open = false; }
    std::vector<uint8_t>& GetBuffer() { return m_buffer; }
    const std::vector<uint8_t>& GetBuffer() const { return m_buffer; }
    // Replaces the content with a copy; the read position stays.
    bool SetBuffer(const void* data, size_t size);
    bool SetBuffer(const std::vector<uint8_t>& bytes) { return SetBuffer(bytes.data(), bytes.size()); }

private:
    bool m_open = false;
    std::vector<uint8_t> m_buffer;
    size_t m_position = 0;
};
