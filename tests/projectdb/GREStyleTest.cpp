/*
 * Checks how CCDBGREStyle is built, read, written, copied and compared, using records spelled out
 * as hex text with the RecordBytes helpers and turned into bytes by FromHex. The read test loads
 * an older record, then compares the style's written bytes in hex form with a hand-built record of
 * the current layout. So the order of the helper calls must match the order the reader and writer
 * use, field by field. The equality table starts each case from two equal styles and changes only
 * one side.
 */
#include <gtest/gtest.h>

#include <functional>

#include "projectdb/CCDBGREStyle.h"
#include "tests/projectdb/RecordBytes.h"

namespace {

// Writes the four sides as 32-bit ints in left, top, right, bottom order, the order the CRect
// expectations below list them in.
std::string Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return I32(l) + I32(t) + I32(r) + I32(b); }

// The text run: text, four colour bytes, the 60 font bytes without a count.
std::string TextRun() {
    // The face field is 32 bytes: five letters, then 27 zero bytes written as 54 hex zeros.
    // Together with five ints (20 bytes) and eight single bytes, that makes the 60 font bytes.
    std::string face = ToHex(Bytes{'A', 'r', 'i', 'a', 'l'}) + std::string(27 * 2, '0');
    // The colour bytes read back as red 0x10, green 0x20, blue 0x30, alpha 0x40. Of the eight
    // single bytes, the first is the italic flag. The checks below expect lfHeight -14, lfWeight
    // 400 and lfItalic 1 from these values.
    return Str("Home") + "10203040 " + I32(-14) + I32(0) + I32(0) + I32(0) + I32(400) + "01 00 00 00 00 00 00 00 " + face + " ";
}

std::string Colors() {
    // The nine colours in the order the reader assigns them. The first comes back as the text
    // colour, the second as the back colour by its ref, and the sixth as gradient colour 4. The
    // seventh, of kind 3, comes back as a kDocPrimary border colour, and the last as the shadow
    // colour. Each colour has a distinct value so a shifted slot shows up in the checks.
    return Color(2, "", 1, 1, 1, 255) + Color(1, "{BACK}", 0, 0, 0, 255) + Color(2, "", 2, 2, 2, 255) + Color(2, "", 3, 3, 3, 255) +
           Color(2, "", 4, 4, 4, 255) + Color(2, "", 5, 5, 5, 255) + Color(3, "", 0, 0, 0, 255) + Color(2, "", 6, 6, 6, 255) +
           Color(2, "", 7, 7, 7, 255);
}

// A graphic style as a 1.1 file holds it: images named by resource id, each followed by an HSV
// colour (240.0, 1.0, 0.5 as float bits, alpha byte).
std::string Version257Record() {
    const std::string hsv = I32(0x43700000) + I32(0x3F800000) + I32(0x3F000000) + "FF ";
    // After id and name come width 120, height 24 and width mode 0. Of the next five ints, the
    // checks read gradient mode 1, border width 3 and background placement 9. Each image is
    // followed by its colour. Overlay placement 5 follows the back image. After the text run come
    // hAlign 1, vAlign 2, the margins, and flags read as smoothText false, makeUppercase true and
    // dropShadow true. The ints after them include shadow angle 45 and shadow strength 50.
    return Str("{GRE-1}") + Str("Button") + I32(120) + I32(24) + I32(0) + I32(2) + I32(1) + I32(2) + I32(3) + I32(9) +
           Rect(1, 2, 3, 4) + Str("{RES-7}") + hsv + I32(5) + Rect(0, 1, 0, 1) + Str("{RES-8}") + hsv + TextRun() + I32(1) +
           I32(2) + Rect(5, 6, 7, 8) + B(false) + B(true) + B(false) + B(true) + I32(45) + I32(4) + I32(2) + I32(50) + Colors();
}

