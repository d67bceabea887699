/*
 * Tests the CSS keyword tables, the four-sided style size, the style record and the style library.
 * The keyword cases feed text or codes through the Parse and Format functions and compare the code
 * or keyword each one gives, including codes outside a table. The style cases build a record as
 * hex with the RecordBytes helpers (I32, Str, B, Color) for each file version and read it with
 * ReadRecord. They compare the fields, then write the style and read it again, so the current
 * layout must round-trip byte for byte. The library cases check id numbering, name lookup, deep
 * copies and the stored form, in which each style is an object tagged with its class.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "projectdb/CCDBStyle.h"
#include "projectdb/CCDBStyleLib.h"
#include "projectdb/CCDBStyleSize.h"
#include "projectdb/CssKeywords.h"
#include "projectdb/ProjectDbClasses.h"
#include "tests/projectdb/RecordBytes.h"

namespace {

TEST(CssKeywords, ParseCssUnitTakesTheFirstSuffixInTableOrder) {
    struct Case {
        const char* text;
        int32_t code;
    };
    // The parse scans the unit table in code order and returns the first suffix found anywhere in
    // the text. So "2em 1px" gives 1 (px), not 6 (em), because px comes earlier in the table.
    // "10PX" gives 0, so matching is case-sensitive, and text with no suffix, such as "12", also
    // gives 0.
    const Case cases[] = {{"10pt", 2}, {"1.5em", 6}, {"50%", 8}, {"12", 0}, {"2em 1px", 1}, {"3in", 5}, {"", 0}, {"10PX", 0}};
    for (const Case& c : cases) EXPECT_EQ(ParseCssUnit(c.text), c.code) << c.text;
}

TEST(CssKeywords, Format) {
    struct Case {
        // A function pointer per case lets one table cover every Format function.
        CString (*format)(int32_t);
        int32_t code;
        const char* text;
    };
    // A code outside a table gives the empty string, as 9 and -1 do for units, 9 for border style
    // and 16 for cursor. Code 0 also formats empty for units and text align, while border style 0
    // is the keyword "none".
    const Case cases[] = {
        {FormatCssUnit, 0, ""},
        {FormatCssUnit, 1, "px"},
        {FormatCssUnit, 8, "%"},
        {FormatCssUnit, 9, ""},
        {FormatCssUnit, -1, ""},
        {FormatBorderStyle, 0, "none"},  // a value, not the absence of one
        {FormatBorderStyle, 8, "outset"},
        {FormatBorderStyle, 9, ""},
        {FormatTextAlign, 0, ""},
        {FormatTextAlign, 4, "justify"},
        {FormatTextTransform, 4, "none"},
        {FormatVerticalAlign, 1, "text-top"},
        {FormatVerticalAlign, -1, ""},
        {FormatBackgroundPositionX, 3, "right"},
        {FormatBackgroundPositionY, 3, "bottom"},
        {FormatBackgroundPositionY, 4, ""},
        {FormatBackgroundRepeat, 1, "no-repeat"},
        {FormatBackgroundAttachment, 2, "scroll"},
        {FormatCursor, 15, "nw-resize"},
        {FormatCursor, 16, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.format(c.code), c.text) << c.code << " " << c.text;
}

TEST(CssKeywords, ParseTakesTheFirstKeywordInTableOrder) {
    struct Case {
        int32_t (*parse)(const CString&);
        const char* text;
        int32_t code;
    };
    // Each Parse function looks for each keyword of its table in code order and returns the first
    // one present in the text. "no-repeat" also contains "repeat" but gives 1 because it is listed
    // first. "right center" gives 2 because center (2) precedes right (3) in the table. A keyword
    // that is not in the table, such as "bold", gives 0.
    const Case cases[] = {
        {ParseBackgroundRepeat, "no-repeat", 1},  // before "repeat"
        {ParseBackgroundRepeat, "repeat-y", 3},
        {ParseBackgroundRepeat, "repeat", 4},
        {ParseBorderStyle, "none", 0},
        {ParseBorderStyle, "bold", 0},
        {ParseBorderStyle, "1px dotted red", 3},
        {ParseTextAlign, "center", 2},
        {ParseTextAlign, "Center", 0},  // case-sensitive
        {ParseVerticalAlign, "text-bottom", 3},
        {ParseBackgroundPositionX, "right center", 2},  // table order, not text order
        {ParseBackgroundPositionY, "50% bottom", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.parse(c.text), c.code) << c.text;
}

TEST(CCDBStyleSize, UniformIgnoresTheUnitAndStoresTopBottomLeftRight) {
    CCDBStyleSize size;
    size.m_top = size.m_bottom = size.m_left = size.m_right = 3;
    // IsUniform holds only when all four sides are equal, and GetUniformValue then returns that
    // shared value. When the sides differ it returns -1.
    EXPECT_TRUE(size.IsUniform());
    EXPECT_EQ(size.GetUniformValue(), 3);
    size.m_top = size.m_left = 1;
    size.m_bottom = size.m_right = 2;
    EXPECT_FALSE(size.IsUniform());
    EXPECT_EQ(size.GetUniformValue(), -1);

    size.m_top = 1, size.m_bottom = 2, size.m_left = 3, size.m_right = 4, size.m_unit = CCDBStyleSize::kEm;
    // The record is the sides as 32-bit values in the order top, bottom, left, right, followed by
    // the unit. kEm writes 6, the same code ParseCssUnit gives for "1.5em".
    EXPECT_EQ(ToHex(WriteRecord(size)), ToHex(I32(1) + I32(2) + I32(3) + I32(4) + I32(6)));
}

// A style record as files of `version` hold it.
std::string StyleRecord(int32_t version) {
    // The record always begins with the name, the kind, the id and the font family. Only three
    // places depend on the version: the flag before 1.2, the system flag and display name from
    // 1.1, and the shape of the background image.
    std::string hex = Str("body") + I32(CCDBStyle::kClass) + I32(4) + Str("Arial");
    hex += I32(1) + I32(0) + I32(2) + I32(3);                 // weight, style, variant, transform
    hex += B(false) + B(true) + B(false) + B(true);           // decorations
    hex += I32(2) + I32(4) + I32(2) + I32(0);                 // aligns, spacing modes
    if (version < kFileVersion1_2) hex += B(true);            // the dropped flag
    hex += I32(4) + I32(3) + I32(1) + I32(2);                 // background positions, repeat, attachment
    hex += I32(0) + I32(2) + I32(3) + I32(8);                 // border styles
    hex += I32(5) + Str("z-index:2;");                        // cursor, custom settings
    // This is the system flag followed by the display name. A 1.0 record lacks both, and the test
    // then expects m_system false and a display name that falls back to the name "body".
    if (version >= kFileVersion1_1) hex += B(true) + Str("Body Text");
    // Each size is four sides plus a unit code: unit 1 reads as kPx here and on the border width,
    // and unit 2 on letter spacing reads as kPt.
    hex += I32(10) + I32(10) + I32(10) + I32(10) + I32(1);    // font size
    hex += Color(2, "", 51, 102, 204, 255);                   // text colour
    hex += I32(1) + I32(1) + I32(1) + I32(1) + I32(2);        // letter spacing
    hex += I32(12) + I32(12) + I32(12) + I32(12) + I32(1);    // line height
    hex += I32(0) + I32(0) + I32(0) + I32(0) + I32(0);        // text indent
    hex += I32(1) + I32(2) + I32(3) + I32(4) + I32(1);        // margin
    hex += I32(5) + I32(5) + I32(5) + I32(5) + I32(1);        // padding
    hex += Color(1, "{SITE}", 0, 0, 0, 255);                  // background colour
    if (version < kFileVersion1_2) {
        // The resource-image record older files kept here.
        hex += Str("Back") + I32(2) + Str("") + Str("{RES}") + Str("back.gif") + I32(1234) + I32(0);
        hex += Color(0, "", 0, 0, 0, 255) + Color(0, "", 0, 0, 0, 255);
        hex += I32(2) + B(true) + I32(20) + I32(30) + I32(10) + I32(15) + Str("tip");
    } else {
        // The current image fields begin with kind 1 and the reference "{RES}", which the test
        // expects to read as CCDBImage::kResource.
        hex += I32(1) + Str("{RES}") + Str("") + Str("") + Str("");
    }
    hex += I32(7) + I32(7) + I32(7) + I32(7) + I32(1);        // background x
    hex += I32(0) + I32(0) + I32(0) + I32(0) + I32(0);        // background y
    hex += I32(2) + I32(2) + I32(2) + I32(2) + I32(1);        // border width
    // The first Color argument is read as the kind: 3 on the bottom side reads as kDocPrimary and
    // 4 on the left as kDocSecondary.
    hex += Color(2, "", 1, 0, 0, 255) + Color(3, "", 0, 0, 0, 255) + Color(4, "", 0, 0, 0, 255) + Color(0, "", 0, 0, 0, 255);
    return hex;
}

// Checks only the fields that all three versions hold alike; the system flag, the display name and
// the image kind differ by version and are checked by the caller.
void ExpectCommonStyleFields(const CCDBStyle& style) {
    EXPECT_EQ(style.m_name, "body");
    EXPECT_EQ(style.m_kind, CCDBStyle::kClass);
    EXPECT_EQ(style.m_id, 4);
    EXPECT_EQ(style.m_fontFamily, "Arial");
    EXPECT_EQ(style.m_fontVariant, 2);
    EXPECT_EQ(style.m_textTransform, 3);
    EXPECT_TRUE(style.m_underline && style.m_overline && !style.m_noDecoration && !style.m_lineThrough);
    EXPECT_EQ(style.m_verticalAlign, 4);
    EXPECT_EQ(style.m_letterSpacingMode, 2);
    EXPECT_EQ(style.m_backYMode, 3);
    EXPECT_EQ(style.m_backAttachment, 2);
    EXPECT_EQ(style.m_borderStyleTop, 0);
    EXPECT_EQ(style.m_borderStyleRight, 8);
    EXPECT_EQ(style.m_cursor, 5);
    EXPECT_EQ(style.GetCustomSettings(), "z-index:2;");
    EXPECT_EQ(style.m_fontSize.GetUniformValue(), 10);
    EXPECT_EQ(style.m_textColor.GetRGBA(), (CIColorRGBA{51, 102, 204, 255}));
    EXPECT_EQ(style.m_letterSpacing.m_unit, CCDBStyleSize::kPt);
    EXPECT_EQ(style.m_margin.m_right, 4);
    EXPECT_EQ(style.m_padding.GetUniformValue(), 5);
    EXPECT_EQ(style.m_backColor.m_ref, "{SITE}");
    EXPECT_EQ(style.m_backX.GetUniformValue(), 7);
    EXPECT_EQ(style.m_borderWidth.m_unit, CCDBStyleSize::kPx);
    EXPECT_EQ(style.m_borderColorTop.GetRGBA(), (CIColorRGBA{1, 0, 0, 255}));
    EXPECT_EQ(style.m_borderColorBottom.m_kind, CCDBColor::kDocPrimary);
    EXPECT_EQ(style.m_borderColorLeft.m_kind, CCDBColor::kDocSecondary);
}

TEST(CCDBStyle, ReadsOlderRecords) {
    struct Case {
        int32_t version;
        bool system;
        const char* displayName;
        int32_t imageKind;
    };
    const Case cases[] = {
        {kFileVersion1_0, false, "body", CCDBImage::kNone},
        {kFileVersion1_1, true, "Body Text", CCDBImage::kNone},
        {kFileVersion1_2, true, "Body Text", CCDBImage::kResource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A style that held other values before: the old record decides them all.
        CCDBStyle style("old", "Old", CCDBStyle::kId);
        // The starting values all differ from what the record holds, so each checked field proves
        // the read overwrote it instead of keeping the old value.
        style.m_system = true;
        style.m_backImage.m_kind = CCDBImage::kLibrary;
        ASSERT_TRUE(ReadRecord(style, FromHex(StyleRecord(c.version)), c.version));
        ExpectCommonStyleFields(style);
        EXPECT_EQ(style.m_system, c.system);
        EXPECT_EQ(style.GetDisplayName(), c.displayName);
        EXPECT_EQ(style.m_backImage.m_kind, c.imageKind);

        // Written again it carries the current record, which reads back the same.
        const Bytes current = WriteRecord(style);
        CCDBStyle again;
        ASSERT_TRUE(ReadRecord(again, current));
        ExpectCommonStyleFields(again);
        EXPECT_EQ(again.m_system, c.system);
        EXPECT_EQ(again.GetDisplayName(), c.displayName);
        EXPECT_EQ(again.m_backImage, style.m_backImage);
        // Writing the re-read style must give the same bytes again, so a write depends only on the
        // fields and a write-read-write cycle is stable.
        EXPECT_EQ(ToHex(WriteRecord(again)), ToHex(current));
    }
    // The current record is exactly the 1.2 one.
    CCDBStyle style;
    // Like the second read in the loop, this read passes no version, and the 1.2 bytes are
    // accepted in that form.
    ASSERT_TRUE(ReadRecord(style, FromHex(StyleRecord(kFileVersion1_2))));
    EXPECT_EQ(ToHex(WriteRecord(style)), ToHex(StyleRecord(kFileVersion1_2)));
}

TEST(CCDBStyle, TruncatedRecordFailsTheRead) {
    const Bytes bytes = FromHex(StyleRecord(kFileVersion1_0));
    CCDBStyle style;
    // Dropping only the last byte, the tail of the final border colour, must make the whole read
    // report failure rather than a partial success.
    EXPECT_FALSE(ReadRecord(style, Bytes(bytes.begin(), bytes.end() - 1), kFileVersion1_0));
}

TEST(CCDBStyle, Defaults) {
    const CCDBStyle style("h1", "", CCDBStyle::kElement);
    // An empty display name falls back to the name, and a non-empty one is returned as given.
    EXPECT_EQ(style.GetDisplayName(), "h1");
    EXPECT_EQ(CCDBStyle("h1", "Heading", 1).GetDisplayName(), "Heading");
    EXPECT_EQ(style.m_id, -1);
    EXPECT_EQ(style.m_fontFamily, "Verdana,sans-serif");
    EXPECT_EQ(style.m_fontSize.GetUniformValue(), 8);
    EXPECT_EQ(style.m_fontSize.m_unit, CCDBStyleSize::kPt);
    EXPECT_EQ(style.m_textColor, CCDBColor(CIColorRGBA{0, 0, 0, 255}));
    EXPECT_EQ(style.m_backColor.m_kind, CCDBColor::kNone);
    EXPECT_EQ(style.m_margin.m_unit, CCDBStyleSize::kPx);
    EXPECT_EQ(style.m_padding.m_unit, CCDBStyleSize::kPx);
    // The defaults do not share one unit: margin and padding default to px, while border width has
    // no unit.
    EXPECT_EQ(style.m_borderWidth.m_unit, CCDBStyleSize::kNoUnit);
    EXPECT_EQ(style.m_borderStyleLeft, 1);
    EXPECT_FALSE(style.HasNoBorder());
    EXPECT_TRUE(style.HasUniformBorderColor());
    EXPECT_FALSE(style.UsesContentColors());
}

TEST(CCDBStyle, ColourQueries) {
    CCDBStyle style("p");
    for (CCDBColor* c : {&style.m_borderColorTop, &style.m_borderColorBottom, &style.m_borderColorLeft, &style.m_borderColorRight})
        c->m_kind = CCDBColor::kNone;
    // HasNoBorder looks at the border colours; it turns true once all four kinds are kNone, and a
    // single site colour on the right side makes it false again.
    EXPECT_TRUE(style.HasNoBorder());
    style.m_borderColorRight = CCDBColor(CCDBColor::kSiteColor, "{S}", {0, 0, 0, 255});
    EXPECT_FALSE(style.HasNoBorder());
    EXPECT_TRUE(style.HasUniformBorderColor());  // kinds and references are not looked at
    style.m_borderColorLeft.m_rgba.a = 0;
    // Only the RGBA values are compared. Setting alpha to 0 on the left side breaks uniformity,
    // even though kinds and references did not.
    EXPECT_FALSE(style.HasUniformBorderColor());

    const std::function<CCDBColor&(CCDBStyle&)> places[] = {
        [](CCDBStyle& s) -> CCDBColor& { return s.m_textColor; },
        [](CCDBStyle& s) -> CCDBColor& { return s.m_backColor; },
        [](CCDBStyle& s) -> CCDBColor& { return s.m_borderColorTop; },
        [](CCDBStyle& s) -> CCDBColor& { return s.m_borderColorRight; },
    };
    // UsesContentColors is true when any of the text, background or border colours has a document
    // kind. Each case starts from a fresh style, which by the defaults has none.
    for (const auto& place : places)
        for (int32_t kind : {CCDBColor::kDocPrimary, CCDBColor::kDocSecondary}) {
            CCDBStyle s("p");
            place(s).m_kind = kind;
            EXPECT_TRUE(s.UsesContentColors());
        }
}

TEST(CCDBStyleLib, NumbersAndFindsStyles) {
    CCDBStyleLib lib;
    // AddStyle returns the added style. Its id is one more than the largest id already in the
    // library, so after ids 0, 7 and 3, "c" gets 8 rather than 4.
    EXPECT_EQ(lib.AddStyle(new CCDBStyle("a"))->m_id, 0);
    lib.AddStyle(new CCDBStyle("b"))->m_id = 7;
    lib.AddStyle(new CCDBStyle("heading"))->m_id = 3;
    EXPECT_EQ(lib.AddStyle(new CCDBStyle("c"))->m_id, 8);
    EXPECT_EQ(lib.GetCount(), 4);

    // Lookup ignores case but needs the whole name: "HEADING" matches "heading", "head" matches
    // nothing, and a miss returns nullptr.
    EXPECT_EQ(lib.FindStyleByName("Heading"), lib.GetAt(2));
    EXPECT_TRUE(lib.ContainsName("HEADING"));
    EXPECT_FALSE(lib.ContainsName("head"));
    EXPECT_EQ(lib.FindStyleByName("x"), nullptr);
}

TEST(CCDBStyleLib, CopiesAreDeep) {
    CCDBStyleLib lib;
    lib.AddStyle(new CCDBStyle("a"));
    lib.AddStyle(new CCDBStyle("b"));
    // The caller owns the library Clone returns, and it holds new style objects that keep their
    // ids.
    std::unique_ptr<CCDBStyleLib> clone(lib.Clone());
    ASSERT_EQ(clone->GetCount(), 2);
    EXPECT_NE(clone->GetAt(1), lib.GetAt(1));
    EXPECT_EQ(clone->GetAt(1)->m_id, 1);
    clone->GetAt(0)->m_name = "changed";
    EXPECT_EQ(lib.GetAt(0)->GetName(), "a");

    CCDBStyleLib other;
    other.AddStyle(new CCDBStyle("x"));
    // Assignment drops the target's own style "x" and copies the source's styles. Assigning a
    // library to itself leaves both styles in place.
    other = lib;
    ASSERT_EQ(other.GetCount(), 2);
    EXPECT_EQ(other.GetAt(0)->GetName(), "a");
    other = other;
    EXPECT_EQ(other.GetCount(), 2);
    other.Clear();
    EXPECT_EQ(other.GetCount(), 0);
}

TEST(CCDBStyleLib, StoresStylesAsObjects) {
    // The classes are registered before the library is written and read as objects by class.
    RegisterProjectDbClasses();
    CCDBStyleLib lib;
    lib.AddStyle(new CCDBStyle("a", "A", CCDBStyle::kClass))->m_id = 5;
    lib.AddStyle(new CCDBStyle("b"));

    const Bytes bytes = WriteRecord(lib);
    // Count, then the first object with its class, the second with the class index only.
    const std::string head = I32(2) + I32(1) + I32(1) + I32(1) + Str("CCDBStyle");
    EXPECT_EQ(ToHex(bytes).substr(0, ToHex(head).size()), ToHex(head));

    CCDBStyleLib read;
    // The library being read into already holds a style, and afterwards it holds only the two
    // stored ones, so a read replaces its contents rather than appending.
    read.AddStyle(new CCDBStyle("replaced"));
    ASSERT_TRUE(ReadRecord(read, bytes));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->GetDisplayName(), "A");
    EXPECT_EQ(read.GetAt(0)->m_id, 5);
    // The second style was added after id 5 and so got 6. The read keeps the stored ids instead of
    // renumbering them.
    EXPECT_EQ(read.GetAt(1)->m_id, 6);
    EXPECT_EQ(ToHex(WriteRecord(read)), ToHex(bytes));
}

TEST(CCDBStyleLib, EmptyPlacesInAStoredListAreDropped) {
    RegisterProjectDbClasses();
    CCDBStyleLib one;
    one.AddStyle(new CCDBStyle("a"));
    Bytes bytes = WriteRecord(one);
    // Count 2: a null pointer, then the style.
    Bytes crafted = FromHex(I32(2) + I32(0));
    // This skips the 4-byte count of one's record and appends its single stored style after the
    // null entry.
    crafted.insert(crafted.end(), bytes.begin() + 4, bytes.end());
    CCDBStyleLib read;
    ASSERT_TRUE(ReadRecord(read, crafted));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->GetName(), "a");
    // The dropped null entry leaves no gap. Numbering continues from the one style read, whose id
    // is 0, so the next add gets 1.
    EXPECT_EQ(read.AddStyle(new CCDBStyle("b"))->m_id, 1);
}

}  // namespace
