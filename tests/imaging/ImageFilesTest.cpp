/*
 * Tests the image file functions by inspecting the chunks of the PNG files they write. Saving
 * gives a paletted PNG (colour type 3) while the colours fit a palette, and full colour with alpha
 * (type 6) otherwise. Reading must accept PNG variants built byte by byte, and must refuse broken
 * or huge files. Names that are not a lower-case ".png" are written and read by another path than
 * the program's own PNG writer. Import either scales a picture into limits or copies it. The
 * helpers build one-row pictures, and Save writes every case to the same out.png, so each case
 * replaces the last.
 */
#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "imaging/ImageFiles.h"
#include "tests/imaging/PngBytes.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds a picture one pixel tall, with one pixel per list entry, in list order from the left.
CIImageRGBA Row(std::initializer_list<CIColorRGBA> pixels) {
    CIImageRGBA image(static_cast<int>(pixels.size()), 1);
    int x = 0;
    for (const CIColorRGBA& p : pixels) image.SetPixel(x++, 0, p);
    return image;
}

// Every pixel is a different opaque colour: red is i mod 256 and green is i / 256. So i = 256
// gives (0, 1, 50), and the number of distinct colours equals the width for widths up to 65536.
CIImageRGBA Gradient(int colours) {
    CIImageRGBA image(colours, 1);
    for (int i = 0; i < colours; ++i) image.SetPixel(i, 0, {static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 256), 50, 255});
    return image;
}

struct SavedPng {
    int colorType;
    size_t paletteEntries;
    size_t trnsLength;  // 0 when there is no tRNS
    bool hasBkgd;
};

// Saves the picture, expects a bit depth of 8, and counts palette entries as the PLTE length
// divided by 3, since each entry is three bytes. Absent chunks count as 0 or false.
SavedPng Save(const TempFolder& dir, const CIImageRGBA& image) {
    const std::string path = dir / "out.png";
    EXPECT_TRUE(SaveImageFile(CString(path), image));
    const pngbytes::Chunks chunks = pngbytes::Parse(ReadWholeFile(path));
    EXPECT_EQ(chunks.depth, 8);
    return {chunks.colorType, chunks.Has("PLTE") ? chunks.First("PLTE").size() / 3 : 0,
            chunks.Has("tRNS") ? chunks.First("tRNS").size() : 0, chunks.Has("bKGD")};
}

TEST(ImageFiles, SaveChoosesPalettedOrFullColourPng) {
    TempFolder dir;
    const CIColorRGBA red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    struct Case {
        const char* what;
        CIImageRGBA image;
        int colorType;
        size_t palette, trns;
        bool bkgd;
    };
    // Gives 254 opaque colours plus one clear pixel, which makes 255 palette entries. This sits
    // just under the limit that the next picture crosses.
    CIImageRGBA withClear = Gradient(254);
    withClear.SetSize(255, 1);
    withClear.SetPixel(254, 0, {0, 0, 0, 0});
    CIImageRGBA tooManyWithClear = Gradient(255);
    tooManyWithClear.SetSize(256, 1);
    tooManyWithClear.SetPixel(255, 0, {0, 0, 0, 0});
    // The cases mark the boundaries. 256 opaque colours still fit a palette, but with a clear
    // pixel 255 opaque colours already go to full colour. In PNG a one-byte tRNS gives alpha only
    // to the first palette entry, so the clear colour must be stored first. An alpha of 10 counts
    // as clear, and bKGD appears only in full-colour files.
    const Case cases[] = {
        {"two colours", Row({red, blue}), 3, 2, 0, false},
        {"with a clear pixel", Row({red, blue, {0, 0, 0, 10}}), 3, 3, 1, false},
        {"256 colours", Gradient(256), 3, 256, 0, false},
        {"257 colours", Gradient(257), 6, 0, 0, true},
        {"300 colours", Gradient(300), 6, 0, 0, true},
        {"254 colours and a clear pixel", withClear, 3, 255, 1, false},
        {"255 colours and a clear pixel", tooManyWithClear, 6, 0, 0, true},
    };
    for (const Case& c : cases) {
        const SavedPng saved = Save(dir, c.image);
        EXPECT_EQ(saved.colorType, c.colorType) << c.what;
        EXPECT_EQ(saved.paletteEntries, c.palette) << c.what;
        EXPECT_EQ(saved.trnsLength, c.trns) << c.what;
        EXPECT_EQ(saved.hasBkgd, c.bkgd) << c.what;
    }
    const pngbytes::Chunks chunks = pngbytes::Parse(ReadWholeFile(dir / "out.png"));
    // out.png now holds the last case, a full-colour file. Its background is three 16-bit samples,
    // all zero.
    EXPECT_EQ(chunks.First("bKGD"), std::string(6, '\0'));
}

