// The upload state file on any input: no crash, hang or unbounded allocation; a file that reads
// writes back to bytes that read to the same records.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "publish/CFileSync.h"

namespace {

CString ScratchPath(const char* name) {
    static const std::string folder = [] {
        char pattern[] = "/tmp/filesync_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    return CString((folder + "/" + name).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString input = ScratchPath("ftpsync.dat");
    FILE* file = std::fopen(input.GetString(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    std::vector<CFileSync> records;
    if (!ReadFileSyncList(input, records)) {
        if (!records.empty()) std::abort();  // a damaged file gives no records
        return 0;
    }
    const CString copy = ScratchPath("copy.dat");
    if (!WriteFileSyncList(copy, records)) std::abort();
    std::vector<CFileSync> again;
    if (!ReadFileSyncList(copy, again) || again.size() != records.size()) std::abort();
    for (size_t i = 0; i < records.size(); ++i)
        if (!(again[i] == records[i])) std::abort();
    return 0;
}