TEST(CCDBGREStyle, Defaults) {
    // The name-and-size constructor generates a non-empty id and fills in the preset palette and
    // text settings checked below.
    const CCDBGREStyle style("Buttons", CSize{150, 30});
    EXPECT_FALSE(style.m_id.IsEmpty());
    EXPECT_EQ(style.m_name, "Buttons");
    EXPECT_EQ(style.m_width, 150);
    EXPECT_EQ(style.m_height, 30);
    EXPECT_EQ(style.m_widthMode, CCDBGREStyle::kFixedSize);
    EXPECT_EQ(style.GetBackColor().GetRGBA(), (CIColorRGBA{255, 255, 255, 255}));
    EXPECT_EQ(style.GetGradientColor1().GetRGBA(), (CIColorRGBA{0, 0, 255, 255}));
    EXPECT_EQ(style.GetGradientColor2().GetRGBA(), (CIColorRGBA{255, 255, 255, 255}));
    EXPECT_EQ(style.GetGradientColor3().GetRGBA(), (CIColorRGBA{63, 127, 127, 255}));
    EXPECT_EQ(style.GetGradientColor4().GetRGBA(), (CIColorRGBA{95, 63, 127, 255}));
    EXPECT_EQ(style.GetGradientColor4().m_kind, CCDBColor::kFixed);
    EXPECT_EQ(style.GetBorderDarkColor().GetRGBA(), (CIColorRGBA{64, 64, 64, 255}));
    EXPECT_EQ(style.GetOverlayNewColor().GetRGBA(), (CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(style.m_backPlacement, CCDBGREStyle::kCopySplit);
    EXPECT_EQ(style.m_overlayPlacement, CCDBGREStyle::kLeft);
    EXPECT_EQ(style.m_vAlign, 1);
    EXPECT_TRUE(style.m_smoothText);
    EXPECT_EQ(style.m_shadowAngle, 120);
    EXPECT_EQ(style.m_shadowDistance, 3);
    EXPECT_TRUE(style.m_textRun == CITextRun(""));
}

TEST(CCDBGREStyle, ReadsAVersion257Record) {
    // Read over a style whose colour replacement was on: the old record has none.
    CCDBGREStyle style;
    // These values are set before reading, so the checks after the read can only pass if reading
    // the old record overwrites them rather than leaving them in place.
    style.m_backTransform = style.m_overlayTransform = true;
    style.m_backNewColor = CCDBColor(CIColorRGBA{1, 2, 3, 255});
    // kFileVersion1_1 selects the old layout, in which each image is a resource id followed by its
    // colour.
    ASSERT_TRUE(ReadRecord(style, FromHex(Version257Record()), kFileVersion1_1));

    EXPECT_EQ(style.m_id, "{GRE-1}");
    EXPECT_EQ(style.m_name, "Button");
    EXPECT_EQ(style.m_width, 120);
    EXPECT_EQ(style.m_height, 24);
    EXPECT_EQ(style.m_widthMode, 0);
    EXPECT_EQ(style.m_gradientMode, 1);
    EXPECT_EQ(style.m_borderWidth, 3);
    EXPECT_EQ(style.m_backPlacement, 9);
    EXPECT_EQ(style.m_backPadding, (CRect{1, 2, 3, 4}));
    EXPECT_EQ(style.m_backImage.m_kind, CCDBImage::kResource);
    EXPECT_EQ(style.m_backImage.m_resourceId, "{RES-7}");
    EXPECT_EQ(style.m_overlayPlacement, 5);
    EXPECT_EQ(style.m_overlayImage.m_resourceId, "{RES-8}");
    EXPECT_FALSE(style.m_backTransform);
    EXPECT_FALSE(style.m_overlayTransform);
    // Comes out as red even though the style held {1, 2, 3} before the read. The rewritten record
    // below carries the same red for each image colour.
    EXPECT_EQ(style.GetBackImageNewColor().GetRGBA(), (CIColorRGBA{255, 0, 0, 255}));

    EXPECT_EQ(style.m_textRun.m_text, "Home");
    EXPECT_EQ(style.m_textRun.m_color, (CIColorRGBA{0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(style.m_textRun.m_font.lfHeight, -14);
    EXPECT_EQ(style.m_textRun.m_font.lfWeight, 400);
    EXPECT_EQ(style.m_textRun.m_font.lfItalic, 1);
    EXPECT_EQ(style.m_textRun.m_font.GetFaceName(), "Arial");
    EXPECT_EQ(style.m_hAlign, 1);
    EXPECT_EQ(style.m_vAlign, 2);
    EXPECT_EQ(style.GetMargins(), (CRect{5, 6, 7, 8}));
    EXPECT_FALSE(style.m_smoothText);
    EXPECT_TRUE(style.m_makeUppercase);
    EXPECT_TRUE(style.m_dropShadow);
    EXPECT_EQ(style.m_shadowAngle, 45);
    EXPECT_EQ(style.m_shadowStrength, 50);
    EXPECT_EQ(style.GetTextColor().GetRGBA(), (CIColorRGBA{1, 1, 1, 255}));
    EXPECT_EQ(style.GetBackColor().m_ref, "{BACK}");
    EXPECT_EQ(style.GetGradientColor4().GetRGBA(), (CIColorRGBA{5, 5, 5, 255}));
    EXPECT_EQ(style.GetBorderColor().m_kind, CCDBColor::kDocPrimary);
    EXPECT_EQ(style.GetShadowColor().GetRGBA(), (CIColorRGBA{7, 7, 7, 255}));

    // The current record: the same up to the text run with a flag in place of each old image,
    // then the images and their colours at the end.
    const std::string current = Str("{GRE-1}") + Str("Button") + I32(120) + I32(24) + I32(0) + I32(2) + I32(1) + I32(2) + I32(3) +
                                I32(9) + Rect(1, 2, 3, 4) + B(false) + I32(5) + Rect(0, 1, 0, 1) + B(false) + TextRun() + I32(1) +
                                I32(2) + Rect(5, 6, 7, 8) + B(false) + B(true) + B(false) + B(true) + I32(45) + I32(4) + I32(2) +
                                I32(50) + Colors() + I32(1) + Str("{RES-7}") + Str("") + Str("") + Str("") +
                                Color(2, "", 255, 0, 0, 255) + Color(2, "", 255, 0, 0, 255) + Color(2, "", 255, 0, 0, 255) +
                                I32(1) + Str("{RES-8}") + Str("") + Str("") + Str("") + Color(2, "", 255, 0, 0, 255) +
                                Color(2, "", 255, 0, 0, 255) + Color(2, "", 255, 0, 0, 255);
    // Comparing in hex form makes the failure output show where the written bytes part from the
    // expected record.
    EXPECT_EQ(ToHex(WriteRecord(style)), ToHex(current));
    ExpectStableRoundTrip(style);
}

// The resolved text, the primary icon id and the file size are set but not written. Every other
// field set here survives writing and reading.
TEST(CCDBGREStyle, CurrentRecordKeepsEverythingButTheResolvedFields) {
    CCDBGREStyle style("User", CSize{150, 30});
    style.m_backTransform = true;
    style.m_overlayImage.m_kind = CCDBImage::kDocSecondaryIcon;
    style.m_overlaySourceColor = CCDBColor(CCDBColor::kSiteColor, "{S}", {1, 2, 3, 255});
    style.m_textRun = CITextRun("Go");
    style.m_resolvedText = "Go";
    style.m_primaryIconId = "{ICON}";
    style.m_fileSize = 999;
    ExpectStableRoundTrip(style);

    CCDBGREStyle read;
    // No version is passed, so this reads the record in the layout WriteRecord produced.
    ASSERT_TRUE(ReadRecord(read, WriteRecord(style)));
    EXPECT_EQ(read.m_id, style.m_id);
    EXPECT_TRUE(read.m_backTransform);
    EXPECT_EQ(read.m_overlayImage.m_kind, CCDBImage::kDocSecondaryIcon);
    EXPECT_EQ(read.GetOverlaySourceColor(), style.m_overlaySourceColor);
    EXPECT_TRUE(read.m_textRun == style.m_textRun);
    // These come back empty or zero although the written style held values, which shows the writer
    // leaves them out.
    EXPECT_TRUE(read.m_resolvedText.IsEmpty());
    EXPECT_TRUE(read.GetPrimaryIconId().IsEmpty());
    EXPECT_EQ(read.m_fileSize, 0);
}

// Unlike a write and read, copy assignment carries the id, the name and the resolved fields.
TEST(CCDBGREStyle, CopiesKeepIdNameAndResolvedFields) {
    CCDBGREStyle style("Name", CSize{1, 2});
    style.m_resolvedText = "t";
    style.m_secondaryIconId = "{I}";
    style.m_fileSize = 5;
    CCDBGREStyle copy;
    copy = style;
    EXPECT_EQ(copy.m_id, style.m_id);
    EXPECT_EQ(copy.m_name, "Name");
    EXPECT_EQ(copy.m_resolvedText, "t");
    EXPECT_EQ(copy.GetSecondaryIconId(), "{I}");
    EXPECT_EQ(copy.m_fileSize, 5);
}

TEST(CCDBGREStyle, EqualityOfResolvedStyles) {
    struct Case {
        const char* what;
        std::function<void(CCDBGREStyle&, CCDBGREStyle&)> change;
        bool equal;
    };
    using S = CCDBGREStyle;
    // From the expected results: == ignores id, name and file size. It ignores width or height
    // when that dimension's mode fits the text or image. It compares an icon id only when an image
    // of that icon kind is in use, and it ignores the alpha of a fixed colour. It does compare the
    // resolved text, the text run and every colour, image and layout field listed.
    const Case cases[] = {
        {"identical", [](S&, S&) {}, true},
        {"id, name and file size", [](S&, S& b) { b.m_id = "{other}", b.m_name = "7", b.m_fileSize = 10; }, true},
        {"resolved text", [](S&, S& b) { b.m_resolvedText = "home"; }, false},
        {"fixed width", [](S&, S& b) { b.m_width = 151; }, false},
        {"fixed height", [](S&, S& b) { b.m_height = 31; }, false},
        {"width fitted to the text", [](S& a, S& b) { a.m_widthMode = b.m_widthMode = S::kFitText, b.m_width = 1; }, true},
        {"height fitted to the image", [](S& a, S& b) { a.m_heightMode = b.m_heightMode = S::kFitImage, b.m_height = 1; }, true},
        {"width mode", [](S&, S& b) { b.m_widthMode = S::kFitText; }, false},
        {"primary icon without an icon image", [](S&, S& b) { b.m_primaryIconId = "{I2}"; }, true},
        {"primary icon as background",
         [](S& a, S& b) { a.m_backImage.m_kind = b.m_backImage.m_kind = CCDBImage::kDocPrimaryIcon, b.m_primaryIconId = "{I2}"; },
         false},
        {"secondary icon as overlay",
         [](S& a, S& b) { a.m_overlayImage.m_kind = b.m_overlayImage.m_kind = CCDBImage::kDocSecondaryIcon, b.m_secondaryIconId = "{I2}"; },
         false},
        {"primary icon id with a secondary icon image",
         [](S& a, S& b) { a.m_overlayImage.m_kind = b.m_overlayImage.m_kind = CCDBImage::kDocSecondaryIcon, b.m_primaryIconId = "{I2}"; },
         true},
        {"fixed colour alpha", [](S&, S& b) { b.m_backColor.m_rgba.a = 0; }, true},
        {"gradient colour 4", [](S&, S& b) { b.m_gradientColor4 = CCDBColor(CIColorRGBA{1, 1, 1, 255}); }, false},
        {"border dark colour", [](S&, S& b) { b.m_borderDarkColor.m_kind = CCDBColor::kDocSecondary; }, false},
        {"background padding", [](S&, S& b) { b.m_backPadding.bottom = 1; }, false},
        {"background image", [](S&, S& b) { b.m_backImage.m_libraryFile = "x"; }, false},
        {"overlay transform", [](S&, S& b) { b.m_overlayTransform = true; }, false},
        {"overlay new colour", [](S&, S& b) { b.m_overlayNewColor = CCDBColor(CIColorRGBA{0, 0, 1, 255}); }, false},
        {"text colour", [](S&, S& b) { b.m_textColor = CCDBColor(); }, false},
        {"text run font", [](S&, S& b) { b.m_textRun.m_font.lfUnderline = 1; }, false},
        {"text run colour", [](S&, S& b) { b.m_textRun.m_color.g = 1; }, false},
        {"margins", [](S&, S& b) { b.m_margins.left = 2; }, false},
        {"lower case", [](S&, S& b) { b.m_makeLowercase = true; }, false},
        {"shadow colour", [](S&, S& b) { b.m_shadowColor = CCDBColor(CIColorRGBA{9, 9, 9, 255}); }, false},
        {"shadow strength", [](S&, S& b) { b.m_shadowStrength = 1; }, false},
    };
    for (const Case& c : cases) {
        // Both icon ids and the resolved text are set on the base style, so the icon cases have
        // something to compare. b is copied from a, so the "identical" case starts equal.
        CCDBGREStyle a("", CSize{150, 30});
        a.m_resolvedText = "Home";
        a.m_primaryIconId = "{I1}";
        a.m_secondaryIconId = "{I1}";
        CCDBGREStyle b(a);
        c.change(a, b);
        // Checking both a == b and b == a catches an operator that treats its two sides
        // differently.
        EXPECT_EQ(a == b, c.equal) << c.what;
        EXPECT_EQ(b == a, c.equal) << c.what;
    }
}

}  // namespace
