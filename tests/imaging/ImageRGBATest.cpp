/*
 * Tests CIImageRGBA and the RGB/HSV helpers. The tests build tiny images with known pixels and
 * compare hand-traced results, so the numbers show the class's rounding: truncation in blends,
 * resizes and area sums, and rounding in gradients. They cover pixel access, per-pixel and
 * whole-image blending, grey conversion, flattening, clipped and scaled drawing, bilinear and area
 * sampling, gradients, frames, HSV shifts, rotations and flips.
 */
#include <gtest/gtest.h>

#include "imaging/ImageRGBA.h"

namespace {

// New images start as opaque black, so kBlack is the untouched pixel.
constexpr CIColorRGBA kBlack{0, 0, 0, 255};
constexpr CIColorRGBA kWhite{255, 255, 255, 255};

TEST(ImageRGBA, NewImagesAreOpaqueBlackAndSizesHoldPixels) {
    CIImageRGBA image(3, 2);
    ASSERT_EQ(image.Pixels().size(), 6u);
    for (const CIColorRGBA& p : image.Pixels()) EXPECT_EQ(p, kBlack);
    // An image that is fully opaque reports no transparency, and a single pixel with alpha 4 is
    // enough to change that.
    EXPECT_FALSE(image.HasTransparency());
    // A 0 × 0 image has no pixels and reports no transparency.
    EXPECT_TRUE(CIImageRGBA(0, 0).Pixels().empty());
    EXPECT_FALSE(CIImageRGBA(0, 0).HasTransparency());
    image.SetPixel(2, 1, {1, 2, 3, 4});
    // GetRow(1)[2] is the same pixel as (2, 1), so a row is contiguous in x.
    EXPECT_EQ(image.GetRow(1)[2], (CIColorRGBA{1, 2, 3, 4}));
    EXPECT_TRUE(image.HasTransparency());
    // Red and blue swap while green and alpha stay: {1,2,3,4} becomes {3,2,1,4}.
    image.SwapRedBlue();
    EXPECT_EQ(image.GetPixel(2, 1), (CIColorRGBA{3, 2, 1, 4}));
}

TEST(ImageRGBA, BlendRulesForPixelsAndImages) {
    CIImageRGBA image(1, 1);
    image.Fill({0, 0, 0, 0});
    // Blending over full transparency scales by alpha: 255 × 128 / 255 = 128, 100 × 128 / 255 =
    // 50.2 → 50, and alpha becomes 128.
    image.BlendPixel(0, 0, {255, 100, 0, 128});
    EXPECT_EQ(image.GetPixel(0, 0), (CIColorRGBA{128, 50, 0, 128}));

    CIImageRGBA dest(2, 1);
    dest.Fill(kWhite);
    CIImageRGBA src(2, 1);
    src.SetPixel(0, 0, {128, 128, 128, 255});
    src.SetPixel(1, 0, {0, 0, 0, 0});  // alpha 0: skipped even at full opacity
    // Grey 128 at opacity 170 over white: 128 × 170 / 255 + 255 × 85 / 255 = 170.3, truncated to
    // 170.
    ASSERT_TRUE(dest.Blend(src, 170));
    EXPECT_EQ(dest.GetPixel(0, 0), (CIColorRGBA{170, 170, 170, 255}));
    EXPECT_EQ(dest.GetPixel(1, 0), kWhite);

    CIImageRGBA other(1, 2);
    const CIImageRGBA before = dest;
    // A 1 × 2 source against a 2 × 1 destination is refused and leaves every pixel unchanged.
    EXPECT_FALSE(dest.Blend(other, 255));
    EXPECT_EQ(dest.Pixels(), before.Pixels());

    // The result keeps the source alpha as the larger, not the opacity-weighted one.
    CIImageRGBA clear(1, 1);
    clear.Fill({0, 0, 0, 10});
    CIImageRGBA half(1, 1);
    half.Fill({255, 255, 255, 200});
    clear.Blend(half, 100);
    EXPECT_EQ(clear.GetPixel(0, 0).a, 200);
    // The integer expression gives 20000 / 255 = 78, then 78 × 255 / 255 = 78, so white is
    // weighted by source alpha times opacity over the black destination.
    EXPECT_EQ(clear.GetPixel(0, 0).r, 200 * 100 / 255 * 255 / 255);
}

TEST(ImageRGBA, GreyAndFlatten) {
    CIImageRGBA image(1, 1);
    image.Fill({255, 0, 0, 7});
    // Red 255 turns to 76, which matches a red weight of about 0.3 (0.299 × 255 ≈ 76); alpha 7 is
    // kept.
    image.MakeGray();
    EXPECT_EQ(image.GetPixel(0, 0), (CIColorRGBA{76, 76, 76, 7}));
    image.Fill({200, 100, 0, 51});
    // Alpha 51 is 20 %: 200 × 0.2 = 40, 100 × 0.2 = 20, blue 255 × 0.8 = 204. The background's own
    // alpha is ignored and the result is opaque.
    image.FlattenOnto({0, 0, 255, 0});
    EXPECT_EQ(image.GetPixel(0, 0), (CIColorRGBA{40, 20, 204, 255}));
}

TEST(ImageRGBA, DrawImageClipsAtEveryEdge) {
    CIImageRGBA src(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) src.SetPixel(x, y, {static_cast<uint8_t>(10 * x + y), 0, 0, 255});
    CIImageRGBA dest(4, 4);
    // Placed at (−1, −2), destination (0, 0) takes source (1, 2) and (1, 0) takes (2, 2).
    // Destination (0, 1) would need source row 3, so it stays black.
    dest.DrawImage({-1, -2}, src);
    EXPECT_EQ(dest.GetPixel(0, 0).r, 12);  // source (1, 2)
    EXPECT_EQ(dest.GetPixel(1, 0).r, 22);
    EXPECT_EQ(dest.GetPixel(0, 1).r, 0);
    CIImageRGBA part(4, 4);
    // Only destination (3, 3) lies inside, and it takes the sub-rectangle's top-left source pixel
    // (1, 1).
    part.DrawImage({3, 3}, src, {1, 1, 3, 3});
    EXPECT_EQ(part.GetPixel(3, 3).r, 11);
}

TEST(ImageRGBA, SampleBilinear) {
    CIImageRGBA image(4, 4);
    image.SetPixel(0, 3, {100, 0, 0, 255});
    // trunc toward zero picks column 0; the fraction -0.5 weighs it 1.5 against column 1.
    EXPECT_EQ(image.SampleBilinear(-0.5, 3).r, 150);
    // A sample at x = 4.0, past the last column, returns transparent black rather than a clamped
    // pixel.
    EXPECT_EQ(image.SampleBilinear(4.0, 0), (CIColorRGBA{0, 0, 0, 0}));
    EXPECT_EQ(image.SampleBilinear(0, -1.5), (CIColorRGBA{0, 0, 0, 0}));
    image.SetPixel(1, 3, {200, 0, 0, 255});
    // Halfway between 100 and 200 gives 150.
    EXPECT_EQ(image.SampleBilinear(0.5, 3).r, 150);
    // The last column reuses the pixel itself.
    EXPECT_EQ(image.SampleBilinear(3.5, 3.5), kBlack);
}

TEST(ImageRGBA, AreaAverageAndResize) {
    CIImageRGBA image(2, 2);
    image.SetPixel(0, 0, {0, 0, 0, 9});
    image.SetPixel(1, 0, {200, 0, 0, 9});
    image.SetPixel(0, 1, {0, 100, 0, 9});
    image.SetPixel(1, 1, {0, 0, 40, 9});
    // An area inside one pixel returns that pixel unchanged, alpha 9 included.
    EXPECT_EQ(image.AreaAverage(0.2, 0.2, 0.8, 0.8), (CIColorRGBA{0, 0, 0, 9}));  // one pixel: unchanged
    // Four pixels average to 200/4 = 50, 100/4 = 25, 40/4 = 10, and the averaged alpha comes out
    // 255 although every pixel has alpha 9.
    EXPECT_EQ(image.AreaAverage(0, 0, 2, 2), (CIColorRGBA{50, 25, 10, 255}));
    // An area that starts at x = 2, past the right edge, gives transparent black.
    EXPECT_EQ(image.AreaAverage(2, 0, 3, 1), (CIColorRGBA{0, 0, 0, 0}));  // starts outside
    // Clipped to the image, only pixel (0, 0) remains, so the result equals that pixel.
    EXPECT_EQ(image.AreaAverage(-1, -1, 0.5, 0.5), (CIColorRGBA{0, 0, 0, 9}));  // cut at the edge

    CIImageRGBA same = image;
    same.Resize(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const CIColorRGBA was = image.GetPixel(x, y);
            const CIColorRGBA now = same.GetPixel(x, y);
            EXPECT_EQ((CIColorRGBA{now.r, now.g, now.b, 0}), (CIColorRGBA{was.r, was.g, was.b, 0}));
            // A same-size resize keeps the colours, but alpha becomes 255 everywhere except the
            // bottom-right pixel, which keeps 9.
            EXPECT_EQ(now.a, x == 1 && y == 1 ? 9 : 255);
        }
    CIImageRGBA small = image;
    // Shrinking to 1 × 1 gives the same value as AreaAverage over the whole image.
    small.Resize(1, 1);
    EXPECT_EQ(small.GetPixel(0, 0), (CIColorRGBA{50, 25, 10, 255}));

    CIImageRGBA wide(3, 1);
    wide.SetPixel(0, 0, {30, 0, 0, 255});
    wide.SetPixel(1, 0, {60, 0, 0, 255});
    wide.SetPixel(2, 0, {90, 0, 0, 255});
    // Each destination column covers 1.5 source columns, so the middle source pixel counts half
    // for each side.
    wide.Resize(2, 1);
    EXPECT_EQ(wide.GetPixel(0, 0).r, 40);  // 30·1 + 60·0.5 over 1.5
    EXPECT_EQ(wide.GetPixel(1, 0).r, 80);  // 60·0.5 + 90·1 over 1.5
}

TEST(ImageRGBA, FitIntoCoversAndCropsTheCentre) {
    CIImageRGBA image(200, 100);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y) image.SetPixel(x, y, {static_cast<uint8_t>(x), 0, 0, 255});
    CIImageRGBA unchanged = image;
    // A zero target width is refused and the size stays 200 × 100.
    EXPECT_FALSE(unchanged.FitInto(0, 50));
    EXPECT_EQ(unchanged.GetSize(), (CSize{200, 100}));
    ASSERT_TRUE(image.FitInto(50, 50));
    ASSERT_EQ(image.GetSize(), (CSize{50, 50}));
    // Scaled to 100 × 50 (column c averages source 2c and 2c+1); columns 25 to 74 remain.
    EXPECT_EQ(image.GetPixel(0, 10).r, 50);
    // Column 49 is scaled column 74: (148 + 149) / 2 = 148.5, truncated to 148.
    EXPECT_EQ(image.GetPixel(49, 10).r, 148);
}

