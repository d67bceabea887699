/*
 * Converts between the program's RGBA images and files or in-memory bytes. PNG output goes through
 * libpng into a memory buffer that is then written in one go with WriteFileSafely, and ReadPngFile
 * reads PNG through libpng too; every other load and save goes through GdkPixbuf, with
 * CImageToImage and ImageToCImage translating the pixel layouts. Each decoder learns the picture's
 * size from its header and refuses more than kMaxImagePixels before allocating pixels.
 * SaveImageFile chooses between paletted PNG, RGBA PNG and the GdkPixbuf codecs, and
 * ImportImageFile chains loading, shrinking and saving.
 */
#include "imaging/ImageFiles.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Cp1252.h"
#include "platform/PathUtil.h"
#include "projectdb/SafeFileWriter.h"

namespace {

// ---- helpers -------------------------------------------------------------------------------

// The extension of the last path segment without its dot, as written ("" when there is none).
CString Extension(const CString& path) {
    // Comparing the last dot with the last slash keeps a dot in a directory name from counting:
    // for "a.b/c" the dot at 1 lies before the slash at 3, so there is no extension.
    const int slash = path.ReverseFind('/');
    const int dot = path.ReverseFind('.');
    if (dot < 0 || dot < slash) return CString();
    return path.Mid(dot + 1);
}

// Lower-cased so that "JPG" and "jpg" pick the same codec.
CString LowerExtension(const CString& path) {
    CString ext = Extension(path);
    ext.MakeLower();
    return ext;
}

bool WriteBytesSafely(const CString& path, const void* data, size_t size) {
    return WriteFileSafely(path, std::string_view(static_cast<const char*>(data), size));
}

// Reads the file in binary mode; false when it cannot be opened or a stream error occurs while
// reading. Used to copy a picture byte for byte.
bool ReadWholeFile(const CString& path, std::string& bytes) {
    std::ifstream in(pathutil::ToFs(path), std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Lets unique_ptr drop the GdkPixbuf reference when it goes out of scope, including on every early
// return.
struct PixbufUnref {
    void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, PixbufUnref>;

// ---- libpng ---------------------------------------------------------------------------------
// libpng reports errors by a long jump back to the point set with setjmp; the functions that set
// it hold only plain locals, so the jump skips no destructor.

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    // The write callback libpng calls with encoded bytes; the io pointer is the vector handed to
    // png_set_write_fn in RunPngWrite.
    auto* buffer = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    bool ok = true;
    // A bad_alloc must not travel through libpng's C frames, so it is caught here and turned into
    // png_error only after the catch block has ended; that long-jumps back to RunPngWrite's
    // setjmp, which returns false.
    try {
        buffer->insert(buffer->end(), data, data + length);
    } catch (...) {
        ok = false;
    }
    if (!ok) png_error(png, "out of memory");
}

// Nothing to flush: the bytes stay in memory until WritePng stores them.
void FlushNothing(png_structp) {}

// Failures come back as false; nothing is printed.
[[noreturn]] void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped; only errors stop encoding or decoding.
void PngWarn(png_structp, png_const_charp) {}

// Everything RunPngWrite needs, gathered so that function keeps only plain locals across setjmp.
// rows holds one pointer per image row, each to width pixels in the chosen colour type.
struct PngWriteSpec {
    int width;
    int height;
    int colorType;
    const CIPaletteEntry* palette;
    int paletteCount;
    bool transparentIndex0;
    png_bytepp rows;
};

bool RunPngWrite(png_structp png, png_infop info, std::vector<unsigned char>* out, const PngWriteSpec* spec) {
    // setjmp returns non-zero when PngFail long-jumps back here after any libpng error in the
    // calls below, so the function then returns false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, AppendToBuffer, FlushNothing);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec->width), static_cast<png_uint_32>(spec->height), 8,
                 spec->colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette is copied into libpng's own entry type; WritePngIndexed has already limited
    // paletteCount to 1 to 256, which the fixed array needs.
    if (spec->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        for (int i = 0; i < spec->paletteCount; ++i)
            palette[i] = {spec->palette[i].r, spec->palette[i].g, spec->palette[i].b};
        png_set_PLTE(png, info, palette, spec->paletteCount);
        // One tRNS entry with alpha 0 makes only palette index 0 transparent, matching Build,
        // which gives every transparent pixel index 0.
        if (spec->transparentIndex0) {
            png_byte alpha[1] = {0};
            png_set_tRNS(png, info, alpha, 1, nullptr);
        }
    } else {
        png_color_16 background{};
        png_set_bKGD(png, info, &background);
    }
    png_write_info(png, info);
    png_set_packing(png);
    png_write_image(png, spec->rows);
    png_write_end(png, nullptr);
    return true;
}

// Encodes the whole file in memory first, so a failed encode writes nothing at path; the write
// structures are destroyed before the bytes are saved.
bool WritePng(const CString& path, const PngWriteSpec& spec) {
    if (spec.width <= 0 || spec.height <= 0) return false;
    std::vector<unsigned char> encoded;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const bool ok = RunPngWrite(png, info, &encoded, &spec);
    // Destroyed on both outcomes; passing info makes libpng free it too.
    png_destroy_write_struct(&png, &info);
    return ok && WriteBytesSafely(path, encoded.data(), encoded.size());
}

struct PngReadHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    size_t rowBytes = 0;
};

// Expects the 8 signature bytes to be consumed already, which png_set_sig_bytes tells libpng. The
// transformations below bring every colour type to 8-bit RGB or RGBA: palette and tRNS data gain
// colour and alpha, low-bit grey becomes 8-bit, 16-bit samples keep their high byte and grey is
// copied into three channels.
bool RunPngReadHeader(png_structp png, png_infop info, FILE* file, PngReadHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, 1000000, 1000000);
    png_read_info(png, info);
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &header->width, &header->height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (header->width == 0 || header->height == 0) return false;
    // The product is taken in 64 bits since two 32-bit sides could overflow: 10,000 by 10,000 is
    // 100 million pixels, above the 50 million limit, so the file is refused.
    if (static_cast<long long>(header->width) * header->height > kMaxImagePixels) return false;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Lets png_read_image undo interlacing so that rows arrive complete.
    png_set_interlace_handling(png);
    // rowBytes is read after the update so it reflects the transformations: a grey-plus-alpha file
    // 100 pixels wide gives 400.
    png_read_update_info(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

// Kept apart from the header step so that each setjmp guards only plain locals; rows must already
// point to buffers of rowBytes each.
bool RunPngReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

// The row pointers point straight into the image, so libpng reads each CIColorRGBA row as 4-byte
// r, g, b, a pixels without a copy.
bool WritePngRgba(const CString& path, const CIImageRGBA& image) {
    std::vector<png_bytep> rows(static_cast<size_t>(std::max(image.GetHeight(), 0)));
    for (int y = 0; y < image.GetHeight(); ++y)
        rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(const_cast<CIColorRGBA*>(image.GetRow(y)));
    const PngWriteSpec spec{image.GetWidth(), image.GetHeight(), PNG_COLOR_TYPE_RGB_ALPHA, nullptr, 0, false, rows.data()};
    return WritePng(path, spec);
}

bool WritePngIndexed(const CString& path, const CIImageIndexed& image) {
    const size_t width = static_cast<size_t>(std::max(image.m_width, 0));
    const size_t height = static_cast<size_t>(std::max(image.m_height, 0));
    // The indices must fill exactly width times height bytes and the palette must have 1 to 256
    // entries, as PNG allows; otherwise false is returned before anything is encoded.
    if (image.m_indices.size() != width * height || image.m_palette.empty() || image.m_palette.size() > 256) return false;
    std::vector<png_bytep> rows(height);
    // Each row is width bytes of m_indices, one palette index per pixel.
    for (size_t y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(image.m_indices.data() + y * width);
    const PngWriteSpec spec{image.m_width, image.m_height, PNG_COLOR_TYPE_PALETTE, image.m_palette.data(),
                            static_cast<int>(image.m_palette.size()), image.m_transparentCount != 0, rows.data()};
    return WritePng(path, spec);
}

bool ReadPngFile(const CString& path, CIImageRGBA& image) {
    if (path.IsEmpty()) return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(pathutil::ToFs(path).c_str(), "rb"));
    if (!file) return false;
    png_byte signature[8];
    // The signature is checked by hand before libpng is set up, so a non-PNG file fails early and
    // leaves image untouched.
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    image.Clear();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngReadHeader header;
    bool ok = RunPngReadHeader(png, info, file.get(), &header);
    const size_t width = header.width;
    const size_t height = header.height;
    // Only two layouts can come out of the header step. 4 bytes per pixel is decoded straight into
    // the image rows; 3 bytes per pixel goes into a side buffer and gets alpha 255. For width 10,
    // rowBytes 40 takes the first branch, 30 the second, anything else fails.
    if (ok && header.rowBytes == 4 * width) {
        image.SetSize(static_cast<int>(width), static_cast<int>(height));
        std::vector<png_bytep> rows(height);
        for (size_t y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(image.GetRow(static_cast<int>(y)));
        ok = RunPngReadRows(png, rows.data());
    } else if (ok && header.rowBytes == 3 * width) {
        image.SetSize(static_cast<int>(width), static_cast<int>(height));
        std::vector<png_byte> buffer(height * header.rowBytes);
        std::vector<png_bytep> rows(height);
        for (size_t y = 0; y < height; ++y) rows[y] = buffer.data() + y * header.rowBytes;
        ok = RunPngReadRows(png, rows.data());
        if (ok) {
            for (size_t y = 0; y < height; ++y) {
                CIColorRGBA* out = image.GetRow(static_cast<int>(y));
                const png_byte* in = rows[y];
                for (size_t x = 0; x < width; ++x) out[x] = {in[3 * x], in[3 * x + 1], in[3 * x + 2], 255};
            }
        }
    } else {
        ok = false;
    }
    // Frees the read structures on every path once they exist; the FILE closes with its
    // unique_ptr.
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

// Copies 8-bit RGB or RGBA pixels row by row, stepping by the row stride, which can exceed width
// times channels; three-channel pixels get alpha 255. Other sample depths or channel counts are
// refused.
bool CImageToImage(GdkPixbuf* picture, CIImageRGBA& image) {
    if (!picture) return false;
    const int width = gdk_pixbuf_get_width(picture);
    const int height = gdk_pixbuf_get_height(picture);
    if (width <= 0 || height <= 0) return false;
    const int channels = gdk_pixbuf_get_n_channels(picture);
    if (gdk_pixbuf_get_bits_per_sample(picture) != 8 || (channels != 3 && channels != 4)) return false;
    image.SetSize(width, height);
    const guchar* pixels = gdk_pixbuf_read_pixels(picture);
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(picture));
    for (int y = 0; y < height; ++y) {
        const guchar* in = pixels + static_cast<size_t>(y) * stride;
        CIColorRGBA* out = image.GetRow(y);
        for (int x = 0; x < width; ++x, in += channels)
            out[x] = {in[0], in[1], in[2], channels == 4 ? in[3] : static_cast<uint8_t>(255)};
    }
    return true;
}

// Quantises only to learn whether the image fits a palette. If it does, each pixel is written as
// its palette colour without alpha, so a transparent pixel becomes entry 0, black. If not, the
// RGBA values are copied, keeping an alpha channel only when the image has transparency.
bool ImageToCImage(const CIImageRGBA& image, GdkPixbuf*& picture) {
    picture = nullptr;
    if (image.IsEmpty()) return false;
    CIImageIndexed indexed;
    indexed.Build(image);
    const bool alpha = indexed.m_lossy && image.HasTransparency();
    GdkPixbuf* out = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, image.GetWidth(), image.GetHeight());
    if (!out) return false;
    guchar* pixels = gdk_pixbuf_get_pixels(out);
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(out));
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < image.GetHeight(); ++y) {
        guchar* row = pixels + static_cast<size_t>(y) * stride;
        const CIColorRGBA* in = image.GetRow(y);
        for (int x = 0; x < image.GetWidth(); ++x, row += channels) {
            if (indexed.m_lossy) {
                row[0] = in[x].r, row[1] = in[x].g, row[2] = in[x].b;
                if (alpha) row[3] = in[x].a;
            } else {
                // m_indices is row-major without padding, so a pixel's index sits at y times width
                // plus x.
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(image.GetWidth()) + static_cast<size_t>(x);
                const CIPaletteEntry& p = indexed.m_palette[indexed.m_indices[i]];
                row[0] = p.r, row[1] = p.g, row[2] = p.b;
            }
        }
    }
    picture = out;
    return true;
}

// gdk_pixbuf_get_file_info reads only the header, so the size limit is enforced without decoding.
bool GetImageFileSize(const CString& path, int& width, int& height) {
    int w = 0, h = 0;
    if (!gdk_pixbuf_get_file_info(pathutil::ToFs(path).c_str(), &w, &h)) return false;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxImagePixels) return false;
    width = w;
    height = h;
    return true;
}

