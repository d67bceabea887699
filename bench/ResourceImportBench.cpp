// Imports generated photographs (3000 x 2000 JPEGs) into a resource folder with web thumbnails,
// once scaled down to a width of 800 and once kept at their size, and prints pictures per second.
// Usage: resource_import_bench [pictures] (200 by default).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/ImageFiles.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/ProjectDbClasses.h"
#include "workspace/ResourceImport.h"

namespace {

// A photograph-like picture: smooth shading with fine texture, so that JPEG has work to do.
CIImageRGBA MakePhoto(int width, int height, int seed) {
    CIImageRGBA image(width, height);
    // Each seed starts the generator at a different state, so the eight source pictures differ in
    // texture.
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        CIColorRGBA* row = image.GetRow(y);
        for (int x = 0; x < width; ++x) {
            // A linear congruential step. Bits 16 to 20 give 0 to 31, shifted to noise from -16 to
            // 15.
            state = state * 214013u + 2531011u;
            const int noise = static_cast<int>((state >> 16) & 31) - 16;
            // Red ramps with x, green with y, and blue runs diagonally, offset by `seed * 40`. For
            // x = 1500 and width 3000, red is 127 plus noise, clamped to 0–255. Alpha is always
            // 255.
            row[x] = {static_cast<uint8_t>(std::clamp(x * 255 / width + noise, 0, 255)),
                      static_cast<uint8_t>(std::clamp(y * 255 / height + noise, 0, 255)),
                      static_cast<uint8_t>(std::clamp((x + y + seed * 40) % 256 + noise, 0, 255)), 255};
        }
    }
    return image;
}

// Each run gets its own project folder under `root`, with the Photos folder and its `tn` subfolder
// made beforehand. Only ImportFiles is timed, not the folder or project setup.
double ImportAll(const std::filesystem::path& root, const char* name, const std::vector<CString>& photos, const ImportOptions& options) {
    const std::filesystem::path projectFolder = root / name;
    std::filesystem::create_directories(projectFolder / "site/res/Photos/tn");
    CCDBProject project(CString(projectFolder.string().c_str()) + "/");
    auto* folder = new CCDBResFolder("Photos", "Photos");
    project.m_resFolders.emplace_back(folder);
    const auto start = std::chrono::steady_clock::now();
    const ImportReport report = ImportFiles(project, folder, photos, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A shortfall is reported, but the time is still returned, so pictures per second counts every
    // requested photo.
    if (report.imported != static_cast<int>(photos.size())) std::fprintf(stderr, "%s: only %d imported\n", name, report.imported);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    RegisterProjectDbClasses();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("twk_import_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "photos");

    // A handful of distinct photographs, copied to make up the count: generating is not measured.
    std::vector<CString> photos;
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path path = root / "photos" / ("Photo " + std::to_string(i) + ".jpg");
        // Only the first eight pictures are encoded. The rest are file copies, for example Photo
        // 13 from Photo 5, which keeps JPEG encoding out of the setup time.
        if (i < 8) {
            // A failed save ends the program with 1 before anything is imported.
            if (!SaveImageFile(path.string().c_str(), MakePhoto(3000, 2000, i))) return 1;
        } else {
            std::filesystem::copy_file(root / "photos" / ("Photo " + std::to_string(i % 8) + ".jpg"), path);
        }
        photos.emplace_back(path.string().c_str());
    }
    std::printf("%d photographs of 3000 x 2000 pixels (%.1f MB each), thumbnails 60 x 40\n", count,
                static_cast<double>(std::filesystem::file_size(root / "photos" / "Photo 0.jpg")) / 1e6);

    ImportOptions scaled;
    // Pictures wider than 800 pixels are scaled down to that width on import.
    scaled.constrainWidth = true;
    scaled.width = 800;
    scaled.thumbnails = true;
    const double scaledSeconds = ImportAll(root, "scaled", photos, scaled);
    std::printf("scaled to 800 pixels wide: %.2f s, %.1f pictures per second\n", scaledSeconds, count / scaledSeconds);

    ImportOptions original;
    // Only thumbnails are switched on. The other options keep their defaults, so the pictures are
    // kept at their size.
    original.thumbnails = true;
    const double copySeconds = ImportAll(root, "original", photos, original);
    std::printf("kept at their size:        %.2f s, %.1f pictures per second\n", copySeconds, count / copySeconds);

    std::filesystem::remove_all(root);
    return 0;
}
