/*
 * Tests CColorPickerModel, which keeps a start colour and a current colour. It shows the current
 * colour as whole-number HSV edits, a hex edit, a position in a 256 by 256 saturation/value field
 * and a row in a 256-row hue bar, and it renders the field, the bar and a preview. The RGB, HSV
 * and hex edits clamp their input and return whether the colour changed; drags clamp to the
 * picture edges. Web-only mode snaps what the pictures show to multiples of 51, while the colour
 * and the edits stay exact.
 */
#include <gtest/gtest.h>

#include "styles/ColorPickerModel.h"

namespace {

struct CEdits {
    int h, s, v;
    const char* hex;
};

// The hex text is kept in a static so the returned pointer stays valid after the call. Each call
// overwrites it, so an earlier CEdits sees the newer text.
CEdits EditsOf(const CColorPickerModel& model) {
    static CString hex;
    hex = model.GetHexEdit();
    return {model.GetHueEdit(), model.GetSaturationEdit(), model.GetValueEdit(), hex.c_str()};
}

}  // namespace

// The hue row scales degrees to 0-255: hue 209 gives 209 * 255 / 360, about 148.04, so row 148.
// Red counts as hue 360 and so sits on row 255, while greys, black and white have hue 0.
TEST(ColorPickerModel, OpeningShowsTheColourInEveryEditAndPosition) {
    struct Case {
        CIColorRGBA color;
        int h, s, v;
        const char* hex;
        int huePosition;
    } cases[] = {
        {{0, 128, 255, 255}, 209, 100, 100, "0080FF", 148},
        {{128, 128, 128, 255}, 0, 0, 50, "808080", 0},      // a grey has no hue: marker at the top
        {{255, 0, 0, 255}, 360, 100, 100, "FF0000", 255},   // red is hue 360: the bottom row
        {{0, 0, 0, 255}, 0, 0, 0, "000000", 0},
        {{255, 255, 255, 255}, 0, 0, 100, "FFFFFF", 0},
    };
    for (const Case& c : cases) {
        CColorPickerModel model;
        model.SetColor(c.color);
        const CEdits edits = EditsOf(model);
        EXPECT_EQ(edits.h, c.h) << c.hex;
        EXPECT_EQ(edits.s, c.s) << c.hex;
        EXPECT_EQ(edits.v, c.v) << c.hex;
        EXPECT_STREQ(edits.hex, c.hex);
        EXPECT_EQ(model.GetHuePosition(), c.huePosition) << c.hex;
        // The start colour is exactly what SetColor received.
        EXPECT_EQ(model.GetStartColor(), c.color);
        // The preview's halves are equal until something changes.
        const CIImageRGBA preview = model.MakePreview();
        // The preview's top half shows the current colour and its bottom half the start colour.
        // Both are equal right after SetColor.
        EXPECT_EQ(preview.GetPixel(10, 5), preview.GetPixel(10, 30)) << c.hex;
    }
}

// The text is padded with zeros in front to six digits and read as red, green and blue pairs, case
// ignored: "ff8" becomes 000ff8, giving 0, 15, 248. With more than six digits only the last six
// count, so "1234567" reads 234567, giving 35, 69, 103. Alpha is always 255.
TEST(ColorPickerModel, HexTextIsPaddedInFrontAndReadInPairs) {
    struct Case {
        const char* text;
        CIColorRGBA color;
    } cases[] = {
        {"F", {0, 0, 15, 255}},           {"ff8", {0, 15, 248, 255}},      {"", {0, 0, 0, 255}},
        {"0", {0, 0, 0, 255}},            {"0080FF", {0, 128, 255, 255}},  {"aBcDeF", {171, 205, 239, 255}},
        {"1234567", {35, 69, 103, 255}},  // only the last six digits count
    };
    for (const Case& c : cases) EXPECT_EQ(ParseColorHexEdit(c.text), c.color) << c.text;

    CColorPickerModel model;
    model.SetColor({0, 0, 0, 0});
    // This counts as a change even from alpha 0. The second call gives the same colour in six
    // digits, so it reports no change.
    EXPECT_TRUE(model.SetFromHexEdit("ff8"));
    EXPECT_EQ(model.GetColor(), (CIColorRGBA{0, 15, 248, 255}));
    EXPECT_FALSE(model.SetFromHexEdit("000ff8"));  // no change
}