TEST(ImageFiles, RoundTripsThroughOwnWriters) {
    TempFolder dir;
    const CString path(dir / "a.png");
    CIImageRGBA read;
    // Paletted: alpha only survives as on/off.
    ASSERT_TRUE(SaveImageFile(path, Row({{10, 20, 30, 100}, {40, 50, 60, 200}})));
    ASSERT_TRUE(ReadPngFile(path, read));
    EXPECT_EQ(read.Pixels(), Row({{0, 0, 0, 0}, {40, 50, 60, 255}}).Pixels());
    // Full colour keeps every byte.
    CIImageRGBA many = Gradient(300);
    many.SetPixel(3, 0, {1, 2, 3, 77});
    ASSERT_TRUE(SaveImageFile(path, many));
    ASSERT_TRUE(ReadPngFile(path, read));
    // A 300-colour picture is saved in full colour, and both readers must return every byte,
    // including the lone alpha of 77.
    EXPECT_EQ(read.Pixels(), many.Pixels());
    EXPECT_TRUE(LoadImageFile(path, read));
    EXPECT_EQ(read.Pixels(), many.Pixels());
}

TEST(ImageFiles, ReadsPngsMadeElsewhere) {
    TempFolder dir;
    struct Case {
        const char* what;
        std::string png;
        std::vector<CIColorRGBA> expected;
    };
    using pngbytes::Make;
    const std::string rgb2x2 = std::string("\0\x01\x02\x03", 4) + std::string("\0\x04\x05\x06", 4) + std::string("\0\x07\x08\x09\x0a\x0b\x0c", 7);
    const Case cases[] = {
        {"16-bit grey", Make(2, 1, 16, 0, std::string("\0\x12\x34\xff\xee", 5)), {{0x12, 0x12, 0x12, 255}, {0xff, 0xff, 0xff, 255}}},
        {"paletted with tRNS",
         Make(2, 1, 8, 3, std::string("\0\x01\x00", 3), {{"PLTE", "\x10\x20\x30\x40\x50\x60"}, {"tRNS", "\xff\x40"}}),
         {{0x40, 0x50, 0x60, 0x40}, {0x10, 0x20, 0x30, 0xff}}},
        {"1-bit grey", Make(2, 1, 1, 0, std::string("\0\x80", 2)), {{255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"grey with alpha", Make(1, 1, 8, 4, std::string("\0\x50\x60", 3)), {{0x50, 0x50, 0x50, 0x60}}},
        {"interlaced RGB", Make(2, 2, 8, 2, rgb2x2, {}, 1), {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}}},
    };
    // Each case goes through both ReadPngFile and LoadImageFile, and both must give the same
    // pixels in row order.
    for (const Case& c : cases) {
        const std::string path = dir.Write("in.png", c.png);
        CIImageRGBA image;
        ASSERT_TRUE(ReadPngFile(CString(path), image)) << c.what;
        EXPECT_EQ(image.Pixels(), c.expected) << c.what;
        CIImageRGBA decoded;
        ASSERT_TRUE(LoadImageFile(CString(path), decoded)) << c.what;
        EXPECT_EQ(decoded.Pixels(), c.expected) << c.what;
    }
}

TEST(ImageFiles, RefusesBrokenAndOversizedFiles) {
    TempFolder dir;
    CIImageRGBA image(3, 3);
    EXPECT_FALSE(ReadPngFile(CString(), image));
    EXPECT_FALSE(ReadPngFile(CString(dir / "missing.png"), image));
    EXPECT_FALSE(ReadPngFile(CString(dir.Write("text.png", "not a picture at all")), image));
    // A 4×4 RGBA image has rows of one filter byte plus 16 pixel bytes, so each row is 17 bytes.
    // Cutting 30 bytes from the end of the file leaves the data incomplete.
    std::string truncated = pngbytes::Make(4, 4, 8, 6, std::string(4 * 17, '\x7f'));
    truncated.resize(truncated.size() - 30);
    EXPECT_FALSE(ReadPngFile(CString(dir.Write("short.png", truncated)), image));
    // A header claiming 20000 × 20000 pixels is refused before anything that size is allocated.
    const std::string bomb = dir.Write("bomb.png", pngbytes::Make(20000, 20000, 8, 6, std::string(1000, '\0')));
    EXPECT_FALSE(ReadPngFile(CString(bomb), image));
    EXPECT_FALSE(LoadImageFile(CString(bomb), image));
    EXPECT_FALSE(LoadImageFile(CString(dir / "missing.jpg"), image));
    // The sizes start at -1 so that a failing call which still wrote a size would show.
    int width = -1, height = -1;
    EXPECT_FALSE(GetImageFileSize(CString(bomb), width, height));
    EXPECT_FALSE(GetImageFileSize(CString(dir / "text.png"), width, height));
    EXPECT_EQ(width, -1);  // untouched on failure
}

TEST(ImageFiles, SizeComesFromTheHeader) {
    TempFolder dir;
    // At 5 pixels of four bytes plus a filter byte, each row is 21 bytes. The expected size is the
    // one the header states.
    const std::string png = dir.Write("wide.png", pngbytes::Make(5, 2, 8, 6, std::string(2 * 21, '\x7f')));
    int width = 0, height = 0;
    ASSERT_TRUE(GetImageFileSize(CString(png), width, height));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 2);
}

