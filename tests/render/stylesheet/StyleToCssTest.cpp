/*
 * Checks how StyleToCss and WriteStyleRule turn a CCDBStyle into CSS text that is appended to a
 * caller's string. The fixture builds a style project plus a fake graphic-style scope. Its
 * Declarations helper calls StyleToCss with an empty selector and a single blank as the line end,
 * so each case compares one line of declarations. Table-driven tests start from BareStyle, set one
 * group of fields through a lambda, and compare exact text. That text covers property order, the
 * rows that must write nothing, and how document-bound colours and pictures resolve.
 * WriteStyleRule tests check whole rules with a selector, CRLF line ends and a tab indent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "projectdb/CCDBDoc.h"
#include "render/stylesheet/StyleToCss.h"
#include "tests/render/stylesheet/StyleFixture.h"

namespace {

class StyleToCssTest : public ::testing::Test {
protected:
    // Declarations only, each followed by one blank.
    CString Declarations(const CCDBStyle& style, CCDBBase* document = nullptr) {
        CString out;
        // An empty selector makes StyleToCss write bare declarations, and the " " line end follows
        // each one, so every non-empty expected string below ends in "; ".
        StyleToCss(project.get(), out, &style, CString(), document, CString(), " ");
        return out;
    }

    // gre is declared before project, so it is constructed first and destroyed last. Its source
    // counts graphic requests, which NoPlacementWithoutAPictureAddress checks.
    FakeGreScope gre;
    // The folder given to MakeStyleProject does not exist. Tests that need a resource address ask
    // this project for it rather than spelling one out.
    std::unique_ptr<CCDBProject> project = MakeStyleProject("/nonexistent/project");
};

TEST_F(StyleToCssTest, NewClassStyleGivesItsDefaultRule) {
    // A class style constructed from a name alone already carries defaults, so its rule has font,
    // size, black text and zero margin and padding without setting any field.
    CCDBStyle style("x", CString(), CCDBStyle::kClass);
    CString out = "kept;";
    // WriteStyleRule appends, which is why the pre-existing "kept;" survives at the front.
    WriteStyleRule(project.get(), out, &style, nullptr);
    EXPECT_EQ(out,
              "kept;.x {\r\n\tfont-family:Verdana,sans-serif;\r\n\tfont-size:8pt;\r\n\tcolor:#000000;\r\n"
              "\tmargin:0px;\r\n\tpadding:0px;\r\n}\r\n");
}

// The kind picks the selector prefix: '.' for a class, '#' for an id, none for an element. The
// unknown kind 7 falls back to the bare element form.
TEST_F(StyleToCssTest, SelectorsFollowTheStyleKind) {
    struct Case {
        int32_t kind;
        const char* rule;
    };
    for (const Case& c : {Case{CCDBStyle::kClass, ".name {"}, Case{CCDBStyle::kId, "#name {"},
                          Case{CCDBStyle::kElement, "name {"}, Case{7, "name {"}}) {
        CCDBStyle style = BareStyle("name", c.kind);
        // One declaration is set only so that a rule is written at all, because a style with
        // nothing set writes nothing.
        style.m_cursor = 5;
        CString out;
        WriteStyleRule(project.get(), out, &style, nullptr);
        EXPECT_EQ(out, CString(c.rule) + "\r\n\tcursor:pointer;\r\n}\r\n") << c.kind;
    }
}

// A null style and a style with no fields set both leave the output untouched, even with a
// selector and framing, so no empty ".a { }" block appears.
TEST_F(StyleToCssTest, NothingForNullOrEmptyStyles) {
    CString out = "x";
    StyleToCss(project.get(), out, nullptr, ".a", nullptr, "\t", "\r\n");
    CCDBStyle bare = BareStyle();
    StyleToCss(project.get(), out, &bare, ".a", nullptr, "\t", "\r\n");
    WriteStyleRule(project.get(), out, &bare, nullptr);
    EXPECT_EQ(out, "x");
}

TEST_F(StyleToCssTest, DeclarationsOfEachProperty) {
    struct Case {
        const char* name;
        std::function<void(CCDBStyle&)> set;
        const char* expected;
    };
    // Size rules pinned by these rows: a one-value size writes only its first value, so
    // 10,10,12,10 gives 10pt. Unit codes 9 and 0 give a bare number. An indent that is zero,
    // negative or unequal across its four values is left out. Margin and padding set as 1,2,3,4
    // come out as "1 4 2 3", so the values are held as top, bottom, left, right and rewritten in
    // CSS order. A border style without a border width writes nothing, and custom settings are
    // appended last, exactly as typed.
    const Case cases[] = {
        {"font size of a one-value size uses its first value",
         [](CCDBStyle& s) { SetSize(s.m_fontSize, 10, 10, 12, 10, CCDBStyleSize::kPt); }, "font-size:10pt; "},
        {"font size in lines has no unit", [](CCDBStyle& s) { SetSize(s.m_fontSize, 2, 2, 2, 2, 9); }, "font-size:2; "},
        {"on/off choices", [](CCDBStyle& s) { s.m_fontWeight = 1; s.m_fontStyle = 2; s.m_fontVariant = 7; },
         "font-weight:bold; font-style:normal; font-variant:normal; "},
        {"small caps and transform", [](CCDBStyle& s) { s.m_fontVariant = 1; s.m_textTransform = 3; },
         "font-variant:small-caps; text-transform:uppercase; "},
        {"no decoration wins", [](CCDBStyle& s) { s.m_noDecoration = s.m_underline = true; }, "text-decoration:none; "},
        {"decorations in fixed order", [](CCDBStyle& s) { s.m_overline = s.m_underline = true; },
         "text-decoration:underline overline; "},
        {"all decorations", [](CCDBStyle& s) { s.m_overline = s.m_underline = s.m_lineThrough = true; },
         "text-decoration:underline line-through overline; "},
        {"codes outside their tables", [](CCDBStyle& s) { s.m_textAlign = 9; s.m_verticalAlign = -1; s.m_cursor = 16; },
         "text-align:; vertical-align:; cursor:; "},
        {"alignments", [](CCDBStyle& s) { s.m_textAlign = 4; s.m_verticalAlign = 2; },
         "text-align:justify; vertical-align:middle; "},
        {"indent", [](CCDBStyle& s) { SetSize(s.m_textIndent, 5, 5, 5, 5, CCDBStyleSize::kEm); }, "text-indent:5em; "},
        {"indent without unit", [](CCDBStyle& s) { SetSize(s.m_textIndent, 2, 2, 2, 2, 0); }, "text-indent:2; "},
        {"indent of 0", [](CCDBStyle& s) { SetSize(s.m_textIndent, 0, 0, 0, 0, CCDBStyleSize::kPx); }, ""},
        {"negative indent", [](CCDBStyle& s) { SetSize(s.m_textIndent, -3, -3, -3, -3, CCDBStyleSize::kPx); }, ""},
        {"indent of differing values", [](CCDBStyle& s) { SetSize(s.m_textIndent, 4, 5, 4, 4, CCDBStyleSize::kPx); }, ""},
        {"spacing", [](CCDBStyle& s) {
             // Mode 2 writes the size itself and takes only its first value, even though the other
             // three are 0.
             s.m_letterSpacingMode = 2;
             SetSize(s.m_letterSpacing, 2, 0, 0, 0, CCDBStyleSize::kPx);
             // Mode 1 writes line-height:normal without reading m_lineHeight.
             s.m_lineHeightMode = 1;
         },
         "letter-spacing:2px; line-height:normal; "},
        {"line height", [](CCDBStyle& s) {
             // Letter-spacing mode 3 also yields the normal keyword.
             s.m_letterSpacingMode = 3;
             s.m_lineHeightMode = 2;
             // Mode 2 with a percent size writes 140%.
             SetSize(s.m_lineHeight, 140, 140, 140, 140, CCDBStyleSize::kPercent);
         },
         "letter-spacing:normal; line-height:140%; "},
        {"margins in CSS order", [](CCDBStyle& s) { SetSize(s.m_margin, 1, 2, 3, 4, CCDBStyleSize::kPx); },
         "margin:1px 4px 2px 3px; "},
        {"uniform padding", [](CCDBStyle& s) { SetSize(s.m_padding, 3, 3, 3, 3, CCDBStyleSize::kMm); }, "padding:3mm; "},
        {"padding in CSS order", [](CCDBStyle& s) { SetSize(s.m_padding, 1, 2, 3, 4, CCDBStyleSize::kEx); },
         "padding:1ex 4ex 2ex 3ex; "},
        {"colours", [](CCDBStyle& s) { s.m_textColor = Fixed(0x12, 0xAB, 0x0C); s.m_backColor = Fixed(255, 255, 255); },
         "color:#12AB0C; background-color:#FFFFFF; "},
        {"a colour without opacity is left out",
         [](CCDBStyle& s) { s.m_textColor = CCDBColor(CCDBColor::kFixed, CString(), CIColorRGBA{1, 2, 3, 0}); }, ""},
        {"border widths, styles of sides with a width", [](CCDBStyle& s) {
             // Held as top 2, bottom 0, left 0, right 2, which CSS order writes as 2px 2px 0px
             // 0px.
             SetSize(s.m_borderWidth, 2, 0, 0, 2, CCDBStyleSize::kPx);
             s.m_borderStyleTop = 1;
             // Bottom and left have zero width, so their styles 3 and 2 are skipped, and only the
             // top and right styles appear.
             s.m_borderStyleBottom = 3;
             s.m_borderStyleLeft = 2;
             s.m_borderStyleRight = 4;
             // Default-constructed colours write no border-colour declarations.
             s.m_borderColorTop = s.m_borderColorBottom = s.m_borderColorLeft = s.m_borderColorRight = CCDBColor();
         },
         "border-width:2px 2px 0px 0px; border-top-style:solid; border-right-style:double; "},
        {"uniform zero border", [](CCDBStyle& s) {
             SetSize(s.m_borderWidth, 0, 0, 0, 0, CCDBStyleSize::kPx);
             // With all widths equal, one border-width, one border-style taken from the top side
             // (0 gives none) and a single border-color are written.
             s.m_borderStyleTop = 0;
         },
         "border-width:0px; border-style:none; border-color:#000000; "},
        {"border colours per side", [](CCDBStyle& s) {
             SetSize(s.m_borderWidth, 1, 1, 1, 1, CCDBStyleSize::kPx);
             // Equal widths again fold the style into one border-style, and top style 8 writes
             // outset.
             s.m_borderStyleTop = 8;
             s.m_borderColorTop = Fixed(255, 0, 0);
             // The default colour on the bottom side writes nothing for that side.
             s.m_borderColorBottom = CCDBColor();
             s.m_borderColorLeft = Fixed(0, 0, 255);
             // Alpha 0 drops this side's colour, just as it drops the text colour in an earlier
             // row. That leaves per-side colours only for top and left.
             s.m_borderColorRight = CCDBColor(CCDBColor::kFixed, CString(), CIColorRGBA{9, 9, 9, 0});
         },
         "border-width:1px; border-style:outset; border-top-color:#FF0000; border-left-color:#0000FF; "},
        {"no border without a border unit", [](CCDBStyle& s) { s.m_borderStyleTop = 3; }, ""},
        {"custom settings last, as typed", [](CCDBStyle& s) { s.m_cursor = 2; s.m_customSettings = "z-index:3;float:left;"; },
         "cursor:crosshair; z-index:3;float:left; "},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh bare style, so fields set by one row cannot leak into the
        // next.
        CCDBStyle style = BareStyle();
        c.set(style);
        // The row name goes into the failure message to show which row failed.
        EXPECT_EQ(Declarations(style), c.expected) << c.name;
    }
}

TEST_F(StyleToCssTest, BackgroundPictureAndItsPlacement) {
    struct Case {
        const char* name;
        std::function<void(CCDBStyle&)> set;
        const char* expected;
    };
    // With the banner picture present, background-image is written first and the placement
    // follows. Y code 3 alone gives "left bottom", filling in left for x. X code 4 uses the custom
    // m_backX size and x code 2 writes center. When only one axis is custom, just that value is
    // written, as in 10px. Codes past their tables write the property with an empty value.
    const Case cases[] = {
        {"vertical position only", [](CCDBStyle& s) { s.m_backYMode = 3; },
         "background-image:url(gre/gre7.png); background-position:left bottom; "},
        {"custom horizontal position only", [](CCDBStyle& s) {
             s.m_backXMode = 4;
             SetSize(s.m_backX, 10, 10, 10, 10, CCDBStyleSize::kPx);
         },
         "background-image:url(gre/gre7.png); background-position:10px; "},
        {"both, with tiling and attachment", [](CCDBStyle& s) {
             s.m_backXMode = 2;
             s.m_backYMode = 4;
             SetSize(s.m_backY, 5, 5, 5, 5, CCDBStyleSize::kPercent);
             s.m_backRepeat = 2;
             s.m_backAttachment = 1;
         },
         "background-image:url(gre/gre7.png); background-position:center 5%; background-repeat:repeat-x; "
         "background-attachment:fixed; "},
        {"codes outside their tables", [](CCDBStyle& s) { s.m_backXMode = 5; s.m_backRepeat = 9; s.m_backAttachment = 3; },
         "background-image:url(gre/gre7.png); background-position:; background-repeat:; background-attachment:; "},
    };
    for (const Case& c : cases) {
        CCDBStyle style = BareStyle();
        // The background is set before c.set runs, so a row can still change the image fields.
        SetBannerBackground(style);
        c.set(style);
        EXPECT_EQ(Declarations(style), c.expected) << c.name;
    }
}

// None of these styles yields a picture address, and the test checks that the position, repeat and
// attachment codes added by placed() then write nothing either.
TEST_F(StyleToCssTest, NoPlacementWithoutAPictureAddress) {
    // placed takes the style by value, so each checked style gets its own copy with the placement
    // codes added.
    auto placed = [](CCDBStyle style) {
        style.m_backXMode = 1;
        style.m_backYMode = 1;
        style.m_backRepeat = 1;
        style.m_backAttachment = 2;
        return style;
    };
    CCDBStyle unknownStyle = BareStyle();
    SetBannerBackground(unknownStyle);
    // An unknown graphic style id.
    unknownStyle.m_backImage.m_greStyleId = "Missing";
    CCDBStyle failed = BareStyle();
    // The fixture's "fail" variant sets up a graphic style whose image cannot be made.
    SetBannerBackground(failed, "fail");
    CCDBStyle missingResource = BareStyle();
    missingResource.m_backImage.m_kind = CCDBImage::kResource;
    // A resource id that the project does not hold.
    missingResource.m_backImage.m_resourceId = "nothing";
    CCDBStyle library = BareStyle();
    library.m_backImage.m_kind = CCDBImage::kLibrary;
    // A library picture writes nothing here, even with a file name set.
    library.m_backImage.m_libraryFile = "photos\\a.jpg";
    CCDBStyle iconWithoutDocument = BareStyle();
    // A document icon needs a document, and Declarations passes none.
    iconWithoutDocument.m_backImage.m_kind = CCDBImage::kDocPrimaryIcon;

    for (const CCDBStyle* style : {&unknownStyle, &failed, &missingResource, &library, &iconWithoutDocument})
        EXPECT_EQ(Declarations(placed(*style)), "") << style->m_backImage.m_kind;
    EXPECT_EQ(gre.source.calls, 1);  // the unknown graphic style is never asked for
}

TEST_F(StyleToCssTest, DocumentColoursAndIconsComeFromTheDocument) {
    // Colours and icons that refer to the document resolve only when a document is passed. Without
    // one, the same style writes nothing at all.
    CCDBDoc document("Page");
    document.SetPrimaryColor(Fixed(0xC0, 0x10, 0x20));
    document.SetSecondaryIconId(CCDBProject::kNormalIconId);
    CCDBStyle style = BareStyle();
    style.m_textColor = DocumentPrimary();
    style.m_backImage.m_kind = CCDBImage::kDocSecondaryIcon;

    EXPECT_EQ(Declarations(style), "");
    // The expected address comes from the project itself, so the test does not depend on how
    // resource URLs are formed.
    const CString iconUrl = project->GetResourceUrlById(CCDBProject::kNormalIconId);
    // Guards against an empty address, which would otherwise still be compared as "url()".
    ASSERT_FALSE(iconUrl.IsEmpty());
    EXPECT_EQ(Declarations(style, &document), "color:#C01020; background-image:url(" + iconUrl + "); ");
}

TEST_F(StyleToCssTest, EmptySelectorGivesBareDeclarationsWithTheCallersFraming) {
    CCDBStyle style = BareStyle();
    style.m_fontWeight = 1;
    style.m_cursor = 3;
    CString out;
    // With empty indent and line end the declarations run together. With a selector, the braces
    // and header line use \r\n, while the caller's indent and line end frame each declaration.
    StyleToCss(project.get(), out, &style, CString(), nullptr, CString(), CString());
    EXPECT_EQ(out, "font-weight:bold;cursor:help;");
    // StyleToCss appends, so out is cleared before the second call.
    out.Empty();
    StyleToCss(project.get(), out, &style, ".Preview", nullptr, "  ", "\n");
    EXPECT_EQ(out, ".Preview {\r\n  font-weight:bold;\n  cursor:help;\n}\r\n");
}

TEST_F(StyleToCssTest, WorksWithoutAProject) {
    CCDBStyle style = BareStyle();
    style.m_textColor = Fixed(1, 2, 3);
    SetBannerBackground(style);
    CString out;
    // With a null project, plain declarations are still written, but the banner background is left
    // out.
    StyleToCss(nullptr, out, &style, CString(), nullptr, CString(), " ");
    EXPECT_EQ(out, "color:#010203; ");
}

}  // namespace