// The conversions round-trip exactly for these colours. The HSV edits are only checked when
// saturation and value are each 0 or 1, because other values need not map back to the same byte
// through whole percentages.
TEST(ColorPickerModel, EditsRoundTripTheEdgeColours) {
    const CIColorRGBA edges[] = {{0, 0, 0, 255},     {255, 255, 255, 255}, {255, 0, 0, 255},   {0, 255, 0, 255},
                                 {0, 0, 255, 255},   {255, 255, 0, 255},   {0, 255, 255, 255}, {255, 0, 255, 255},
                                 {128, 128, 128, 255}, {51, 51, 51, 255}};
    for (const CIColorRGBA& edge : edges) {
        const CIColorHSV hsv = RgbToHsv(edge);
        EXPECT_EQ(HsvToRgb(hsv), edge);
        CColorPickerModel model;
        model.SetColor(edge);
        // From the HSV edits and from the RGB edits back to the same colour: nothing changes.
        EXPECT_FALSE(model.SetFromRgbEdits(edge.r, edge.g, edge.b));
        // Whole percentages hold the pure colours, black and white exactly.
        const bool whole = (hsv.m_saturation == 0 || hsv.m_saturation == 1) && (hsv.m_value == 0 || hsv.m_value == 1);
        if (whole) {
            EXPECT_FALSE(model.SetFromHsvEdits(model.GetHueEdit(), model.GetSaturationEdit(), model.GetValueEdit()));
        }
        EXPECT_EQ(model.GetColor(), edge);
    }
}

// RGB edits clamp to 0-255: 300 gives 255 and -5 gives 0. HSV edits clamp too: hue 500 to 360 and
// saturation 200 to 100, so the result is pure red.
TEST(ColorPickerModel, EditValuesOutsideTheirRangesAreClamped) {
    CColorPickerModel model;
    EXPECT_TRUE(model.SetFromRgbEdits(300, -5, 128));
    EXPECT_EQ(model.GetColor(), (CIColorRGBA{255, 0, 128, 255}));
    EXPECT_TRUE(model.SetFromHsvEdits(500, 200, 100));
    EXPECT_EQ(model.GetColor(), (CIColorRGBA{255, 0, 0, 255}));
}

// x sets the saturation position and y sets the value position upside down, so (255, 0) gives full
// saturation and value. The colour then uses the hue row converted back to degrees.
TEST(ColorPickerModel, DraggingSetsPositionsClampedToThePictures) {
    CColorPickerModel model;
    model.SetColor({0, 128, 255, 255});
    const int hue = model.GetHuePosition();
    model.DragField(255, 0);  // top-right: the pure hue
    EXPECT_EQ(model.GetSaturationPosition(), 255);
    EXPECT_EQ(model.GetValuePosition(), 255);
    EXPECT_EQ(model.GetColor(), HsvToRgb(CIColorHSV(hue * 360.0 / 255, 1, 1, 255)));
    model.DragField(400, -30);  // outside: still the edges
    EXPECT_EQ(model.GetSaturationPosition(), 255);
    EXPECT_EQ(model.GetValuePosition(), 255);
    // Below and left of the field clamps to zero saturation and value, which is black.
    model.DragField(-10, 300);
    EXPECT_EQ(model.GetSaturationPosition(), 0);
    EXPECT_EQ(model.GetValuePosition(), 0);
    EXPECT_EQ(model.GetColor(), (CIColorRGBA{0, 0, 0, 255}));
    // With zero saturation and full value the colour is white whatever the hue, so the clamped hue
    // drag to row 255 leaves it white.
    model.DragField(0, 0);
    model.DragHueBar(999);
    EXPECT_EQ(model.GetHuePosition(), 255);
    EXPECT_EQ(model.GetColor(), (CIColorRGBA{255, 255, 255, 255}));
}