TEST(ImageFiles, OtherExtensionsGoThroughTheCodecs) {
    TempFolder dir;
    const CIImageRGBA two = Row({{255, 0, 0, 255}, {0, 0, 255, 255}});
    // Capitals, and ".png" in a folder name, are not the program's own PNG writer.
    ASSERT_TRUE(SaveImageFile(CString(dir / "caps.PNG"), two));
    // The program's own writer would give colour type 3 for two colours, so any other type shows
    // that another writer was used.
    EXPECT_NE(pngbytes::Parse(ReadWholeFile(dir / "caps.PNG")).colorType, 3);
    dir.Write("x.png.d/keep", "");
    ASSERT_TRUE(SaveImageFile(CString(dir / "x.png.d/a.jpg"), two));
    // A JPEG file begins with the start-of-image marker.
    EXPECT_EQ(ReadWholeFile(dir / "x.png.d/a.jpg").substr(0, 2), "\xff\xd8");
    ASSERT_TRUE(SaveImageFile(CString(dir / "a.bmp"), two));
    CIImageRGBA back;
    ASSERT_TRUE(LoadImageFile(CString(dir / "a.bmp"), back));
    EXPECT_EQ(back.Pixels(), two.Pixels());
    EXPECT_FALSE(SaveImageFile(CString(dir / "a.unknown"), two));
    // Saving into a folder that does not exist must fail, and the next check shows that it must
    // not create that folder.
    EXPECT_FALSE(SaveImageFile(CString(dir / "no/such/folder/a.png"), two));
    EXPECT_EQ(dir.ListEntries().find("folder"), std::string::npos);
}

