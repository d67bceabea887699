/*
 * Checks RenderGreImage and its helpers PlaceImage and ComposeColorizedImages, which draw a button
 * picture from a CCDBGREStyle. The size comes from fixed values, from the measured text plus
 * margins, or from a background picture plus padding. Onto that the renderer puts background
 * colour, gradient, background picture with its placement, recolouring, overlay, border, drop
 * shadow and text. Library pictures are found through CCDBImage::GetFilePath, which only returns
 * paths inside the project's library folder. The fixture holds a project in a temporary folder,
 * AddLibraryPicture saves pictures into it, and Render checks that the reported size matches the
 * image.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "imaging/GreRenderer.h"
#include "imaging/ImageFiles.h"
#include "imaging/LayerText.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr CIColorRGBA kWhite{255, 255, 255, 255};
constexpr CIColorRGBA kRed{255, 0, 0, 255};
constexpr CIColorRGBA kBlue{0, 0, 255, 255};
constexpr CIColorRGBA kGreen{0, 255, 0, 255};
constexpr CIColorRGBA kYellow{255, 255, 0, 255};

// Wraps a literal RGBA value as a fixed colour, in contrast to the document and site colour
// references used elsewhere.
CCDBColor Fixed(const CIColorRGBA& c) { return CCDBColor(c); }

// A fixed-size style on white with no pictures, no text drawn unless a test gives one.
CCDBGREStyle PlainStyle(int width, int height) {
    CCDBGREStyle style("test", {width, height});
    style.m_backPlacement = CCDBGREStyle::kNoImage;
    style.m_overlayPlacement = CCDBGREStyle::kNoImage;
    style.m_backColor = Fixed(kWhite);
    return style;
}

// Every pixel differs from its neighbours, so a misplaced pixel shows.
CIImageRGBA Pattern(int width, int height, int step = 20) {
    CIImageRGBA image(width, height);
    // Callers keep 10 + (size - 1) * step below 256, for example 40 pixels at step 6 reach 244, so
    // no channel wraps and every pixel in a row or column is unique.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(10 + x * step), static_cast<uint8_t>(10 + y * step), 77, 255});
    return image;
}

class GreRendererTest : public ::testing::Test {
protected:
    GreRendererTest() : m_project(CString(m_folder.Path().c_str())) {}

    // Saves a picture into the project's library folder under a stored "folder\file" name.
    void AddLibraryPicture(const char* folder, const char* file, const CIImageRGBA& picture) {
        std::filesystem::create_directories(m_folder / ("library/" + std::string(folder)));
        // The file is written with a forward slash, while styles store the name with a backslash,
        // as in "pics\\p.png".
        ASSERT_TRUE(SaveImageFile(m_project.GetLibraryFolder() + folder + "/" + file, picture));
    }

    static void UseBackground(CCDBGREStyle& style, const char* stored, int placement) {
        style.m_backImage.m_kind = CCDBImage::kLibrary;
        style.m_backImage.m_libraryFile = stored;
        style.m_backPlacement = placement;
    }

    CIImageRGBA Render(const CCDBGREStyle& style, const char* text = "") {
        CIImageRGBA image;
        CSize size;
        // The size output is optional; other calls pass nullptr.
        EXPECT_TRUE(RenderGreImage(&m_project, nullptr, &image, &style, text, &size));
        EXPECT_EQ(size, image.GetSize());
        return image;
    }

    TempFolder m_folder;
    CCDBProject m_project;
};

TEST_F(GreRendererTest, SizeLimitsAndSizeModes) {
    CIImageRGBA image(3, 3);
    image.Fill(kGreen);
    const CIImageRGBA before = image;
    struct Case { int width, height; bool renders; };
    // 2048 is the largest side that renders; 2049, zero or a negative side fails and leaves the
    // output image untouched.
    for (const Case& c : {Case{2048, 1, true}, Case{1, 2048, true}, Case{2049, 10, false}, Case{10, 2049, false},
                          Case{0, 5, false}, Case{5, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        CIImageRGBA out = before;
        const CCDBGREStyle style = PlainStyle(c.width, c.height);
        EXPECT_EQ(RenderGreImage(&m_project, nullptr, &out, &style, "", nullptr), c.renders);
        if (c.renders) EXPECT_EQ(out.GetSize(), (CSize{c.width, c.height}));
        else EXPECT_EQ(out.Pixels(), before.Pixels());
    }
    CCDBGREStyle style = PlainStyle(4, 4);
    // A null image or a null style fails.
    EXPECT_FALSE(RenderGreImage(&m_project, nullptr, nullptr, &style, "", nullptr));
    EXPECT_FALSE(RenderGreImage(&m_project, nullptr, &image, nullptr, "", nullptr));

    // Fit to the text: the measured text plus the margins.
    style.m_widthMode = style.m_heightMode = CCDBGREStyle::kFitText;
    style.m_margins = {3, 4, 5, 6};
    CILayerText layer;
    layer.m_runs.push_back(style.m_textRun);
    layer.m_runs.back().m_text = "Menu";
    CSize measured;
    layer.Measure(measured);
    // With margins {3, 4, 5, 6} the width grows by 3 + 5 = 8 and the height by 4 + 6 = 10 over the
    // text measured from the same run.
    EXPECT_EQ(Render(style, "Menu").GetSize(), (CSize{measured.cx + 8, measured.cy + 10}));
    // Margins that make the size negative never render; huge ones do not overflow.
    for (int margin : {-1000, INT_MIN, INT_MAX}) {
        // -1000 on both sides gives a negative width. INT_MIN and INT_MAX would overflow if added
        // plainly, and either way nothing renders.
        style.m_margins = {margin, 0, margin, 0};
        EXPECT_FALSE(RenderGreImage(&m_project, nullptr, &image, &style, "Menu", nullptr)) << margin;
    }
}

TEST_F(GreRendererTest, FitToPictureUsesPaddingOrFallsBackToFixedSize) {
    AddLibraryPicture("pics", "p.png", Pattern(7, 5));
    CCDBGREStyle style = PlainStyle(40, 30);
    style.m_widthMode = style.m_heightMode = CCDBGREStyle::kFitImage;
    style.m_backPadding = {1, 2, 3, 4};
    UseBackground(style, "pics\\p.png", CCDBGREStyle::kTopLeft);
    // A 7 x 5 picture with padding {1, 2, 3, 4} gives 7 + 1 + 3 = 11 by 5 + 2 + 4 = 11.
    EXPECT_EQ(Render(style).GetSize(), (CSize{11, 11}));

    // A picture that cannot be loaded (missing, or outside the library folder) is left out.
    std::filesystem::create_directories(m_folder / "library");
    ASSERT_TRUE(SaveImageFile(m_project.GetFolder() + "outside.png", Pattern(7, 5)));
    for (const char* stored : {"pics\\missing.png", "..\\outside.png", "pics\\..\\..\\outside.png"}) {
        style.m_backImage.m_libraryFile = stored;
        // Without a loadable picture the size falls back to the style's fixed 40 x 30.
        EXPECT_EQ(Render(style).GetSize(), (CSize{40, 30})) << stored;
    }
}

TEST_F(GreRendererTest, LibraryPicturesStayInsideTheLibraryFolder) {
    AddLibraryPicture("Pics", "Arrow.png", Pattern(2, 2));
    const CString library = m_project.GetLibraryFolder();
    struct Case { const char* stored; CString expected; };
    // A name matches regardless of letter case and returns the spelling on disk, and a forward
    // slash is accepted too. Parent references, rooted or drive paths, a doubled separator and the
    // empty name all return an empty path.
    for (const Case& c : {Case{"Pics\\Arrow.png", library + "Pics/Arrow.png"}, Case{"pics\\ARROW.PNG", library + "Pics/Arrow.png"},
                          Case{"Pics/Arrow.png", library + "Pics/Arrow.png"}, Case{"..\\x.png", ""},
                          Case{"Pics\\..\\..\\x.png", ""}, Case{"\\etc\\passwd", ""}, Case{"/etc/passwd", ""},
                          Case{"C:\\x.png", ""}, Case{"Pics\\\\Arrow.png", ""}, Case{"", ""}}) {
        CCDBImage image;
        image.m_kind = CCDBImage::kLibrary;
        image.m_libraryFile = c.stored;
        EXPECT_EQ(image.GetFilePath(&m_project, nullptr), c.expected) << c.stored;
    }
}

TEST_F(GreRendererTest, GradientKinds) {
    struct Probe { int x, y; CIColorRGBA color; };
    struct Case { int kind, width, height; std::vector<Probe> probes; };
    // Vertical runs from colour 1 in row 0 to colour 2 in the last row, so row 2 of 0..4 is
    // halfway: 255 / 2 gives 128 after rounding. Reflected horizontal over 6 columns goes red,
    // blue, blue, red. Four colour puts colours 1 to 4 at top left, top right, bottom left and
    // bottom right. The unknown kind 6 draws no gradient.
    const std::vector<Case> cases = {
        {CCDBGREStyle::kNoGradient, 4, 4, {{0, 0, kWhite}, {3, 3, kWhite}}},
        {CCDBGREStyle::kVertical, 4, 5, {{0, 0, kRed}, {3, 0, kRed}, {0, 4, kBlue}, {3, 4, kBlue}, {0, 2, {128, 0, 128, 255}}}},
        {CCDBGREStyle::kHorizontal, 5, 4, {{0, 0, kRed}, {0, 3, kRed}, {4, 0, kBlue}, {4, 3, kBlue}, {2, 0, {128, 0, 128, 255}}}},
        // Rows 0-1 go from colour 1 to colour 2, rows 2-4 back from 2 to 1.
        {CCDBGREStyle::kReflectedVertical, 3, 5, {{0, 0, kRed}, {0, 1, kBlue}, {0, 2, kBlue}, {2, 3, {128, 0, 128, 255}}, {1, 4, kRed}}},
        {CCDBGREStyle::kReflectedHorizontal, 6, 2, {{0, 0, kRed}, {2, 1, kBlue}, {3, 0, kBlue}, {5, 1, kRed}}},
        {CCDBGREStyle::kFourColor, 3, 3, {{0, 0, kRed}, {2, 0, kBlue}, {0, 2, kGreen}, {2, 2, kYellow}}},
        {6, 4, 4, {{0, 0, kWhite}, {3, 3, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CCDBGREStyle style = PlainStyle(c.width, c.height);
        style.m_gradientMode = c.kind;
        style.m_gradientColor1 = Fixed(kRed);
        style.m_gradientColor2 = Fixed(kBlue);
        style.m_gradientColor3 = Fixed(kGreen);
        style.m_gradientColor4 = Fixed(kYellow);
        const CIImageRGBA image = Render(style);
        for (const Probe& p : c.probes) EXPECT_EQ(image.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
    }
}

TEST_F(GreRendererTest, GradientColoursBlendOverTheBackground) {
    CCDBGREStyle style = PlainStyle(2, 2);
    style.m_gradientMode = CCDBGREStyle::kVertical;
    style.m_gradientColor1 = Fixed({0, 0, 0, 0});
    style.m_gradientColor2 = Fixed({0, 0, 0, 255});
    // The gradient is blended over the white background: fully transparent at the top leaves
    // white, and opaque black at the bottom covers it.
    const CIImageRGBA image = Render(style);
    EXPECT_EQ(image.GetPixel(0, 0), kWhite);
    EXPECT_EQ(image.GetPixel(0, 1), (CIColorRGBA{0, 0, 0, 255}));
}

TEST_F(GreRendererTest, PlacementsPutThePictureAtTheirCorner) {
    const CIImageRGBA picture = Pattern(4, 2);
    const CRect padding{1, 1, 1, 1};  // area (1, 1)-(9, 7) in a 10 x 8 target
    struct Case { int placement; CPoint at; };
    // The area is 8 x 6 and the picture 4 x 2. Placement 3 centres it on the top edge at x = 1 +
    // (8 - 4) / 2 = 3, and 5 centres it on the right edge at y = 1 + (6 - 2) / 2 = 3. Placements 1
    // to 8 go round the area from the left middle, and 9 is the centre.
    for (const Case& c : {Case{1, {1, 3}}, Case{2, {1, 1}}, Case{3, {3, 1}}, Case{4, {5, 1}}, Case{5, {5, 3}},
                          Case{6, {5, 5}}, Case{7, {3, 5}}, Case{8, {1, 5}}, Case{9, {3, 3}}}) {
        SCOPED_TRACE(c.placement);
        CIImageRGBA target(10, 8);
        target.Fill(kWhite);
        EXPECT_TRUE(PlaceImage(target, picture, padding, c.placement));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= c.at.x && x < c.at.x + 4 && y >= c.at.y && y < c.at.y + 2;
                ASSERT_EQ(target.GetPixel(x, y), inside ? picture.GetPixel(x - c.at.x, y - c.at.y) : kWhite) << x << "," << y;
            }
    }
    // Unknown placements draw nothing yet still return true.
    for (int placement : {0, 12, -1}) {
        CIImageRGBA target(10, 8);
        target.Fill(kWhite);
        EXPECT_TRUE(PlaceImage(target, picture, padding, placement));
        for (const CIColorRGBA& p : target.Pixels()) ASSERT_EQ(p, kWhite) << placement;
    }
}

TEST_F(GreRendererTest, PlacementsClipAndSurviveExtremePadding) {
    const CIImageRGBA picture = Pattern(4, 2);
    CIImageRGBA target(3, 3);
    target.Fill(kWhite);
    // Negative padding moves the top-left corner of the area to (-2, -1), so target (0, 0) shows
    // picture pixel (2, 1) and only two columns land inside.
    PlaceImage(target, picture, {-2, -1, 0, 0}, CCDBGREStyle::kTopLeft);
    EXPECT_EQ(target.GetPixel(0, 0), picture.GetPixel(2, 1));
    EXPECT_EQ(target.GetPixel(1, 0), picture.GetPixel(3, 1));
    EXPECT_EQ(target.GetPixel(2, 0), kWhite);

    // Far-away areas draw nothing (or only what lands inside) without overflowing.
    for (int placement = 1; placement <= 11; ++placement)
        for (const CRect& pad : {CRect{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, CRect{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                 CRect{INT_MIN, 0, INT_MAX, 0}, CRect{0, INT_MIN, 0, INT_MIN}}) {
            CIImageRGBA t(5, 5);
            t.Fill(kWhite);
            // Each pass only needs to return true. Extreme paddings would overflow plain int
            // arithmetic when the area or the position is computed.
            EXPECT_TRUE(PlaceImage(t, picture, pad, placement));
        }
    // Only the right edge is near: its corners still show.
    CIImageRGBA t(5, 5);
    t.Fill(kWhite);
    // The area runs from INT_MIN to the target's right edge, and top right puts the picture's last
    // column at x = 4.
    PlaceImage(t, picture, {INT_MIN, 0, 0, 0}, CCDBGREStyle::kTopRight);
    EXPECT_EQ(t.GetPixel(4, 0), picture.GetPixel(3, 0));
}

TEST_F(GreRendererTest, ResizeToFitStretchesIntoTheArea) {
    CIImageRGBA target(10, 8);
    target.Fill(kWhite);
    const CIImageRGBA picture = Pattern(2, 2, 100);
    // The 2 x 2 picture is stretched over the 8 x 6 area. Every pixel inside it is coloured, the
    // area's first pixel takes the picture's first pixel, and nothing outside changes.
    PlaceImage(target, picture, {1, 1, 1, 1}, CCDBGREStyle::kResizeToFit);
    EXPECT_EQ(target.GetPixel(1, 1), picture.GetPixel(0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inArea = x >= 1 && x < 9 && y >= 1 && y < 7;
            if (!inArea) EXPECT_EQ(target.GetPixel(x, y), kWhite) << x << "," << y;
            else EXPECT_NE(target.GetPixel(x, y), kWhite) << x << "," << y;
        }
}

TEST_F(GreRendererTest, CopySplitBridgesALargerArea) {
    const CIImageRGBA picture = Pattern(10, 10);
    AddLibraryPicture("split", "small.png", picture);
    CCDBGREStyle style = PlainStyle(30, 30);
    UseBackground(style, "split\\small.png", CCDBGREStyle::kCopySplit);
    const CIImageRGBA image = Render(style);
    // Corners 5 x 5 from the picture's corners, edges repeat the middle column or row, the
    // centre takes the middle pixel.
    auto source = [](int v) { return v < 5 ? v : v >= 25 ? v - 20 : 5; };
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(image.GetPixel(x, y), picture.GetPixel(source(x), source(y))) << x << "," << y;
}

TEST_F(GreRendererTest, CopySplitCutsTheMiddleOfALargerPicture) {
    const CIImageRGBA picture = Pattern(40, 40, 6);
    AddLibraryPicture("split", "large.png", picture);
    CCDBGREStyle style = PlainStyle(34, 32);
    style.m_backPadding = {2, 1, 2, 1};  // a 30 x 30 area
    UseBackground(style, "split\\large.png", CCDBGREStyle::kCopySplit);
    const CIImageRGBA image = Render(style);
    // Of the 40 source columns, 0 to 14 and 25 to 39 are kept and the 10 in between are dropped.
    // Area x = 15 therefore takes source column 25.
    auto source = [](int v) { return v < 15 ? v : v + 10; };
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(image.GetPixel(x + 2, y + 1), picture.GetPixel(source(x), source(y))) << x << "," << y;
    EXPECT_EQ(image.GetPixel(0, 0), kWhite);
    EXPECT_EQ(image.GetPixel(33, 31), kWhite);
}

TEST_F(GreRendererTest, PicturesAreRecolouredAndOverlaid) {
    CIImageRGBA red(2, 2);
    red.Fill(kRed);
    AddLibraryPicture("p", "red.png", red);
    CIImageRGBA dot(1, 1);
    dot.Fill(kGreen);
    AddLibraryPicture("p", "dot.png", dot);

    CCDBGREStyle style = PlainStyle(3, 3);
    UseBackground(style, "p\\red.png", CCDBGREStyle::kTopLeft);
    // Recolouring turns the red background picture blue. The green dot is placed at the bottom
    // right, pixel (2, 2), and (2, 0) lies outside the 2 x 2 background, so it stays white.
    style.m_backTransform = true;
    style.m_backSourceColor = Fixed(kRed);
    style.m_backNewColor = Fixed(kBlue);
    style.m_overlayImage.m_kind = CCDBImage::kLibrary;
    style.m_overlayImage.m_libraryFile = "p\\dot.png";
    style.m_overlayPlacement = CCDBGREStyle::kBottomRight;
    const CIImageRGBA image = Render(style);
    EXPECT_EQ(image.GetPixel(0, 0), kBlue);
    EXPECT_EQ(image.GetPixel(1, 1), kBlue);
    EXPECT_EQ(image.GetPixel(2, 2), kGreen);
    EXPECT_EQ(image.GetPixel(2, 0), kWhite);
}

TEST_F(GreRendererTest, BorderKinds) {
    const CIColorRGBA light{200, 10, 10, 255}, dark{10, 10, 200, 255};
    struct Case { int kind, width; };
    for (const Case& c : {Case{CCDBGREStyle::k3DBorder, 2}, Case{CCDBGREStyle::kNormalBorder, 2},
                          Case{CCDBGREStyle::k3DBorder, 0}, Case{CCDBGREStyle::kNoBorder, 2}, Case{3, 2}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.width);
        CCDBGREStyle style = PlainStyle(10, 10);
        style.m_borderMode = c.kind;
        style.m_borderWidth = c.width;
        style.m_borderColor = Fixed(light);
        style.m_borderDarkColor = Fixed(dark);
        const CIImageRGBA image = Render(style);
        const bool drawn = c.kind == CCDBGREStyle::kNormalBorder || c.kind == CCDBGREStyle::k3DBorder;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Nested frames: light on top and left, dark on the bottom and right sides.
                const int ring = std::min({x, y, 9 - x, 9 - y});
                CIColorRGBA expected = kWhite;
                if (drawn && ring < c.width) {
                    const bool darkSide = x == 9 - ring || y == 9 - ring;
                    expected = c.kind == CCDBGREStyle::k3DBorder && darkSide ? dark : light;
                }
                ASSERT_EQ(image.GetPixel(x, y), expected) << x << "," << y;
            }
    }
    // A border wider than the picture fills it and ends.
    CCDBGREStyle style = PlainStyle(3, 4);
    style.m_borderMode = CCDBGREStyle::kNormalBorder;
    // The width is far larger than half of either side, so every pixel falls inside the border.
    style.m_borderWidth = INT_MAX;
    style.m_borderColor = Fixed(light);
    const CIImageRGBA filled = Render(style);
    for (const CIColorRGBA& p : filled.Pixels()) EXPECT_EQ(p, light);
}

TEST_F(GreRendererTest, ShadowLiesBelowTheTextAtItsAngle) {
    CCDBGREStyle style = PlainStyle(60, 40);
    style.m_textRun.m_font.lfHeight = -28;
    style.m_textRun.m_font.SetFaceName("DejaVu Sans");
    style.m_hAlign = 1;
    style.m_textColor = Fixed({0, 0, 0, 255});
    style.m_dropShadow = true;
    style.m_shadowColor = Fixed(kRed);
    const CIImageRGBA image = Render(style, "H");

    // The text layer on its own, drawn the same way.
    CILayerText layer;
    layer.m_runs.push_back(style.m_textRun);
    layer.m_runs.back().m_text = "H";
    layer.m_horizontalAlign = 1;
    layer.m_verticalAlign = 1;
    CIImageRGBA text(60, 40);
    layer.Render(text);

    // Angle 120, distance 3: one pixel right, two down, at 5/9 of the text's coverage.
    CIImageRGBA expected(60, 40);
    expected.Fill(kWhite);
    int shadowOnly = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (x >= 1 && y >= 2) {
                // The shadow takes 5/9 of the text's coverage, so a fully covered pixel (alpha
                // 255) casts alpha 255 * 5 / 9 = 141 in integer arithmetic.
                const uint8_t a = static_cast<uint8_t>(layer.m_image.GetPixel(x - 1, y - 2).a * 5 / 9);
                if (a) expected.BlendPixel(x, y, {255, 0, 0, a});
            }
            // A pixel counts when the text has no ink there but the result is not white, which
            // shows that the shadow reaches past the text.
            if (layer.m_image.GetPixel(x, y).a == 0 && image.GetPixel(x, y) != kWhite) ++shadowOnly;
        }
    // The text is blended last, over the shadow, which is the order the rendered image has to
    // match exactly.
    expected.Blend(layer.m_image, 255);
    EXPECT_GT(shadowOnly, 10);
    EXPECT_EQ(image.Pixels(), expected.Pixels());
}

TEST_F(GreRendererTest, NoBackgroundColourLeavesOnlyTheTextVisible) {
    CCDBGREStyle style = PlainStyle(40, 30);
    // A default CCDBColor gives no background fill, so the corners keep alpha 0 and only the glyph
    // pixels have ink.
    style.m_backColor = CCDBColor();
    style.m_textRun.m_font.SetFaceName("DejaVu Sans");
    const CIImageRGBA image = Render(style, "W");
    EXPECT_EQ(image.GetPixel(0, 0).a, 0);
    EXPECT_EQ(image.GetPixel(39, 29).a, 0);
    int inked = 0;
    for (const CIColorRGBA& p : image.Pixels()) inked += p.a != 0;
    EXPECT_GT(inked, 5);
}

TEST(ComposeColorizedImages, RecoloursAndStacksLayersOfTheTargetSize) {
    CIImageRGBA target(2, 1);
    target.Fill(kWhite);
    CIImageRGBA red(2, 1);
    red.Fill({0, 0, 0, 0});
    red.SetPixel(0, 0, kRed);
    CIImageRGBA other(3, 3);
    other.Fill(kGreen);
    // Each entry is a layer, a source colour and its new colour. The 3 x 3 layer does not match
    // the 2 x 1 target and leaves no trace. The red pixel becomes blue, while the transparent
    // pixel leaves the white target showing.
    EXPECT_TRUE(ComposeColorizedImages(target, {{&red, kRed, kBlue}, {&other, kGreen, kGreen}}));
    EXPECT_EQ(target.GetPixel(0, 0), kBlue);
    EXPECT_EQ(target.GetPixel(1, 0), kWhite);
    EXPECT_EQ(red.GetPixel(0, 0), kRed);  // the layer's own picture is left alone
}

}  // namespace