TEST(ImageRGBA, DrawImageScaledStretchesAndRejectsBadRectangles) {
    CIImageRGBA src(2, 1);
    src.SetPixel(0, 0, {0, 0, 0, 255});
    src.SetPixel(1, 0, {200, 0, 0, 255});
    CIImageRGBA dest(4, 1);
    // A source rectangle 3 wide cannot come from a 2-wide source, so the call fails.
    EXPECT_FALSE(dest.DrawImageScaled({0, 0, 4, 1}, src, {0, 0, 3, 1}));
    // A destination of width 0 is refused.
    EXPECT_FALSE(dest.DrawImageScaled({0, 0, 0, 1}, src, {0, 0, 2, 1}));
    // The values match sampling source x = dest x × 2 / 4: dest 1 → 0.5 gives 100, and dest 2 →
    // 1.0 gives 200.
    ASSERT_TRUE(dest.DrawImageScaled({0, 0, 4, 1}, src, {0, 0, 2, 1}));
    EXPECT_EQ(dest.GetPixel(0, 0).r, 0);
    EXPECT_EQ(dest.GetPixel(1, 0).r, 100);
    EXPECT_EQ(dest.GetPixel(2, 0).r, 200);
    // A destination starting left of the image shows the part that falls inside.
    CIImageRGBA shifted(2, 1);
    ASSERT_TRUE(shifted.DrawImageScaled({-2, 0, 2, 1}, src, {0, 0, 2, 1}));
    // Pixel 0 lies 2 into the 4-wide rectangle, so it samples source x = 1.0, which is 200.
    EXPECT_EQ(shifted.GetPixel(0, 0).r, 200);
}