// Writes a uniform JPEG with no alpha channel, filled with one colour, at the given size through
// GdkPixbuf.
std::string WriteJpeg(const TempFolder& dir, const char* name, int width, int height) {
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(picture, 0x336699ff);
    const std::string path = dir / name;
    EXPECT_TRUE(gdk_pixbuf_save(picture, path.c_str(), "jpeg", nullptr, nullptr));
    g_object_unref(picture);
    return path;
}

TEST(ImageFiles, ImportScalesIntoTheLimits) {
    TempFolder dir;
    const CString big(WriteJpeg(dir, "big.jpg", 1000, 500));
    struct Case {
        int mode, maxWidth, maxHeight;
        CSize expected;
    };
    // The cases are traced from 1000×500. With both limits at 400×300 the smaller factor 0.4 wins,
    // giving 400×200. Limits of 4000×100 scale by 0.2, giving 200×100. Width only at 250 gives
    // 250×125, and height only at 50 gives 100×50. Limits larger than the picture leave 1000×500,
    // so the picture is never enlarged.
    const Case cases[] = {
        {IMPORT_MAX_BOTH, 400, 300, {400, 200}},  {IMPORT_MAX_BOTH, 4000, 100, {200, 100}},
        {IMPORT_MAX_WIDTH, 250, 1, {250, 125}},   {IMPORT_MAX_HEIGHT, 1, 50, {100, 50}},
        {IMPORT_MAX_BOTH, 2000, 2000, {1000, 500}},
    };
    for (const Case& c : cases) {
        CSize size;
        ASSERT_TRUE(ImportImageFile(big, CString(dir / "out.png"), c.mode, c.maxWidth, c.maxHeight, &size)) << c.mode;
        EXPECT_EQ(size, c.expected) << c.mode << " " << c.maxWidth << "x" << c.maxHeight;
        CIImageRGBA stored;
        ASSERT_TRUE(ReadPngFile(CString(dir / "out.png"), stored));
        EXPECT_EQ(stored.GetSize(), c.expected);
    }
    // A scaling import to a .gif name is refused.
    EXPECT_FALSE(ImportImageFile(big, CString(dir / "out.gif"), IMPORT_MAX_BOTH, 400, 300));
    EXPECT_FALSE(ImportImageFile(big, CString(dir / "tiny.png"), IMPORT_MAX_WIDTH, 1, 1));  // height 0
    EXPECT_FALSE(ImportImageFile(CString(dir / "none.jpg"), CString(dir / "o.png"), IMPORT_COPY, 0, 0));
}

TEST(ImageFiles, ImportCopiesOrMakesOpaque) {
    TempFolder dir;
    CIImageRGBA clear = Gradient(300);
    clear.SetPixel(0, 0, {1, 2, 3, 0});
    const CString source(dir / "clear.png");
    ASSERT_TRUE(SaveImageFile(source, clear));
    CSize size;
    // Copy mode copies the bytes unchanged whatever the target's extension, and it still reports
    // the source size.
    ASSERT_TRUE(ImportImageFile(source, CString(dir / "copy.gif"), IMPORT_COPY, 0, 0, &size));
    EXPECT_EQ(size, (CSize{300, 1}));
    EXPECT_EQ(ReadWholeFile(dir / "copy.gif"), ReadWholeFile(dir / "clear.png"));
    // Within the limits the picture is still resampled, which makes it opaque.
    ASSERT_TRUE(ImportImageFile(source, CString(dir / "fit.png"), IMPORT_MAX_BOTH, 400, 300, &size));
    CIImageRGBA stored;
    ASSERT_TRUE(ReadPngFile(CString(dir / "fit.png"), stored));
    EXPECT_EQ(stored.GetSize(), (CSize{300, 1}));
    EXPECT_FALSE(stored.HasTransparency());
}

}  // namespace
