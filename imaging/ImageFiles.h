#pragma once
// Moving images to and from files: PNG written and read through libpng, every other format (and
// PNG files the user picks) decoded and encoded through GdkPixbuf.
#include "imaging/ImageIndexed.h"
#include "imaging/ImageRGBA.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

typedef struct _GdkPixbuf GdkPixbuf;

// Decoding refuses pictures larger than this many pixels, so that a small crafted file cannot
// make the program allocate without bound.
constexpr long long kMaxImagePixels = 50LL * 1000 * 1000;

// 8-bit RGBA, zlib level 9, an all-zero bKGD. The file appears only once completely written.
bool WritePngRgba(const CString& path, const CIImageRGBA& image);
// 8-bit paletted with the quantiser's palette; a one-entry tRNS (index 0 transparent) when it
// counted transparent pixels.
bool WritePngIndexed(const CString& path, const CIImageIndexed& image);
// Any PNG: palettes, low-bit grey and tRNS expanded, 16 bits cut to 8, grey turned to RGB;
// files without alpha read as opaque.
bool ReadPngFile(const CString& path, CIImageRGBA& image);

// Any format GdkPixbuf reads.
bool LoadImageFile(const CString& path, CIImageRGBA& image);
// The same from encoded bytes in memory (pictures built into the program).
bool LoadImageBytes(const void* data, size_t size, CIImageRGBA& image);
// The size of a picture in any format GdkPixbuf reads, from its header; false when the file is
// no picture or larger than the program decodes.
bool GetImageFileSize(const CString& path, int& width, int& height);
// Decoded picture -> RGBA image.
bool CImageToImage(GdkPixbuf* picture, CIImageRGBA& image);
// RGBA image -> a picture for the codecs: paletted images lose their transparency as an
// 8-bit bitmap would; full-colour ones keep an alpha channel only when they have transparency.
// The caller owns the result (g_object_unref).
bool ImageToCImage(const CIImageRGBA& image, GdkPixbuf*& picture);

// A ".png" file through the program's own writers (paletted when the quantiser loses nothing),
// any other extension through the codec of that format.
bool SaveImageFile(const CString& path, const CIImageRGBA& image);

enum ImportFitMode { IMPORT_COPY = 0, IMPORT_MAX_WIDTH = 4, IMPORT_MAX_HEIGHT = 5, IMPORT_MAX_BOTH = 6 };
// Copies (mode 0) or scales down into the limits and re-encodes a picture; `size` gets the
// size of the stored picture and `stored` its pixels, so that callers need not decode it again.
bool ImportImageFile(const CString& source, const CString& dest, int fitMode, int maxWidth, int maxHeight,
                     CSize* size = nullptr, CIImageRGBA* stored = nullptr);
