/*
 * Tests CILayerText, which measures its text runs and renders them into its own RGBA layer
 * m_image, and CIEffectDropShadow, which builds a shadow layer from another layer's image. The
 * helpers make runs and layers, measure a copy, and render into a target of a chosen size,
 * returning the layer image rather than the target. Results are compared by ink bounds and total
 * alpha. The final test fixes the order of calls: render the text, render the shadow from the
 * text's layer, then composite the shadow and the text onto the picture in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "imaging/LayerText.h"

namespace {

// Following the tests below, a negative height sets the em size and a positive one the cell
// height; the default is an em of 16.
CITextRun TextRun(const char* text, int height = -16, const char* face = "DejaVu Sans") {
    CITextRun run{CString(text)};
    run.m_font.lfHeight = height;
    run.m_font.SetFaceName(face);
    return run;
}

CILayerText Layer(std::initializer_list<CITextRun> runs, bool smooth = true) {
    CILayerText layer;
    layer.m_runs = runs;
    layer.m_smooth = smooth;
    return layer;
}

// The layer is taken by value, so whatever Measure changes stays in the copy.
CSize MeasureOf(CILayerText layer) {
    CSize size;
    layer.Measure(size);
    return size;
}

// The layer of `layer` rendered into a picture of `size`.
CIImageRGBA Draw(CILayerText layer, CSize size) {
    // The target stays blank; Render fills the layer's own image, which the tests treat as having
    // the target's size.
    CIImageRGBA target(size);
    layer.Render(target);
    return layer.m_image;
}

CRect InkBounds(const CIImageRGBA& image) {
    // The rectangle starts inverted, so the first inked pixel sets all four edges; with no ink,
    // right stays −1 and an empty CRect is returned.
    CRect r{image.GetWidth(), image.GetHeight(), -1, -1};
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetPixel(x, y).a) {
                r.left = std::min(r.left, x), r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
            }
    return r.right < 0 ? CRect{} : r;
}

long long AlphaSum(const CIImageRGBA& image) {
    long long sum = 0;
    // The sum of alpha measures how much ink a rendering holds, for comparing two renderings.
    for (const CIColorRGBA& p : image.Pixels()) sum += p.a;
    return sum;
}

TEST(LayerText, MeasuredSizeHoldsTheDrawnText) {
    for (bool smooth : {true, false}) {
        for (const char* face : {"DejaVu Sans", "Liberation Serif"}) {
            CILayerText layer = Layer({TextRun("Hg", -16, face)}, smooth);
            const CSize size = MeasureOf(layer);
            EXPECT_GT(size.cx, 16);
            EXPECT_GT(size.cy, 16);
            // An em of 16 gives a line height above 16 and below 26.
            EXPECT_LT(size.cy, 26);
            const CIImageRGBA fitted = Draw(layer, size);
            // Drawn into a larger picture nothing more appears: the measured size clipped nothing.
            const CIImageRGBA roomy = Draw(layer, {size.cx + 20, size.cy + 20});
            const CRect ink = InkBounds(fitted);
            EXPECT_EQ(InkBounds(roomy), ink) << face << smooth;
            EXPECT_EQ(AlphaSum(roomy), AlphaSum(fitted)) << face << smooth;
            // The ink must span more than half the measured width.
            EXPECT_GT(ink.Width(), size.cx / 2);
            EXPECT_GT(ink.bottom, size.cy * 2 / 3);  // the descender of g
        }
    }
}

TEST(LayerText, FontHeightsArePixels) {
    auto height = [](int lfHeight) { return MeasureOf(Layer({TextRun("Hg", lfHeight)}, false)).cy; };
    EXPECT_NEAR(height(30), 31, 1);           // cell height, plus the extra pixel
    EXPECT_GT(height(-30), height(30));       // an em of 30 has a taller cell
    // A height of 0 measures the same as −12, the default em.
    EXPECT_EQ(height(0), height(-12));        // the default
    EXPECT_LT(height(-12), height(-13));
    // The run as created measures wider than one set to FW_NORMAL, so its default weight is
    // heavier than normal.
    const CSize bold = MeasureOf(Layer({TextRun("Wide text")}));
    CITextRun normal = TextRun("Wide text");
    normal.m_font.lfWeight = FW_NORMAL;
    EXPECT_GT(bold.cx, MeasureOf(Layer({normal})).cx);
    // Smooth and plain measurements round differently but stay within a pixel.
    const CSize smoothSize = MeasureOf(Layer({TextRun("Hg")}, true));
    const CSize plainSize = MeasureOf(Layer({TextRun("Hg")}, false));
    EXPECT_NEAR(smoothSize.cx, plainSize.cx, 1);
    EXPECT_NEAR(smoothSize.cy, plainSize.cy, 1);
}

TEST(LayerText, UnknownFacesFallBackWithoutChangingTheRecord) {
    // An unknown face still measures and draws, and the run keeps the face name it was given.
    CILayerText layer = Layer({TextRun("Hg", -16, "No Such Face 123")});
    const CSize size = MeasureOf(layer);
    EXPECT_GT(size.cx, 10);
    EXPECT_GT(AlphaSum(Draw(layer, size)), 0);
    EXPECT_EQ(layer.m_runs[0].m_font.GetFaceName(), "No Such Face 123");
}

TEST(LayerText, OnlyTheFirstRunIsDrawnButAllAreMeasured) {
    const CILayerText one = Layer({TextRun("A")});
    const CILayerText two = Layer({TextRun("A"), TextRun("WWWW")});
    // "WWWW" adds more than 20 pixels, so Measure spans every run, while the drawn pixels match
    // the one-run layer.
    EXPECT_GT(MeasureOf(two).cx, MeasureOf(one).cx + 20);
    EXPECT_EQ(Draw(two, {80, 30}).Pixels(), Draw(one, {80, 30}).Pixels());
    // With no runs nothing is drawn, and the measured size is 1 × 1.
    EXPECT_EQ(AlphaSum(Draw(Layer({}), {10, 10})), 0);
    EXPECT_EQ(MeasureOf(Layer({})), (CSize{1, 1}));
}

TEST(LayerText, LayerTakesTheRunColourWithoutItsAlpha) {
    CITextRun run = TextRun("X");
    // The colour's alpha of 0 does not hide the text; alpha comes from the glyph coverage and only
    // the RGB is taken.
    run.SetColor({200, 10, 20, 0});
    const CIImageRGBA image = Draw(Layer({run}), {30, 30});
    for (const CIColorRGBA& p : image.Pixels()) {
        if (p.a) {
            EXPECT_EQ((CIColorRGBA{p.r, p.g, p.b, 0}), (CIColorRGBA{200, 10, 20, 0}));
        }
    }
    EXPECT_GT(AlphaSum(image), 0);
}

TEST(LayerText, SmoothTextIsGreyAntialiasedPlainTextIsNot) {
    auto levels = [](const CIImageRGBA& image) {
        std::set<int> seen;
        for (const CIColorRGBA& p : image.Pixels()) seen.insert(p.a);
        return seen;
    };
    // Smooth text shows more than ten alpha levels, while plain text uses only 0 and 255.
    EXPECT_GT(levels(Draw(Layer({TextRun("Smooth")}, true), {80, 30})).size(), 10u);
    EXPECT_EQ(levels(Draw(Layer({TextRun("Plain")}, false), {80, 30})), (std::set<int>{0, 255}));
}

TEST(LayerText, AlignmentAndMargins) {
    CILayerText layer = Layer({TextRun("I", -20)}, false);
    layer.m_horizontalAlign = CILayerText::ALIGN_CENTER;
    layer.m_verticalAlign = CILayerText::ALIGN_MIDDLE;
    // The picture is 101 × 61, so its centre is (50.5, 30.5); the tolerances are 2 pixels across
    // and 4 down.
    const CRect centred = InkBounds(Draw(layer, {101, 61}));
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 50.5, 2);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 30.5, 4);
    layer.m_horizontalAlign = CILayerText::ALIGN_RIGHT;
    layer.m_verticalAlign = CILayerText::ALIGN_BOTTOM;
    // The right edge stays at or before 101 − 10 = 91 and the bottom at or before 61 − 5 = 56.
    layer.m_margins = {0, 0, 10, 5};
    const CRect corner = InkBounds(Draw(layer, {101, 61}));
    EXPECT_GT(corner.right, 80);
    EXPECT_LE(corner.right, 91);
    EXPECT_GT(corner.bottom, 40);
    EXPECT_LE(corner.bottom, 56);
    // Margins wider than the picture leave nothing to draw into.
    layer.m_margins = {60, 0, 60, 0};
    EXPECT_EQ(AlphaSum(Draw(layer, {101, 61})), 0);
    // Smooth rendering draws nothing in this case either.
    layer.m_smooth = true;
    EXPECT_EQ(AlphaSum(Draw(layer, {101, 61})), 0);
}

TEST(LayerText, CaseUsesTheCodePageTable) {
    auto drawn = [](const char* text, bool upper, bool lower) {
        CILayerText layer = Layer({TextRun(text)}, false);
        layer.m_upperCase = upper;
        layer.m_lowerCase = lower;
        return Draw(layer, {120, 30}).Pixels();
    };
    // With both flags set the text comes out lower case.
    EXPECT_EQ(drawn("ABc", true, true), drawn("abc", false, false));
    // Upper-casing maps bytes through the code-page table: 0xDF stays as it is and 0xFF becomes
    // 0x9F.
    EXPECT_EQ(drawn("stra\xdf" "e \xff", true, false), drawn("STRA\xdf" "E \x9f", false, false));
    // Upper-casing leaves 0xDF in place, so the drawing differs from plain STRASSE.
    EXPECT_NE(drawn("stra\xdf" "e", true, false), drawn("STRASSE", false, false));
}

TEST(LayerText, UnderlineAndStrikeOutAreDrawn) {
    const auto plain = Draw(Layer({TextRun("ooo")}, false), {60, 30});
    CITextRun underlined = TextRun("ooo");
    underlined.m_font.lfUnderline = 1;
    CITextRun struck = TextRun("ooo");
    struck.m_font.lfStrikeOut = 1;
    // Each decoration adds ink over the plain drawing.
    EXPECT_GT(AlphaSum(Draw(Layer({underlined}, false), {60, 30})), AlphaSum(plain));
    EXPECT_GT(AlphaSum(Draw(Layer({struck}, false), {60, 30})), AlphaSum(plain));
}

TEST(DropShadow, OffsetByAngleAndWeakenedCoverage) {
    CIImageRGBA source(9, 9);
    source.Fill({0, 0, 0, 0});
    source.SetPixel(4, 4, {1, 2, 3, 255});
    source.SetPixel(5, 4, {1, 2, 3, 9});
    struct Case {
        int angle, distance;
        CPoint at;
    };
    // The offsets match (−d·cos θ, d·sin θ) truncated: 120° at distance 3 gives (1.5, 2.6) → (1,
    // 2), and 0° moves 3 to the left.
    const Case cases[] = {{120, 3, {5, 6}}, {0, 3, {1, 4}}, {90, 3, {4, 7}}, {180, 3, {7, 4}}, {270, 3, {4, 1}}};
    for (const Case& c : cases) {
        CIEffectDropShadow shadow({10, 20, 30, 0}, c.angle, c.distance, 50, 7);
        ASSERT_TRUE(shadow.Render(source));
        // The shadow takes the given RGB; alpha 255 becomes 141 and alpha 9 becomes 5, which
        // matches 255 × 5 / 9 and 9 × 5 / 9 truncated. The sum of 146 shows that no other pixel
        // gets coverage.
        EXPECT_EQ(shadow.m_image.GetPixel(c.at), (CIColorRGBA{10, 20, 30, 141})) << c.angle;
        EXPECT_EQ(shadow.m_image.GetPixel(c.at.x + 1, c.at.y).a, 5) << c.angle;
        EXPECT_EQ(AlphaSum(shadow.m_image), 146) << c.angle;
    }
    // Moved outside the picture, the coverage is dropped.
    CIEffectDropShadow far({0, 0, 0, 255}, 0, 20, 0, 0);
    far.Render(source);
    EXPECT_EQ(AlphaSum(far.m_image), 0);
}

TEST(DropShadow, RendererOrderOnAPicture) {
    // The picture is sized to the measured text, so the layer's image has the same size.
    CIImageRGBA picture(MeasureOf(Layer({TextRun("Hg")})));
    picture.Fill({255, 255, 255, 255});
    CILayerText text = Layer({TextRun("Hg")});
    text.m_runs[0].SetColor({0, 0, 255, 255});
    ASSERT_TRUE(text.Render(picture));
    CIEffectDropShadow shadow({0, 0, 0, 255}, 120, 3, 50, 3);
    ASSERT_TRUE(shadow.Render(text.m_image));
    for (int y = 0; y + 2 < picture.GetHeight(); ++y)
        for (int x = 0; x + 1 < picture.GetWidth(); ++x)
            EXPECT_EQ(shadow.m_image.GetPixel(x + 1, y + 2).a, text.m_image.GetPixel(x, y).a * 5 / 9);
    // The shadow goes on first, so the text is composited above it.
    ASSERT_TRUE(shadow.Composite(picture));
    ASSERT_TRUE(text.Composite(picture, 255));
    // The picture started opaque and stays so after both composites.
    EXPECT_FALSE(picture.HasTransparency());
    bool blue = false, grey = false;
    for (const CIColorRGBA& p : picture.Pixels()) {
        blue |= p.b == 255 && p.r == 0;
        grey |= p.r == p.g && p.g == p.b && p.r < 200;
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(grey);
    CIImageRGBA other(3, 3);
    // A 3 × 3 picture does not match the layer's size, so compositing is refused.
    EXPECT_FALSE(text.Composite(other, 255));
}

}  // namespace
