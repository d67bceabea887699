/*
 * Tests CIImageIndexed::Build, which turns an RGBA image into a palette of at most 256 entries
 * plus one byte index per pixel, and returns the entry count. The checks cover exact palettes in
 * order of first appearance, transparent pixels sharing entry 0, the colour counts at which the
 * palette turns lossy, and count-weighted averaging of merged colours. They also check that a 512
 * × 512 image still builds. Row and DistinctColours build one-row inputs, so each pixel's x equals
 * its position in m_indices.
 */
#include <gtest/gtest.h>

#include "imaging/ImageIndexed.h"

namespace {

using Palette = std::vector<CIPaletteEntry>;

// The width equals the number of listed pixels, filled left to right, so the index vector follows
// the list order.
CIImageRGBA Row(std::initializer_list<CIColorRGBA> pixels) {
    CIImageRGBA image(static_cast<int>(pixels.size()), 1);
    int x = 0;
    for (const CIColorRGBA& p : pixels) image.SetPixel(x++, 0, p);
    return image;
}

// `count` distinct opaque colours, then `transparent` pixels of alpha 0.
CIImageRGBA DistinctColours(int count, int transparent = 0) {
    CIImageRGBA image(count + transparent, 1);
    // Red is i mod 256 and green steps by 7 every 256 colours, so each colour stays distinct for
    // the counts used here; for example, i = 257 gives {1, 7, 33}.
    for (int i = 0; i < count; ++i) image.SetPixel(i, 0, {static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 256 * 7), 33, 255});
    // Every transparent pixel has the same RGB; alpha 0 alone decides that they map to entry 0.
    for (int i = 0; i < transparent; ++i) image.SetPixel(count + i, 0, {9, 9, 9, 0});
    return image;
}

TEST(ImageIndexed, ExactPalettesFollowFirstAppearance) {
    CIImageIndexed indexed;
    // The third pixel repeats red and reuses index 0, so only two entries exist.
    EXPECT_EQ(indexed.Build(Row({{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}})), 2);
    EXPECT_EQ(indexed.m_palette, (Palette{{255, 0, 0}, {0, 0, 255}}));
    EXPECT_EQ(indexed.m_indices, (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_FALSE(indexed.m_lossy);
    EXPECT_EQ(indexed.m_transparentCount, 0);
    EXPECT_EQ(indexed.m_width, 3);
    EXPECT_EQ(indexed.m_bitsPerPixel, 8);

    // Alpha below 128 is transparent and takes entry 0; 128 and above is opaque.
    EXPECT_EQ(indexed.Build(Row({{255, 0, 0, 255}, {0, 0, 255, 128}, {0, 0, 0, 10}, {5, 5, 5, 127}})), 3);
    // The transparent entry is {0, 0, 0} at index 0, which moves the opaque colours up by one.
    EXPECT_EQ(indexed.m_palette, (Palette{{0, 0, 0}, {255, 0, 0}, {0, 0, 255}}));
    EXPECT_EQ(indexed.m_indices, (std::vector<uint8_t>{1, 2, 0, 0}));
    EXPECT_EQ(indexed.m_transparentCount, 2);

    // An image with only transparent pixels yields the single transparent entry, whatever their
    // RGB.
    EXPECT_EQ(indexed.Build(Row({{1, 2, 3, 0}, {4, 5, 6, 0}})), 1);
    EXPECT_EQ(indexed.m_palette, (Palette{{0, 0, 0}}));
    EXPECT_EQ(indexed.m_indices, (std::vector<uint8_t>{0, 0}));
}

TEST(ImageIndexed, LossyLimits) {
    struct Case {
        int colours, transparent;
        bool lossy;
    };
    // {254, 1} gives 255 entries and stays exact, while {255, 1} is expected lossy even though it
    // would need only 256 entries.
    const Case cases[] = {{256, 0, false}, {257, 0, true}, {254, 1, false}, {255, 1, true}, {1000, 3, true}};
    for (const Case& c : cases) {
        CIImageIndexed indexed;
        const int entries = indexed.Build(DistinctColours(c.colours, c.transparent));
        EXPECT_EQ(indexed.m_lossy, c.lossy) << c.colours << "+" << c.transparent;
        EXPECT_LE(entries, 256);
        if (!c.lossy) {
            // An exact build has one entry per distinct colour plus one if any pixel is
            // transparent: 254 + 1 = 255.
            EXPECT_EQ(entries, c.colours + (c.transparent ? 1 : 0));
        }
        if (c.transparent) {
            EXPECT_EQ(indexed.m_palette[0], (CIPaletteEntry{0, 0, 0}));
        }
        // Every index must name an existing entry, whether or not the build was lossy.
        for (uint8_t index : indexed.m_indices) EXPECT_LT(index, entries);
    }
}

TEST(ImageIndexed, MergedColoursTakeTheirCountWeightedAverage) {
    // 255 colours seen twice, then two that differ only in their lowest bits: the 257th leaf
    // forces a merge of the deepest, least-counted leaf ({10,10,10}, count 1) with its siblings.
    CIImageRGBA image(255 * 2 + 4, 1);
    // Each of these 255 colours appears twice, so its count of 2 outranks the count-1 leaf {10,
    // 10, 10}.
    for (int i = 0; i < 255; ++i) {
        image.SetPixel(2 * i, 0, {0, static_cast<uint8_t>(i), 200, 255});
        image.SetPixel(2 * i + 1, 0, {0, static_cast<uint8_t>(i), 200, 255});
    }
    image.SetPixel(510, 0, {10, 10, 10, 255});
    image.SetPixel(511, 0, {11, 11, 11, 255});
    image.SetPixel(512, 0, {11, 11, 11, 255});
    image.SetPixel(513, 0, {11, 11, 11, 255});
    CIImageIndexed indexed;
    // 255 doubled colours plus {10,10,10} and {11,11,11} make 257 leaves, one more than fits.
    EXPECT_EQ(indexed.Build(image), 256);
    ASSERT_TRUE(indexed.m_lossy);
    EXPECT_EQ(indexed.m_indices[510], 255);  // merged nodes come last
    for (int i = 511; i < 514; ++i) EXPECT_EQ(indexed.m_indices[static_cast<size_t>(i)], 255);
    // Integer division: 43 / 4 = 10.
    EXPECT_EQ(indexed.m_palette[255], (CIPaletteEntry{10, 10, 10}));  // (10 + 3 * 11) / 4
    // Pixel 14 is colour i = 7 (14 = 2 × 7), which keeps an exact entry of its own.
    EXPECT_EQ(indexed.m_palette[indexed.m_indices[14]], (CIPaletteEntry{0, 7, 200}));
}

TEST(ImageIndexed, PhotoSizedImagesStayFast) {
    CIImageRGBA image(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 3 ^ x), static_cast<uint8_t>(x * y), 255});
    CIImageIndexed indexed;
    EXPECT_LE(indexed.Build(image), 256);
    EXPECT_TRUE(indexed.m_lossy);
    // There is one index for every pixel of every row.
    EXPECT_EQ(indexed.m_indices.size(), 512u * 512u);
}

}  // namespace
