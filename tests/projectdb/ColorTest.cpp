/*
 * Tests colour conversion, hex parsing and formatting, CCDBColor equality and stored records, site
 * colours across file versions, and text-run defaults and equality. Most tests run a table of
 * cases through one function and stream the inputs so a failure names its case. The record tests
 * compare hex dumps of WriteRecord output with bytes built by the RecordBytes helpers, then read
 * those bytes back and check every field.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ColorRGBA.h"
#include "platform/TextRun.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBSiteColor.h"
#include "tests/projectdb/RecordBytes.h"

namespace {

// The expected values show that fractions are cut off, not rounded: for h=180, s=0.5, v=0.5 the
// top channel is 0.5 × 255 = 127.5 and the lowest is 0.25 × 255 = 63.75, giving 127 and 63. A hue
// of 360 lands in the same sector as 0, and a saturation above 1 or a value below 0 is clamped
// before conversion.
TEST(HsvToRgb, ConvertsBySectorAndTruncates) {
    struct Case {
        double h, s, v;
        CIColorRGBA expected;
    };
    const Case cases[] = {
        {240, 1, 1, {0, 0, 255, 255}},          // the graphic style's gradient defaults
        {90, 0, 1, {255, 255, 255, 255}},
        {180, 0.5, 0.5, {63, 127, 127, 255}},
        {270, 0.5, 0.5, {95, 63, 127, 255}},
        {360, 1, 1, {255, 0, 0, 255}},          // sector 0 again
        {0, 1, 1, {255, 0, 0, 255}},
        {300, 1, 1, {255, 0, 255, 255}},
        {-1, 0.7, 0.5, {127, 127, 127, 255}},   // no hue: grey of the value
        {120, 2, -3, {0, 0, 0, 255}},           // saturation and value clamped
    };
    // The inputs are streamed after the check so a failing row names its hue, saturation and
    // value.
    for (const Case& c : cases) EXPECT_EQ(HsvToRgb(CIColorHSV(c.h, c.s, c.v, 255)), c.expected) << c.h << " " << c.s << " " << c.v;
    // Alpha is not part of the conversion and must come out exactly as given, here 17 with every
    // other input at zero.
    EXPECT_EQ(HsvToRgb(CIColorHSV(0, 0, 0, 17)).a, 17);
}

TEST(HexColor, ParsesSevenCharactersOnly) {
    struct Case {
        const char* text;
        CIColorRGBA expected;
    };
    const Case cases[] = {
        {"#3366cc", {51, 102, 204, 255}},
        {"#3366CC", {51, 102, 204, 255}},
        {"x3366CC", {51, 102, 204, 255}},   // the first character is not looked at
        {"#GG0000", {0, 0, 0, 255}},        // unknown digits count 0
        {"#1G2000", {16, 32, 0, 255}},      // ... but still take their place
        {"#12345", {255, 255, 255, 0}},
        {"#3366cc0", {255, 255, 255, 0}},
        {"", {255, 255, 255, 0}},
    };
    // Each pair of hex digits after the first character becomes one channel, and a digit that is
    // not hex still takes its place as 0: "#1G2000" reads 1 and 0 as 0x10 = 16, then 0x20 = 32,
    // then 0. Any length other than seven, the empty string included, gives white with alpha 0.
    for (const Case& c : cases) EXPECT_EQ(ParseHexColor(c.text), c.expected) << c.text;
}

TEST(HexColor, FormatsUpperCaseAndNothingWithoutAlpha) {
    // Hex letters come out upper case whatever case they were parsed in.
    EXPECT_EQ(FormatHexColor({51, 102, 204, 255}), "#3366CC");
    EXPECT_EQ(FormatHexColor({0, 0, 10, 1}), "#00000A");
    // Only alpha 0 yields the empty string; alpha 1 in the line above still formats normally.
    EXPECT_EQ(FormatHexColor({51, 102, 204, 0}), "");
}

// Equality depends on the kind: kind 0 colours always match, kind 1 compares references ignoring
// case, kind 2 compares red, green and blue but neither alpha nor reference, and kind 3 always
// matches. Different kinds never match, and kind 5 does not even match itself.
TEST(CCDBColor, EqualityByKind) {
    struct Case {
        CCDBColor a, b;
        bool equal;
    };
    const Case cases[] = {
        {{0, "x", {1, 2, 3, 4}}, {0, "y", {5, 6, 7, 8}}, true},
        {CCDBColor({1, 2, 3, 255}), CCDBColor({1, 2, 3, 0}), true},  // alpha not compared
        {CCDBColor({1, 2, 3, 255}), CCDBColor({1, 2, 4, 255}), false},
        {{2, "a", {1, 2, 3, 255}}, {2, "b", {1, 2, 3, 255}}, true},  // fixed: references not compared
        {{1, "{ab-cd}", {}}, {1, "{AB-CD}", {9, 9, 9, 9}}, true},
        {{1, "{ab-cd}", {}}, {1, "{ab-ce}", {}}, false},
        {{3, "", {1, 1, 1, 1}}, {3, "", {2, 2, 2, 2}}, true},
        {{4, "", {}}, {3, "", {}}, false},
        {{1, "", {}}, {2, "", {}}, false},
        {{5, "", {}}, {5, "", {}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.m_kind << " " << c.a.m_ref.c_str() << " / " << c.b.m_kind << " " << c.b.m_ref.c_str();
        // The != operator is checked to be the exact negation of == for every row.
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(CCDBColor, RecordStoresChannelsAsInt32) {
    CCDBColor color(1, "{A}", {1, 2, 3, 4});
    const std::string expected = Color(1, "{A}", 1, 2, 3, 4);
    // Hex dumps are compared instead of raw bytes so that a failure prints readable differences.
    EXPECT_EQ(ToHex(WriteRecord(color)), ToHex(expected));

    CCDBColor read;
    // FromHex turns the expected dump back into bytes, so reading and writing are checked against
    // the same record.
    ASSERT_TRUE(ReadRecord(read, FromHex(expected)));
    EXPECT_EQ(read.m_kind, 1);
    EXPECT_EQ(read.m_ref, "{A}");
    EXPECT_EQ(read.GetRGBA(), (CIColorRGBA{1, 2, 3, 4}));

    // Clone returns a new heap object, which the unique_ptr deletes.
    std::unique_ptr<CCDBColor> clone(read.Clone());
    EXPECT_EQ(clone->m_ref, "{A}");
    EXPECT_EQ(clone->GetRGBA(), read.GetRGBA());
}

TEST(CCDBColor, Defaults) {
    const CCDBColor none;
    EXPECT_EQ(none.m_kind, CCDBColor::kNone);
    // A default colour has kind none and reads as opaque black.
    EXPECT_EQ(none.GetRGBA(), (CIColorRGBA{0, 0, 0, 255}));
    const CCDBColor fixed(CIColorRGBA{9, 8, 7, 6});
    EXPECT_EQ(fixed.m_kind, CCDBColor::kFixed);
    // Building from an RGBA value alone gives a fixed colour with no reference.
    EXPECT_TRUE(fixed.m_ref.IsEmpty());
}

TEST(CCDBSiteColor, ShortNameOnlyFrom2004) {
    // The two records differ only by the short-name string between the name and the number.
    const std::string before = Str("{S1}") + Str("Page Background") + I32(1) + I32(10) + I32(20) + I32(30) + I32(255);
    const std::string after = Str("{S1}") + Str("Page Background") + Str("Page Back") + I32(1) + I32(10) + I32(20) + I32(30) + I32(255);
    struct Case {
        int32_t version;
        const std::string& bytes;
        const char* shortName;
    };
    // Files of version 1.2 lack the short name; 2004 and 2006 carry it.
    const Case cases[] = {{kFileVersion1_2, before, "kept"}, {kFileVersion2004, after, "Page Back"}, {kFileVersion2006, after, "Page Back"}};
    for (const Case& c : cases) {
        // The object starts with the short name "kept", so a read that skips the field leaves that
        // value in place, as the version-1.2 row expects.
        CCDBSiteColor color("x", "kept", 0, {});
        ASSERT_TRUE(ReadRecord(color, FromHex(c.bytes), c.version)) << c.version;
        EXPECT_EQ(color.m_id, "{S1}");
        EXPECT_EQ(color.m_name, "Page Background");
        EXPECT_EQ(color.m_shortName, c.shortName);
        EXPECT_EQ(color.m_number, 1);
        EXPECT_EQ(color.GetRGBA(), (CIColorRGBA{10, 20, 30, 255}));
        // Writing always emits the short name, whichever version the record was read from.
        EXPECT_EQ(ToHex(WriteRecord(color)), ToHex(Str("{S1}") + Str("Page Background") + Str(c.shortName) + I32(1) + I32(10) + I32(20) + I32(30) + I32(255)));
    }
}

TEST(CCDBSiteColor, ConstructionAndCopiesKeepTheId) {
    const CCDBSiteColor color("Document Text", "", 0, {1, 2, 3, 255});
    // An empty short name passed to the constructor falls back to the full name.
    EXPECT_EQ(color.m_shortName, "Document Text");
    EXPECT_FALSE(color.m_id.IsEmpty());
    // Each construction makes a new id, so two colours built in a row never share one.
    EXPECT_NE(CCDBSiteColor("a", "b", 0, {}).m_id, color.m_id);
    std::unique_ptr<CCDBSiteColor> clone(color.Clone());
    // A clone keeps the original's id rather than making a new one.
    EXPECT_EQ(clone->m_id, color.m_id);
    EXPECT_EQ(clone->GetRGBA(), color.GetRGBA());

    const CCDBSiteColor empty;
    EXPECT_TRUE(empty.m_name.IsEmpty());
    // A default-constructed site colour has an empty name and opaque black.
    EXPECT_EQ(empty.GetRGBA(), (CIColorRGBA{0, 0, 0, 255}));
}

TEST(CITextRun, DefaultsAndByteEquality) {
    const CITextRun run("Home");
    EXPECT_EQ(run.m_text, "Home");
    EXPECT_EQ(run.m_color, (CIColorRGBA{0, 0, 0, 255}));
    EXPECT_EQ(run.m_font.lfHeight, -12);
    EXPECT_EQ(run.m_font.lfWeight, 700);
    EXPECT_EQ(run.m_font.lfCharSet, 1);
    EXPECT_EQ(run.m_font.GetFaceName(), "Verdana");

    // Each lambda changes one field of a fresh run, so the loop below checks that every one of
    // them on its own breaks equality.
    const std::function<void(CITextRun&)> changes[] = {
        [](CITextRun& r) { r.m_text = "home"; },
        [](CITextRun& r) { r.m_color.a = 254; },
        [](CITextRun& r) { r.m_font.lfItalic = 1; },
        // The same face name with a different byte after its end: the 60 bytes differ.
        [](CITextRun& r) { r.m_font.lfFaceName[20] = 'x'; },
    };
    // Two runs built from the same text are equal, so the defaults are deterministic down to the
    // font bytes.
    EXPECT_TRUE(CITextRun("Home") == run);
    for (const auto& change : changes) {
        CITextRun other("Home");
        change(other);
        EXPECT_TRUE(other != run);
    }
}

}  // namespace
