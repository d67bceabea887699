/*
 * Checks how button images are built from a strip of equal cells. ComposeToolbarButtonImage takes
 * a spec with the cell width and height, the strip, the strip cells of the icon, hot frame and
 * pressed frame, and a background, and produces one row of four cells: normal, hot, pressed and
 * disabled. ComposeButtonImage builds the same row from an image that already has four cells, and
 * replaces its fourth. The tests read single pixels back to tell which layer won each spot.
 * PremultiplyAlpha is checked on its own with single pixels.
 */
#include <gtest/gtest.h>

#include "app/ui/model/ButtonImages.h"

namespace {

// Four distinct colours, so each pixel read back names its source layer.
constexpr CIColorRGBA kBackground{200, 200, 200, 255};
constexpr CIColorRGBA kIcon{255, 0, 0, 255};
constexpr CIColorRGBA kHot{0, 0, 255, 255};
constexpr CIColorRGBA kPressed{0, 255, 0, 255};

// A strip of 2×2 cells: 0 an opaque red icon pixel at (0, 0) and transparency elsewhere,
// 1 a blue hot frame, 2 a green pressed frame.
CIImageRGBA MakeStrip() {
    // Six by two pixels: three 2×2 cells side by side.
    CIImageRGBA strip(6, 2);
    strip.Fill({0, 0, 0, 0});
    strip.SetPixel(0, 0, kIcon);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            strip.SetPixel(2 + x, y, kHot);
            strip.SetPixel(4 + x, y, kPressed);
        }
    return strip;
}

}  // namespace

TEST(ButtonImages, ToolbarButtonHasFourLooks) {
    const CIImageRGBA strip = MakeStrip();
    // The background's alpha of 0 shows that the output background is opaque anyway.
    CToolbarButtonImageSpec spec{2, 2, &strip, 0, 1, 2, {kBackground.r, kBackground.g, kBackground.b, 0}};
    CIImageRGBA out;
    ASSERT_TRUE(ComposeToolbarButtonImage(spec, out));
    // Four cells of 2 pixels each give 8×2.
    ASSERT_EQ(out.GetSize(), (CSize{8, 2}));
    EXPECT_EQ(out.GetPixel(0, 0), kIcon);
    EXPECT_EQ(out.GetPixel(1, 1), kBackground);  // opaque background even with alpha 0 given
    EXPECT_EQ(out.GetPixel(2, 0), kIcon);        // icon over the hot frame
    EXPECT_EQ(out.GetPixel(3, 1), kHot);
    EXPECT_EQ(out.GetPixel(4, 0), kIcon);
    EXPECT_EQ(out.GetPixel(5, 1), kPressed);
    // The disabled cell turns the icon grey, so its three channels match, yet it still differs
    // from the background.
    const CIColorRGBA disabled = out.GetPixel(6, 0);  // grey icon at 170/255 over the background
    EXPECT_EQ(disabled.r, disabled.g);
    EXPECT_EQ(disabled.g, disabled.b);
    EXPECT_NE(disabled, kBackground);
    EXPECT_EQ(out.GetPixel(7, 1), kBackground);
}

TEST(ButtonImages, FramesOutsideTheStripAddNothing) {
    const CIImageRGBA strip = MakeStrip();  // like the separator: hot and pressed cells lie beyond it
    // Hot cell 12 and pressed cell 13 lie beyond the three cells of the strip, so cells 1 and 2 of
    // the output must match cell 0 pixel for pixel.
    CToolbarButtonImageSpec spec{2, 2, &strip, 0, 12, 13, kBackground};
    CIImageRGBA out;
    ASSERT_TRUE(ComposeToolbarButtonImage(spec, out));
    for (int cell = 1; cell < 3; ++cell)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(out.GetPixel(cell * 2 + x, y), out.GetPixel(x, y));
}

TEST(ButtonImages, MissingStripGivesNothing) {
    CToolbarButtonImageSpec spec{2, 2, nullptr, 0, 1, 2, kBackground};
    CIImageRGBA out;
    EXPECT_FALSE(ComposeToolbarButtonImage(spec, out));
    EXPECT_FALSE(ComposeButtonImage(CIImageRGBA(3, 2), kBackground, out));  // narrower than four cells
}

TEST(ButtonImages, FourCellImageGetsItsDisabledCellReplaced) {
    // Eight by one gives four 2×1 cells; the transparent pixels become background in the output.
    CIImageRGBA image(8, 1);
    image.Fill({0, 0, 0, 0});
    image.SetPixel(0, 0, kIcon);
    image.SetPixel(6, 0, {0, 0, 255, 255});  // the source's own fourth cell is dropped
    CIImageRGBA out;
    ASSERT_TRUE(ComposeButtonImage(image, kBackground, out));
    EXPECT_EQ(out.GetPixel(0, 0), kIcon);
    EXPECT_EQ(out.GetPixel(2, 0), kBackground);
    const CIColorRGBA disabled = out.GetPixel(6, 0);
    // The blue pixel of the dropped cell does not show through: the disabled pixel is grey, with
    // red equal to blue.
    EXPECT_EQ(disabled.r, disabled.b);
    EXPECT_EQ(out.GetPixel(7, 0), kBackground);
}

TEST(ButtonImages, PremultiplyAlpha) {
    CIImageRGBA image(4, 1);
    image.SetPixel(0, 0, {255, 200, 1, 128});
    image.SetPixel(1, 0, {255, 255, 255, 0});
    image.SetPixel(2, 0, {12, 34, 56, 255});
    image.SetPixel(3, 0, {100, 100, 100, 1});
    PremultiplyAlpha(image);
    // The expected values are each channel times alpha over 255, with the fraction dropped:
    // 200×128/255 = 100.4 gives 100, and 1×128/255 = 0.5 gives 0.
    EXPECT_EQ(image.GetPixel(0, 0), (CIColorRGBA{128, 100, 0, 128}));
    // Alpha 0 clears the colour; alpha 255 leaves it as it was.
    EXPECT_EQ(image.GetPixel(1, 0), (CIColorRGBA{0, 0, 0, 0}));
    EXPECT_EQ(image.GetPixel(2, 0), (CIColorRGBA{12, 34, 56, 255}));
    EXPECT_EQ(image.GetPixel(3, 0), (CIColorRGBA{0, 0, 0, 1}));
}
