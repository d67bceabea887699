/*
 * Reads zip archives through minizip, either from a file or from bytes kept in memory, and unpacks
 * them below a folder. Open or OpenMemory passes the minizip handle to ListEntries, which records
 * each entry name once. ExtractAll later walks the archive again in the same order and pairs each
 * entry with its recorded name by index. Every file entry passes name, link, folder and size
 * checks before ExtractCurrentFile streams it into a temporary file that is renamed into place.
 */
#include "project/CZipReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include "platform/PathUtil.h"

namespace {

constexpr int kMaxEntries = 100000;
// The host value in the high byte of the "version made by" field for which the upper 16 bits of
// the external attributes hold a Unix file mode.
constexpr unsigned kUnixHost = 3;

unzFile Zip(void* handle) { return static_cast<unzFile>(handle); }

// A relative name whose every segment is a plain name.
bool IsSafeEntryName(const CString& name) {
    // Refuses an absolute name, any backslash and any colon: "docs/a.txt" passes, while "/x",
    // "c:x" and "a\b" fail.
    if (name.IsEmpty() || name[0] == '/' || name.Find('\\') >= 0 || name.Find(':') >= 0) return false;
    int start = 0;
    while (start < name.GetLength()) {
        int slash = name.Find('/', start);
        CString segment = slash < 0 ? name.Mid(start) : name.Mid(start, slash - start);
        // An empty segment is allowed only when its closing slash is the last character.
        if (segment.IsEmpty() && slash >= 0 && slash != name.GetLength() - 1) return false;  // "a//b"
        if (segment == "." || segment == "..") return false;
        if (slash < 0) break;
        start = slash + 1;
    }
    return true;
}

// Makes every folder of `relative` below `base`, refusing links and files on the way, so that
// nothing planted inside the target can lead outside it.
bool MakeFoldersBelow(const CString& base, const CString& relative) {
    CString path = base;
    int start = 0;
    while (start < relative.GetLength()) {
        int slash = relative.Find('/', start);
        if (slash < 0) slash = relative.GetLength();
        path = pathutil::JoinPath(path, relative.Mid(start, slash - start));
        start = slash + 1;
        if (!pathutil::MakeFolderNoLink(path)) return false;
    }
    return true;
}

}  // namespace

// minizip's file functions over bytes in memory: read-only, seekable.
struct CZipReader::MemoryArchive {
    std::vector<unsigned char> bytes;
    uint64_t position = 0;
    // unzOpen2_64 receives this table, and its opaque pointer leads back to this object, so the
    // object must keep its address while the handle is open.
    zlib_filefunc64_def functions{};

    static voidpf ZCALLBACK OpenFile(voidpf opaque, const void*, int mode) {
        return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
    }
    static uLong ZCALLBACK ReadFile(voidpf, voidpf stream, void* buffer, uLong size) {
        auto* self = static_cast<MemoryArchive*>(stream);
        // Position never exceeds the size. With 10 bytes, position 8 and a request for 4, two
        // bytes are copied and 2 is returned.
        const uint64_t left = self->bytes.size() - self->position;
        const uLong count = static_cast<uLong>(std::min<uint64_t>(size, left));
        if (count > 0) std::memcpy(buffer, self->bytes.data() + self->position, count);
        self->position += count;
        return count;
    }
    static uLong ZCALLBACK WriteFile(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->position; }
    static long ZCALLBACK SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto* self = static_cast<MemoryArchive*>(stream);
        uint64_t base = 0;
        switch (origin) {
            case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
            case ZLIB_FILEFUNC_SEEK_CUR: base = self->position; break;
            case ZLIB_FILEFUNC_SEEK_END: base = self->bytes.size(); break;
            default: return -1;
        }
        // Seeking past the end is refused. Example: with 100 bytes, SEEK_CUR from 90 accepts
        // offsets up to 10.
        if (offset > self->bytes.size() - base) return -1;
        self->position = base + offset;
        return 0;
    }
    static int ZCALLBACK CloseFile(voidpf, voidpf) { return 0; }
    static int ZCALLBACK TestError(voidpf, voidpf) { return 0; }

    explicit MemoryArchive(std::vector<unsigned char> data) : bytes(std::move(data)) {
        functions.zopen64_file = OpenFile;
        functions.zread_file = ReadFile;
        functions.zwrite_file = WriteFile;
        functions.ztell64_file = TellFile;
        functions.zseek64_file = SeekFile;
        functions.zclose_file = CloseFile;
        functions.zerror_file = TestError;
        functions.opaque = this;
    }
};

CZipReader::CZipReader() = default;

CZipReader::~CZipReader() { Close(); }

bool CZipReader::Open(const CString& path) {
    // The new archive is opened before Close, so a failed open leaves the current archive and its
    // list in place.
    unzFile zip = unzOpen64(pathutil::ToFs(path).c_str());
    if (!zip) return false;
    Close();
    ListEntries(zip);
    return true;
}

bool CZipReader::OpenMemory(std::vector<unsigned char> bytes) {
    auto memory = std::make_unique<MemoryArchive>(std::move(bytes));
    unzFile zip = unzOpen2_64("memory", &memory->functions);
    if (!zip) return false;
    Close();
    m_memory = std::move(memory);
    ListEntries(zip);
    return true;
}