TEST(ImageRGBA, GradientTakesTheCornerColours) {
    CIImageRGBA image(3, 3);
    const CIColorRGBA c1{0, 0, 0, 255}, c2{255, 0, 0, 255}, c3{0, 255, 0, 255}, c4{0, 0, 255, 255};
    ASSERT_TRUE(image.DrawGradient4({0, 0, 3, 3}, c1, c2, c3, c4));
    EXPECT_EQ(image.GetPixel(0, 0), c1);
    EXPECT_EQ(image.GetPixel(2, 0), c2);
    EXPECT_EQ(image.GetPixel(0, 2), c3);
    EXPECT_EQ(image.GetPixel(2, 2), c4);
    // The centre lies halfway both ways, so each corner counts a quarter of 255 in its channel.
    EXPECT_EQ(image.GetPixel(1, 1), (CIColorRGBA{64, 64, 64, 255}));  // 63.75 rounded
    // A rectangle wholly outside the image draws nothing and returns false.
    EXPECT_FALSE(image.DrawGradient4({5, 5, 9, 9}, c1, c2, c3, c4));

    CIImageRGBA column(1, 3);
    // In a one-column rectangle the left-edge colours alone set the pixels: red runs 0, 100, 200
    // down the column although c2 and c4 differ.
    column.DrawGradient4({0, 0, 1, 3}, {0, 0, 0, 255}, c2, {200, 0, 0, 255}, c4);
    EXPECT_EQ(column.GetPixel(0, 1).r, 100);
    EXPECT_EQ(column.GetPixel(0, 2).r, 200);
}