// The header size is checked first, so an over-limit picture is refused before
// gdk_pixbuf_new_from_file decodes it.
bool LoadImageFile(const CString& path, CIImageRGBA& image) {
    const std::string fsPath = pathutil::ToFs(path);
    int width = 0, height = 0;
    if (!GetImageFileSize(path, width, height)) return false;
    GError* error = nullptr;
    PixbufPtr picture(gdk_pixbuf_new_from_file(fsPath.c_str(), &error));
    // The GError is freed unread; only a null picture decides failure.
    if (error) g_error_free(error);
    if (!picture) return false;
    return CImageToImage(picture.get(), image);
}

namespace {

struct LoaderUnref {
    void operator()(GdkPixbufLoader* p) const { g_object_unref(p); }
};
using LoaderPtr = std::unique_ptr<GdkPixbufLoader, LoaderUnref>;

// Handler for the loader's size-prepared signal; data is the CSize passed to g_signal_connect.
void NoteSize(GdkPixbufLoader*, gint width, gint height, gpointer data) {
    *static_cast<CSize*>(data) = {width, height};
}

// Feeds the bytes until the loader knows the picture's size (or all of them when asked to).
// True when the feeding went through without an error.
bool FeedLoader(GdkPixbufLoader* loader, const guchar* bytes, size_t size, const CSize& known, bool all) {
    // Bytes go in 4096 at a time so that feeding can stop as soon as size-prepared has set
    // known.cx; known is the same CSize the handler writes.
    constexpr size_t kChunk = 4096;
    for (size_t done = 0; done < size && (all || known.cx <= 0); done += kChunk) {
        GError* error = nullptr;
        const gboolean ok = gdk_pixbuf_loader_write(loader, bytes + done, std::min(kChunk, size - done), &error);
        if (error) g_error_free(error);
        if (!ok) return false;
    }
    return true;
}

// True when the loader took the whole picture.
bool CloseLoader(GdkPixbufLoader* loader) {
    GError* error = nullptr;
    const gboolean closed = gdk_pixbuf_loader_close(loader, &error);
    if (error) g_error_free(error);
    return closed;
}

}  // namespace

