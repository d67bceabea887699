#pragma once
// Builds small zip archives for tests, names written exactly as given (unsafe ones included).
#include <string>
#include <vector>
#include <zip.h>

struct ZipEntry {
    std::string name;
    std::string bytes;
    unsigned mode = 0100644;  // Unix mode; S_IFLNK (0120000) makes a symbolic link to `bytes`
};

inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        info.external_fa = static_cast<uLong>(entry.mode) << 16;
        const unsigned madeByUnix = (3u << 8) | 20u;
        ok = ok && zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                        nullptr, 0, madeByUnix, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
