/*
 * Wraps a C stdio FILE as a CPSStream whose direction is fixed at Open: writes work only when
 * opened for storing and reads only when opened for loading, through CanWrite and CanRead. Open
 * records the size of a regular file so GetBytesLeft can bound what archives read, and Close,
 * which the destructor also calls, flushes written output and resets that size.
 */
#include "persist/CPSStreamFile.h"

#include <sys/stat.h>

#include "platform/PathUtil.h"

CPSStreamFile::~CPSStreamFile() { Close(); }

bool CPSStreamFile::Open(const CString& path, bool loading, bool append) {
    // Any file already open is flushed and closed first, so one object can be reopened for another
    // path or direction.
    Close();
    const char* mode = loading ? "rb" : (append ? "ab" : "wb");
    FILE* file = std::fopen(pathutil::ToFs(path).c_str(), mode);
    if (!file) return false;
    m_file = file;
    m_loading = loading;
    m_size = -1;
    struct stat info {};
    // Only a regular file being read has a known size; for a pipe, a device or a written file
    // m_size stays -1 and GetBytesLeft answers -1.
    if (loading && fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode)) m_size = static_cast<int64_t>(info.st_size);
    return true;
}

bool CPSStreamFile::Close() {
    if (!m_file) return true;
    // The short-circuit skips Flush when loading, where CanWrite would make it fail; the file is
    // closed whether or not the flush worked.
    bool flushed = m_loading || Flush();
    bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_size = -1;
    return flushed && closed;
}

bool CPSStreamFile::Eof() const { return m_file && std::feof(m_file) != 0; }

bool CPSStreamFile::WriteByte(uint8_t byte) { return CanWrite() && std::fputc(byte, m_file) != EOF; }

int CPSStreamFile::Write(const void* data, int count) {
    if (!CanWrite() || count <= 0) return 0;
    return static_cast<int>(std::fwrite(data, 1, static_cast<size_t>(count), m_file));
}

bool CPSStreamFile::Flush() { return CanWrite() && std::fflush(m_file) == 0; }

bool CPSStreamFile::ReadByte(uint8_t& byte) {
    if (!CanRead()) return false;
    int value = std::fgetc(m_file);
    if (value == EOF) return false;
    byte = static_cast<uint8_t>(value);
    return true;
}

int CPSStreamFile::Read(void* data, int count) {
    if (!CanRead() || count <= 0) return 0;
    return static_cast<int>(std::fread(data, 1, static_cast<size_t>(count), m_file));
}

int32_t CPSStreamFile::Tell() {
    if (!m_file) return 0;
    off_t position = ftello(m_file);
    return position < 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(position));
}

bool CPSStreamFile::Seek(int32_t position) {
    return m_file && fseeko(m_file, static_cast<off_t>(position), SEEK_SET) == 0;
}

int64_t CPSStreamFile::GetBytesLeft() {
    if (!CanRead() || m_size < 0) return -1;
    off_t position = ftello(m_file);
    if (position < 0) return -1;
    // A 100-byte file read up to offset 40 gives 60; after a Seek past the end it gives 0, never a
    // negative count.
    return m_size > position ? m_size - static_cast<int64_t>(position) : 0;
}