// SetColor keeps the given alpha, but an edit that changes the colour resets alpha to 255.
TEST(ColorPickerModel, AlphaSurvivesOnlyWhileNothingChanges) {
    CColorPickerModel model;
    model.SetColor({10, 20, 30, 0});
    EXPECT_EQ(model.GetColor().a, 0);
    EXPECT_TRUE(model.SetFromRgbEdits(10, 20, 31));
    EXPECT_EQ(model.GetColor().a, 255);
}

// The field runs from white at the top left toward the pure hue at the right and down to black at
// the bottom, and its top-right pixel comes close to blue without exactly reaching it. The hue bar
// is 30 pixels wide, with red on row 0 and cyan at row 128. The crosshair is black over white and
// not over pure blue.
TEST(ColorPickerModel, PicturesShowFieldHueBarAndPreview) {
    CColorPickerModel model;
    model.SetColor({0, 0, 255, 255});
    const CIImageRGBA field = model.MakeField();
    ASSERT_EQ(field.GetSize(), (CSize{256, 256}));
    EXPECT_EQ(field.GetPixel(0, 0), (CIColorRGBA{255, 255, 255, 255}));
    const CIColorRGBA topRight = field.GetPixel(255, 0);
    EXPECT_LE(topRight.r, 1);  // white to the pure hue, not quite reaching it
    EXPECT_GE(topRight.b, 254);
    EXPECT_EQ(field.GetPixel(0, 255), (CIColorRGBA{0, 0, 0, 255}));
    const CIImageRGBA bar = model.MakeHueBar();
    ASSERT_EQ(bar.GetSize(), (CSize{30, 256}));
    EXPECT_EQ(bar.GetPixel(0, 0), (CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(bar.GetPixel(29, 128), (CIColorRGBA{0, 255, 255, 255}));
    EXPECT_TRUE(CColorPickerModel::IsCrosshairBlack({255, 255, 255, 255}));
    EXPECT_FALSE(CColorPickerModel::IsCrosshairBlack({0, 0, 255, 255}));
}

// Snapping starts each step at the values in the table: up to 26 gives 0, 27 starts 51, 78 starts
// 102, and 231 starts 255. So 30, 100, 240 shows as 51, 102, 255 in the preview's top half. The
// start colour half, the stored colour and the hex edit stay exact.
TEST(ColorPickerModel, WebSnappingChangesThePicturesOnly) {
    struct Case {
        int in, out;
    } cases[] = {{0, 0}, {26, 0}, {27, 51}, {77, 51}, {78, 102}, {230, 204}, {231, 255}, {255, 255}};
    for (const Case& c : cases) EXPECT_EQ(SnapToWebColor(static_cast<uint8_t>(c.in)), c.out) << c.in;

    CColorPickerModel model;
    model.SetColor({30, 100, 240, 255});
    model.SetWebOnly(true);
    const CIImageRGBA preview = model.MakePreview();
    EXPECT_EQ(preview.GetPixel(0, 0), (CIColorRGBA{51, 102, 255, 255}));  // snapped
    EXPECT_EQ(preview.GetPixel(0, 39), (CIColorRGBA{30, 100, 240, 255}));  // the start never is
    EXPECT_EQ(model.GetColor(), (CIColorRGBA{30, 100, 240, 255}));
    EXPECT_EQ(model.GetHexEdit(), "1E64F0");
    const CIImageRGBA field = model.MakeField();
    for (const CIColorRGBA& pixel : field.Pixels()) EXPECT_EQ(pixel.r % 51, 0);
}
