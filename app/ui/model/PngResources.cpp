/*
 * Looks up PNG bytes by name and decodes them or copies them to a file. FindPngResource asks
 * LoadImageResource first and falls back to the embedded table, and both other functions go
 * through it. LoadPngResource reads the width and height from the header and checks them against
 * kMaxImagePixels before a GdkPixbuf loader decodes the bytes into the caller's image.
 */
#include "app/ui/model/PngResources.h"

#include <cstdio>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <memory>

#include "app/StringTable.h"
#include "app/ui/model/EmbeddedPngs.h"
#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"

namespace {

// Deleter so that the loader is unreferenced on every return path of LoadPngResource.
struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};

// Width and height from the header, so that a crafted picture in a language pack is refused
// before anything is allocated for it.
bool ReadPngHeaderSize(const std::string& bytes, long long& width, long long& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), the first chunk's length and type (8) and IHDR's width and
    // height (8). The type of that first chunk sits at offset 12.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        // The first byte is widened to long long, so a top byte of 0x80 or more gives a positive
        // value. Bytes 00 00 01 00 give 256.
        return (static_cast<long long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

}  // namespace

std::string FindPngResource(const CString& name) {
    // Non-empty bytes from here win even if they are no valid PNG, and the embedded copy is then
    // not tried.
    std::string fromPack = LoadImageResource(name);
    if (!fromPack.empty()) return fromPack;
    for (size_t i = 0; i < kEmbeddedPngCount; ++i)
        if (name.CompareNoCase(kEmbeddedPngs[i].name) == 0)
            return {reinterpret_cast<const char*>(kEmbeddedPngs[i].data), kEmbeddedPngs[i].size};
    // Empty means missing for both callers.
    return {};
}

bool LoadPngResource(const CString& name, CIImageRGBA& image) {
    const std::string bytes = FindPngResource(name);
    long long width = 0, height = 0;
    // The check runs on the header alone, so an oversized picture is refused before the loader
    // allocates pixels.
    if (!ReadPngHeaderSize(bytes, width, height) || width * height > kMaxImagePixels) return false;
    std::unique_ptr<GdkPixbufLoader, GObjectUnref> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader) return false;
    const bool written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()),
                                                 bytes.size(), nullptr);
    // Close runs even after a failed write, and both must succeed.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    if (!written || !closed) return false;
    // The pixbuf belongs to the loader, which stays alive until this call returns.
    return CImageToImage(gdk_pixbuf_loader_get_pixbuf(loader.get()), image);
}

bool WritePngResourceToFile(const CString& name, const CString& path) {
    const std::string bytes = FindPngResource(name);
    if (bytes.empty()) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(pathutil::ToFs(path).c_str(), "wb"), &std::fclose);
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // release() hands the FILE to an explicit fclose so that its result counts. The deleter then
    // holds null and is not called.
    return std::fclose(file.release()) == 0 && ok;
}
