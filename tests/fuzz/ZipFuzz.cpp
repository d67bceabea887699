// Any bytes as a zip package: extraction must not crash, and nothing may appear outside the
// target folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PathUtil.h"
#include "project/CZipReader.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Created once per process and reused by every input, so the check below sees only what
    // extraction put there.
    static const fs::path work = [] {
        std::string pattern = (fs::temp_directory_path() / "zipfuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    const fs::path package = work / "in.zip";
    const fs::path target = work / "target";
    {
        std::ofstream out(package, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        CZipReader reader;
        // The limits of 1 << 20 and 4 << 20 bytes bound what extraction may write.
        reader.SetSizeLimits(1 << 20, 4 << 20);
        if (reader.Open(pathutil::FromFs(package.string()))) reader.ExtractAll(pathutil::FromFs(target.string()));
    }
    // After extraction, work may hold only the package and the target folder.
    for (const auto& entry : fs::directory_iterator(work))
        if (entry.path() != package && entry.path() != target) std::abort();  // written outside the target
    std::error_code ignored;
    // The error code keeps a failed removal from throwing, and removing the target lets the next
    // input start from an empty folder.
    fs::remove_all(target, ignored);
    return 0;
}