TEST(ImageRGBA, FrameOrderAndClipping) {
    CIImageRGBA image(3, 3);
    image.Fill(kWhite);
    const CIColorRGBA light{255, 0, 0, 255}, dark{0, 0, 255, 255};
    // The light colour takes the top and left edges and the dark colour the right and bottom; the
    // interior stays white.
    image.DrawFrame({0, 0, 3, 3}, light, dark);
    EXPECT_EQ(image.GetPixel(0, 0), light);
    EXPECT_EQ(image.GetPixel(2, 0), dark);  // drawn twice, last dark
    EXPECT_EQ(image.GetPixel(0, 2), dark);
    EXPECT_EQ(image.GetPixel(1, 1), kWhite);
    CIImageRGBA one(1, 1);
    // The half-transparent dark colour blends over the light one rather than replacing it: red 255
    // × 127 / 255 = 127, blue 255 × 128 / 255 = 128, alpha 255.
    one.DrawFrame({0, 0, 1, 1}, light, {0, 0, 255, 128});
    EXPECT_EQ(one.GetPixel(0, 0), (CIColorRGBA{127, 0, 128, 255}));
    // Edges that fall outside the image are skipped.
    image.DrawFrame({-5, -5, 10, 10}, light, dark);  // outside pixels skipped, no crash
}