void CZipReader::ListEntries(void* handle) {
    unzFile zip = Zip(handle);
    m_zip = zip;
    m_names.clear();
    for (int step = unzGoToFirstFile(zip); step == UNZ_OK && static_cast<int>(m_names.size()) < kMaxEntries;
         step = unzGoToNextFile(zip)) {
        char name[1024] = {};
        // The buffer is zeroed and one byte is withheld from minizip, so a name cut at 1023
        // characters still ends in a terminator. An entry whose info fails ends the listing.
        if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        m_names.emplace_back(name);
    }
}

int CZipReader::GetEntryCount() const { return m_zip ? static_cast<int>(m_names.size()) : 0; }

CString CZipReader::GetEntryName(int index) const {
    if (!m_zip || index < 0 || index >= static_cast<int>(m_names.size())) return CString();
    return m_names[static_cast<size_t>(index)];
}

void CZipReader::Close() {
    // The handle is closed before the memory it reads from is freed.
    if (m_zip) unzClose(Zip(m_zip));
    m_zip = nullptr;
    m_memory.reset();
}

void CZipReader::SetSizeLimits(uint64_t entryBytes, uint64_t totalBytes) {
    m_entryLimit = entryBytes;
    m_totalLimit = totalBytes;
}

bool CZipReader::CreateFolderTree(const CString& path) {
    if (path.IsEmpty()) return false;
    CString folder = path;
    folder.Replace('\\', '/');
    if (folder.GetLength() > 1 && folder.Right(1) == "/") folder.Truncate(folder.GetLength() - 1);
    if (mkdir(pathutil::ToFs(folder).c_str(), 0755) == 0) return true;
    int slash = folder.ReverseFind('/');
    // Example: for "x/y/z" with only "x" present, mkdir of "x/y/z" fails, the call for "x/y" makes
    // that folder, and then "x/y/z" is made.
    if (slash > 0 && CreateFolderTree(folder.Left(slash)))
        return mkdir(pathutil::ToFs(folder).c_str(), 0755) == 0;
    return false;
}

bool CZipReader::ExtractAll(const CString& folder) {
    m_skipped.clear();
    if (!m_zip) return false;
    unzFile zip = Zip(m_zip);
    CString target = folder;
    target.Replace('\\', '/');
    // The result is ignored because an existing target also returns false. A target that truly
    // cannot be made shows up as failed entries.
    CreateFolderTree(target);
    uint64_t budget = m_totalLimit;
    int i = 0;
    for (int step = unzGoToFirstFile(zip); step == UNZ_OK && i < static_cast<int>(m_names.size());
         step = unzGoToNextFile(zip), ++i) {
        const CString& name = m_names[static_cast<size_t>(i)];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
        const bool unixMade = (info.version >> 8) == kUnixHost;
        const uint32_t mode = static_cast<uint32_t>(info.external_fa >> 16);
        if (!IsSafeEntryName(name) || (unixMade && S_ISLNK(mode))) {
            m_skipped.push_back(name);
            continue;
        }
        // This test comes before the '.' test, so folder entries whose name starts with '.' are
        // still made.
        if (name.Right(1) == "/") {
            if (!MakeFoldersBelow(target, name.Left(name.GetLength() - 1))) m_skipped.push_back(name);
            continue;
        }
        if (name[0] == '.') continue;
        const int slash = name.ReverseFind('/');
        if (slash > 0 && !MakeFoldersBelow(target, name.Left(slash))) {
            m_skipped.push_back(name);
            continue;
        }
        // The stored size is checked before any byte is read. ExtractCurrentFile counts the real
        // bytes as well.
        if (info.uncompressed_size > m_entryLimit || info.uncompressed_size > budget) {
            m_skipped.push_back(name);
            continue;
        }
        // The owner's execute bit of a Unix mode gives 0755. Files from other systems always get
        // 0644.
        if (!ExtractCurrentFile(target, name, unixMade && (mode & 0100), budget)) m_skipped.push_back(name);
    }
    return m_skipped.empty();
}

// Writes the entry to a new file beside its target and renames it into place, so that a link or a
// read-only file of that name is replaced rather than followed, and a failed entry leaves the old
// file whole.
bool CZipReader::ExtractCurrentFile(const CString& folder, const CString& name, bool executable, uint64_t& budget) {
    unzFile zip = Zip(m_zip);
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    const std::string path = pathutil::ToFs(pathutil::JoinPath(folder, name));
    // mkstemp turns the six X's into a unique suffix and creates the file, so the temporary never
    // reuses an existing name.
    std::string temp = path + ".XXXXXX";
    int out = mkstemp(temp.data());
    bool ok = out >= 0;
    uint64_t written = 0;
    char block[4096];
    while (ok) {
        int got = unzReadCurrentFile(zip, block, sizeof block);
        if (got < 0) { ok = false; break; }
        if (got == 0) break;
        written += static_cast<uint64_t>(got);
        // The stored size may lie; what comes out counts.
        if (written > m_entryLimit || written > budget) { ok = false; break; }
        ok = write(out, block, static_cast<size_t>(got)) == got;
    }
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    if (out >= 0) {
        // fchmod and close are evaluated before the earlier result, so they run even after a
        // failure and the descriptor is always closed. fsync runs only while everything has
        // succeeded.
        ok = fchmod(out, executable ? 0755 : 0644) == 0 && ok;
        ok = ok && fsync(out) == 0;
        ok = close(out) == 0 && ok;
        // Only a complete, synced file replaces the target. Any failure removes the temporary
        // instead.
        if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
        if (!ok) unlink(temp.c_str());
    }
    // The budget shrinks only for files that were kept.
    if (ok) budget -= written;
    return ok;
}