bool LoadImageBytes(const void* data, size_t size, CIImageRGBA& image) {
    if (!data || size == 0) return false;
    const auto* bytes = static_cast<const guchar*>(data);
    // The header first, as for files: an oversized picture is refused before it is decoded.
    CSize header;
    {
        // A first loader only learns the size: feeding stops once the header is parsed, and the
        // result of closing it on unfinished data is ignored.
        LoaderPtr probe(gdk_pixbuf_loader_new());
        g_signal_connect(probe.get(), "size-prepared", G_CALLBACK(NoteSize), &header);
        FeedLoader(probe.get(), bytes, size, header, false);
        CloseLoader(probe.get());
    }
    // A probe that never fired size-prepared leaves header at zero, so undecodable bytes are
    // refused here as well.
    if (header.cx <= 0 || header.cy <= 0 || static_cast<long long>(header.cx) * header.cy > kMaxImagePixels) return false;
    // A second, fresh loader decodes everything; both feeding and closing must succeed before the
    // pixbuf, still owned by the loader, is converted.
    LoaderPtr loader(gdk_pixbuf_loader_new());
    CSize ignored;
    const bool fed = FeedLoader(loader.get(), bytes, size, ignored, true);
    if (!CloseLoader(loader.get()) || !fed) return false;
    return CImageToImage(gdk_pixbuf_loader_get_pixbuf(loader.get()), image);
}