TEST(ImageRGBA, HsvConversions) {
    struct Case {
        CIColorRGBA rgb;
        double hue;
    };
    // Pure red reports hue 360 rather than 0, and grey reports −1. Each case must also round-trip
    // back to the same RGB.
    const Case cases[] = {{{255, 0, 0, 255}, 360}, {{0, 255, 0, 255}, 120}, {{0, 0, 255, 255}, 240},
                          {{255, 255, 0, 255}, 60}, {{255, 0, 255, 255}, 300}, {{128, 128, 128, 255}, -1}};
    for (const Case& c : cases) {
        const CIColorHSV hsv = RgbToHsv(c.rgb);
        EXPECT_DOUBLE_EQ(hsv.m_hue, c.hue);
        EXPECT_EQ(HsvToRgb(hsv), c.rgb) << c.hue;
    }
    // Grey has saturation 0, and alpha passes through the conversion unchanged.
    EXPECT_EQ(RgbToHsv({128, 128, 128, 3}).m_saturation, 0);
    EXPECT_EQ(RgbToHsv({128, 128, 128, 3}).m_alpha, 3);
}

TEST(ImageRGBA, ShiftHsvWrapsHueAndSkipsTransparentPixels) {
    CIImageRGBA image(3, 1);
    image.SetPixel(0, 0, {255, 0, 0, 200});
    image.SetPixel(1, 0, {12, 34, 56, 0});
    image.SetPixel(2, 0, {0, 0, 255, 255});
    // The transparent pixel is skipped, while alpha 200 on the red pixel survives the shift.
    image.ShiftHsv(CIColorHSV(0, 0, 0, 255), CIColorHSV(120, 0, 0, 255));
    EXPECT_EQ(image.GetPixel(0, 0), (CIColorRGBA{0, 255, 0, 200}));  // 360 + 120 wraps to 120
    EXPECT_EQ(image.GetPixel(1, 0), (CIColorRGBA{12, 34, 56, 0}));
    EXPECT_EQ(image.GetPixel(2, 0), (CIColorRGBA{255, 0, 0, 255}));  // 240 + 120 wraps to 0
    image.ShiftHsv(CIColorHSV(0, 1, 1, 255), CIColorHSV(0, 0, 0.5, 255));
    // The expected result is grey at half brightness: 255 × 0.5 = 127.5, truncated to 127.
    EXPECT_EQ(image.GetPixel(2, 0), (CIColorRGBA{127, 127, 127, 255}));
}

TEST(ImageRGBA, TurnsAndMirrors) {
    CIImageRGBA image(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image.SetPixel(x, y, {static_cast<uint8_t>(10 * x + y), 0, 0, 255});
    CIImageRGBA cw = image;
    // Turning clockwise makes a 3 × 2 image 2 × 3 and moves (x, y) to (h − 1 − y, x).
    cw.Rotate90(true);
    ASSERT_EQ(cw.GetSize(), (CSize{2, 3}));
    EXPECT_EQ(cw.GetPixel(1, 0).r, 0);   // (0,0) -> (h-1-0, 0)
    EXPECT_EQ(cw.GetPixel(0, 2).r, 21);  // (2,1) -> (0, 2)
    CIImageRGBA ccw = image;
    ccw.Rotate90(false);
    EXPECT_EQ(ccw.GetPixel(0, 2).r, 0);  // (0,0) -> (0, w-1)
    // A counter-clockwise turn followed by a clockwise one restores every pixel.
    ccw.Rotate90(true);
    EXPECT_EQ(ccw.Pixels(), image.Pixels());
    CIImageRGBA h = image;
    h.FlipHorizontal();
    // A horizontal flip moves (2, 1) to (0, 1).
    EXPECT_EQ(h.GetPixel(0, 1).r, 21);
    CIImageRGBA v = image;
    v.FlipVertical();
    // A vertical flip moves (2, 1) to (2, 0).
    EXPECT_EQ(v.GetPixel(2, 0).r, 21);
}

}  // namespace
