#pragma once
// A small reader of zip archives: lists the entries and extracts them all below a folder.
// Archives come from outside (downloads), so extraction writes only below its target: entries
// with an absolute name, a drive letter, a ".." segment or a backslash, and symbolic links, are
// skipped and listed in GetSkippedEntries; folders on the way that are links or files stop the
// entry; entry sizes and the total are bounded.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CString.h"

class CZipReader {
public:
    CZipReader();
    ~CZipReader();
    CZipReader(const CZipReader&) = delete;
    CZipReader& operator=(const CZipReader&) = delete;

    // Opens the archive and lists its entries; false (and the previous list kept) when the file
    // cannot be opened as a zip archive.
    bool Open(const CString& path);
    // Opens an archive held in memory (the reader keeps the bytes), so that what is unpacked is
    // exactly what was checked before; false as Open.
    bool OpenMemory(std::vector<unsigned char> bytes);
    // The number of listed entries; 0 while no archive is open.
    int GetEntryCount() const;
    // The stored name (forward slashes, folders ending in '/'); empty while no archive is open or
    // for an index out of range.
    CString GetEntryName(int index) const;
    // Extracts every entry below `folder` (created when missing): folders are made, files written
    // anew (read-only ones included) and synced to the disk. Entries whose name starts with '.',
    // unsafe entries and those that cannot be read or written are skipped. True when nothing but
    // the '.' entries was skipped.
    bool ExtractAll(const CString& folder);
    void Close();

    // Creates the folder and its missing parents; false for an empty path or when it cannot be
    // made (an existing folder included).
    static bool CreateFolderTree(const CString& path);

    // The entries that the last ExtractAll refused as unsafe or too large.
    const std::vector<CString>& GetSkippedEntries() const { return m_skipped; }
    // Bounds on one entry's and on all entries' extracted bytes.
    void SetSizeLimits(uint64_t entryBytes, uint64_t totalBytes);

private:
    struct MemoryArchive;

    void ListEntries(void* zip);
    bool ExtractCurrentFile(const CString& folder, const CString& name, bool executable, uint64_t& budget);

    std::vector<CString> m_names;
    std::vector<CString> m_skipped;
    void* m_zip = nullptr;
    std::unique_ptr<MemoryArchive> m_memory;  // the bytes of an archive opened from memory
    uint64_t m_entryLimit = 512ull << 20;
    uint64_t m_totalLimit = 2ull << 30;
};