namespace {

// Whether quantising would have to merge colours: more than 256 distinct opaque colours, or 255
// and more beside transparent pixels (entry 0 is theirs). The same rule the quantiser applies.
bool NeedsFullColour(const CIImageRGBA& image, uint8_t alphaThreshold) {
    constexpr uint32_t kEmpty = 0xFFFFFFFFu;  // no colour has its top byte set
    // Open-addressed set of 1024 slots; at most 257 keys go in before the function returns, so it
    // never fills and probing always ends.
    std::array<uint32_t, 1024> seen;
    seen.fill(kEmpty);
    int distinct = 0;
    bool transparent = false;
    for (const CIColorRGBA& p : image.Pixels()) {
        if (p.a < alphaThreshold) {
            transparent = true;
            continue;
        }
        const uint32_t key = (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
        // The multiplied key's top 10 bits pick a start slot from 0 to 1023; a collision probes
        // the next slot, wrapping with & 1023.
        uint32_t slot = (key * 2654435761u) >> 22;
        while (seen[slot] != kEmpty && seen[slot] != key) slot = (slot + 1) & 1023;
        if (seen[slot] == key) continue;
        seen[slot] = key;
        // The 257th distinct colour is more than any palette holds.
        if (++distinct > 256) return true;
    }
    // Beside entry 0, Build reduces until fewer than 255 leaves remain, so 255 distinct colours
    // with transparency already force a merge.
    return transparent && distinct >= 255;
}

}  // namespace

bool SaveImageFile(const CString& path, const CIImageRGBA& image) {
    // The program's own PNG writer serves the ".png" extension as written; other spellings go
    // to the codec like every other format.
    if (Extension(path) == "png") {
        // Declared here for its alpha threshold, so the count below and Build judge transparency
        // alike.
        CIImageIndexed indexed;
        // Pictures with more colours than a palette holds (gradients, smoothed text) would only
        // be quantised to learn that: a count of their colours decides at a fraction of the cost.
        if (NeedsFullColour(image, indexed.m_alphaThreshold)) return WritePngRgba(path, image);
        // A lossy quantisation still falls back to RGBA; only a quantisation that kept every
        // opaque colour is written paletted.
        indexed.Build(image);
        if (indexed.m_lossy) return WritePngRgba(path, image);
        return WritePngIndexed(path, indexed);
    }
    const CString ext = LowerExtension(path);
    const char* type = nullptr;
    // An upper-case ".PNG" reaches this point and is encoded by GdkPixbuf's png codec rather than
    // the paletted path.
    if (ext == "png") type = "png";
    else if (ext == "jpg" || ext == "jpeg" || ext == "jpe") type = "jpeg";
    else if (ext == "bmp") type = "bmp";
    else if (ext == "ico") type = "ico";
    else if (ext == "tif" || ext == "tiff") type = "tiff";
    // Unknown extensions, gif among them, are not saved.
    if (!type) return false;
    GdkPixbuf* raw = nullptr;
    if (!ImageToCImage(image, raw)) return false;
    PixbufPtr picture(raw);
    // ImageToCImage adds alpha only for lossy images with transparency; for JPEG a three-channel
    // copy is built, reading the four-byte source pixels at x times 4.
    if (std::string(type) == "jpeg" && gdk_pixbuf_get_has_alpha(picture.get())) {
        // JPEG has no alpha: the colours are stored as they are.
        PixbufPtr opaque(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.GetWidth(), image.GetHeight()));
        if (!opaque) return false;
        const guchar* in = gdk_pixbuf_read_pixels(picture.get());
        guchar* out = gdk_pixbuf_get_pixels(opaque.get());
        const size_t inStride = static_cast<size_t>(gdk_pixbuf_get_rowstride(picture.get()));
        const size_t outStride = static_cast<size_t>(gdk_pixbuf_get_rowstride(opaque.get()));
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                for (int c = 0; c < 3; ++c)
                    out[static_cast<size_t>(y) * outStride + static_cast<size_t>(x) * 3 + c] =
                        in[static_cast<size_t>(y) * inStride + static_cast<size_t>(x) * 4 + c];
        picture = std::move(opaque);
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    // The encoded file lands in a buffer from GLib, freed with g_free once WriteBytesSafely has
    // stored it.
    const gboolean saved = gdk_pixbuf_save_to_buffer(picture.get(), &buffer, &size, type, &error, nullptr);
    if (error) g_error_free(error);
    if (!saved) return false;
    const bool ok = WriteBytesSafely(path, buffer, size);
    g_free(buffer);
    return ok;
}

// The source is decoded in every mode, so even a plain copy needs a readable picture within the
// pixel limit; copy mode then stores the original bytes unchanged and reports the decoded size.
bool ImportImageFile(const CString& source, const CString& dest, int fitMode, int maxWidth, int maxHeight, CSize* size) {
    CIImageRGBA image;
    if (!LoadImageFile(source, image) || image.IsEmpty()) return false;
    if (fitMode == IMPORT_COPY) {
        if (size) *size = image.GetSize();
        std::string bytes;
        return ReadWholeFile(source, bytes) && WriteBytesSafely(dest, bytes.data(), bytes.size());
    }
    // Scaling re-encodes through SaveImageFile, which has no gif encoder, so a .gif destination
    // fails before any resizing.
    if (LowerExtension(dest) == "gif") return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    int newWidth = width, newHeight = height;
    // Each mode only shrinks: a ratio of 1 or more keeps the size. 800 by 600 with maxWidth 400
    // gives r = 0.5 and 400 by 300.
    if (fitMode == IMPORT_MAX_WIDTH) {
        const float r = static_cast<float>(maxWidth) / static_cast<float>(width);
        if (r < 1) newWidth = maxWidth, newHeight = static_cast<int>(static_cast<float>(height) * r);
    } else if (fitMode == IMPORT_MAX_HEIGHT) {
        const float r = static_cast<float>(maxHeight) / static_cast<float>(height);
        if (r < 1) newWidth = static_cast<int>(static_cast<float>(width) * r), newHeight = maxHeight;
    } else if (fitMode == IMPORT_MAX_BOTH) {
        const float rw = static_cast<float>(maxWidth) / static_cast<float>(width);
        const float rh = static_cast<float>(maxHeight) / static_cast<float>(height);
        // The smaller ratio wins. 800 by 600 into 400 by 400: rw = 0.5, rh about 0.67, so width
        // decides and the result is 400 by 300.
        if (rh > rw) {
            if (rw < 1) newWidth = maxWidth, newHeight = static_cast<int>(static_cast<float>(height) * rw);
        } else if (rh < 1) {
            newWidth = static_cast<int>(static_cast<float>(width) * rh), newHeight = maxHeight;
        }
    }
    // Truncation can reach 0: 1000 by 1 limited to width 100 gives height 0.1, cut to 0, and the
    // import fails.
    if (newWidth <= 0 || newHeight <= 0) return false;
    image.Resize(newWidth, newHeight);
    if (size) *size = image.GetSize();
    return SaveImageFile(dest, image);
}
