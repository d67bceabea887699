/*
 * Keeps bytes in an owned vector with one read position: writes always append at the end, reads
 * and Seek move only the position, and Open rewinds it, emptying the vector only for storing so a
 * buffer filled by SetBuffer or by an earlier store can be read back.
 */
#include "persist/CPSStreamMemory.h"

#include <algorithm>
#include <cstring>

bool CPSStreamMemory::Open(bool loading) {
    m_loading = loading;
    m_open = true;
    m_position = 0;
    if (!loading) m_buffer.clear();
    return true;
}

bool CPSStreamMemory::WriteByte(uint8_t byte) {
    m_buffer.push_back(byte);
    return true;
}

int CPSStreamMemory::Write(const void* data, int count) {
    if (count <= 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
    return count;
}

bool CPSStreamMemory::ReadByte(uint8_t& byte) {
    if (m_position >= m_buffer.size()) return false;
    byte = m_buffer[m_position++];
    return true;
}

int CPSStreamMemory::Read(void* data, int count) {
    if (count <= 0 || m_position >= m_buffer.size()) return 0;
    // Takes only what remains when fewer than count bytes are left: 10 bytes with the position at
    // 7 and count 5 copies 3.
    size_t taken = std::min(static_cast<size_t>(count), m_buffer.size() - m_position);
    std::memcpy(data, m_buffer.data() + m_position, taken);
    m_position += taken;
    return static_cast<int>(taken);
}

bool CPSStreamMemory::Seek(int32_t position) {
    m_position = position < 0 ? 0 : std::min(static_cast<size_t>(position), m_buffer.size());
    return true;
}

int64_t CPSStreamMemory::GetBytesLeft() {
    return m_position < m_buffer.size() ? static_cast<int64_t>(m_buffer.size() - m_position) : 0;
}

bool CPSStreamMemory::SetBuffer(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_buffer.assign(bytes, bytes + size);
    return true;
}
