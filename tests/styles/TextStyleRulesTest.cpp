// The rules of the text style editors: size texts, font lists, names of new and renamed styles,
// the rewriting of a renamed style's uses, and the preview page.
#include <gtest/gtest.h>

#include <memory>

#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZVar.h"
#include "script/ScriptClasses.h"
#include "styles/FontFamilyList.h"
#include "styles/StyleLibraryEdits.h"
#include "styles/StylePreview.h"
#include "styles/TextStyleChoices.h"

namespace {

// Fills all four sides and the unit, so each case states a whole stored size in one call.
CCDBStyleSize Size(int top, int bottom, int left, int right, int unit) {
    CCDBStyleSize size;
    size.m_top = top;
    size.m_bottom = bottom;
    size.m_left = left;
    size.m_right = right;
    size.m_unit = unit;
    return size;
}

}  // namespace

// Digits survive, plus a minus only as the first character kept: "--5" loses its second minus,
// "12-3" loses the minus after its digits, and " 7 pt" loses its spaces and letters; a lone "-"
// stays.
TEST(TextStyleSizes, SizeBoxKeepsALeadingMinusAndDigits) {
    const struct { const char* typed; const char* kept; } cases[] = {
        {"1a2", "12"}, {"--5", "-5"}, {"x", ""}, {"-", "-"}, {"12-3", "123"}, {" 7 pt", "7"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FilterSizeText(c.typed), c.kept) << c.typed;
}

TEST(TextStyleSizes, StoredSizesShowAsTheBoxesShowThem) {
    // One number shows only while all four sides agree: 12 everywhere gives "12", a left side of
    // 12 among 10s gives "-1", and zeros under unit 1 give an empty box.
    EXPECT_EQ(FontSizeText(Size(12, 12, 12, 12, 2)), "12");
    EXPECT_EQ(FontSizeText(Size(0, 0, 0, 0, 1)), "");
    EXPECT_EQ(FontSizeText(Size(10, 10, 12, 10, 2)), "-1");
    // Indentation and spacings show 0 while their unit is not set, whatever the values.
    EXPECT_EQ(SingleSizeValue(Size(5, 5, 5, 5, 0)), 0);
    EXPECT_EQ(SingleSizeValue(Size(5, 5, 5, 5, 6)), 5);
    // A left side of 4 among 5s gives -1, the same mixed marker that shows as "-1" above.
    EXPECT_EQ(SingleSizeValue(Size(5, 5, 4, 5, 6)), -1);
}

TEST(TextStyleChoices, ListsHoldTheirNumbersAndUnknownValuesSelectNothing) {
    const StyleChoices& capitals = GetStyleChoices(StyleChoiceList::kCapitalization);
    ASSERT_EQ(capitals.size(), 5u);
    EXPECT_EQ(capitals[4].stringId, 8234u);
    // Value 7 is not among the horizontal alignments, so no entry is selected.
    EXPECT_EQ(FindChoiceIndex(GetStyleChoices(StyleChoiceList::kHorizontalAlign), 7), -1);
    EXPECT_EQ(GetStyleChoices(StyleChoiceList::kCursor).back().value, 15);
    // Letter spacing has no "%", line spacing offers "Lines" (9).
    const StyleChoices letters = GetUnitChoices(false);
    EXPECT_EQ(FindChoiceIndex(letters, 8), -1);
    const StyleChoices lines = GetUnitChoices(true, true);
    EXPECT_EQ(lines.back().value, 9);
    EXPECT_EQ(lines.back().stringId, 9008u);
    // A unit that is not set shows "pixels".
    EXPECT_EQ(FindUnitIndex(lines, 0), 0);
    // Unlike FindChoiceIndex, the unset unit 0 maps to the first entry rather than -1; value 8
    // sits at index 7, so the lookup goes by stored value, not by position.
    EXPECT_EQ(FindUnitIndex(lines, 8), 7);
}

// Reading trims spaces and quotes and takes the first generic family out as a number (1
// sans-serif, 2 serif, 3 monospace, in any case), dropping later ones; writing puts the generic
// last in lower case and quotes names with spaces. An empty entry between names is kept, a
// trailing one is not.
TEST(FontFamilyList, ListsReadAndWriteAsTheDialogShowsThem) {
    const struct {
        const char* stored;
        std::vector<CString> fonts;
        int generic;
        const char* written;
    } cases[] = {
        {"Verdana,sans-serif", {"Verdana"}, 1, "Verdana,sans-serif"},
        {"\"Times New Roman\", serif, Arial", {"Times New Roman", "Arial"}, 2, "\"Times New Roman\",Arial,serif"},
        {"Arial,,Verdana", {"Arial", "", "Verdana"}, 0, "Arial,,Verdana"},
        {"Courier,monospace,serif", {"Courier"}, 3, "Courier,monospace"},
        {"", {}, 0, ""},
        {"Arial,", {"Arial"}, 0, "Arial"},
        {"SERIF", {}, 2, "serif"},
    };
    for (const auto& c : cases) {
        const FontFamilyList list = ParseFontFamilyList(c.stored);
        EXPECT_EQ(list.fonts, c.fonts) << c.stored;
        EXPECT_EQ(list.generic, c.generic) << c.stored;
        // Writing from the parsed parts checks the whole round trip from stored text to saved
        // text.
        EXPECT_EQ(JoinFontFamilyList(list.fonts, list.generic), c.written) << c.stored;
    }
}

TEST(FontFamilyList, GenericNamesAmongFontsAndStyleBreakingCharactersAreDropped) {
    // A generic name typed among the fonts is dropped; with generic 0 nothing is appended.
    EXPECT_EQ(JoinFontFamilyList({"Arial", "cursive"}, 0), "Arial");
    EXPECT_EQ(JoinFontFamilyList({}, 2), "serif");
    EXPECT_EQ(JoinFontFamilyList({"Arial"}, 0), "Arial");
    // A typed name cannot close the rule or the style block it is written into.
    EXPECT_EQ(CleanFontName("  x}</style><script>alert(1);{ "), "x/stylescriptalert(1)");
    // Outer spaces are trimmed and braces, angle brackets, semicolons and double quotes removed,
    // while slashes, colons and parentheses stay; "My Font;" loses its semicolon and is then
    // quoted for its space.
    EXPECT_EQ(JoinFontFamilyList({"Evil\";}body{color:red", "My Font;"}, 0), "Evilbodycolor:red,\"My Font\"");
}

// Names go to lower case, lose spaces and any character outside ASCII letters, digits and
// underscore, and get an "a" in front when they would start with a digit.
TEST(StyleNames, TypedNamesBecomeClassNames) {
    const struct { const char* typed; const char* className; } cases[] = {
        {"\xDC" "ber Stil", "berstil"}, {"2col", "a2col"}, {"---", ""}, {"Note", "note"}, {"My_Box 2", "my_box2"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeStyleClassName(c.typed), c.className) << c.typed;
}

TEST(StyleNames, NewAndRenamedNamesAreCheckedAgainstTheLibrary) {
    CCDBStyleLib library;
    CCDBStyle* body = library.AddStyle(new CCDBStyle("body", "Body Text", CCDBStyle::kClass));
    library.AddStyle(new CCDBStyle("note", "Note", CCDBStyle::kClass));
    CString className;
    // An empty name is reported as kEmpty, not as the kNoClassName its empty class name would
    // give.
    EXPECT_EQ(CheckNewStyleName(library, "", className), StyleNameCheck::kEmpty);
    EXPECT_EQ(CheckNewStyleName(library, "---", className), StyleNameCheck::kNoClassName);
    // "NOTE!" derives "note", the other style's class name.
    EXPECT_EQ(CheckNewStyleName(library, "NOTE!", className), StyleNameCheck::kTaken);  // class name in another case
    // "body text" derives "bodytext", which is no style's class name, so the clash is with the
    // display name "Body Text", compared without case.
    EXPECT_EQ(CheckNewStyleName(library, "body text", className), StyleNameCheck::kTaken);
    EXPECT_EQ(CheckNewStyleName(library, "Quote", className), StyleNameCheck::kOk);
    EXPECT_EQ(className, "quote");

    // Keeping its own name, or changing only the case, is no conflict.
    EXPECT_EQ(CheckStyleRename(library, *body, "Body Text", className), StyleNameCheck::kOk);
    // "BODY" derives "body", the style's own class name.
    EXPECT_EQ(CheckStyleRename(library, *body, "BODY", className), StyleNameCheck::kOk);
    EXPECT_EQ(CheckStyleRename(library, *body, "note", className), StyleNameCheck::kTaken);
    // "  Main" derives "main"; leading spaces are ignored.
    EXPECT_EQ(CheckStyleRename(library, *body, "  Main", className), StyleNameCheck::kOk);
    EXPECT_EQ(className, "main");
    EXPECT_EQ(CheckStyleRename(library, *body, "", className), StyleNameCheck::kEmpty);
}

TEST(StyleNames, AddedStylesAreBlankOrCopiesAndDeletedOnesLeaveTheLibrary) {
    CCDBStyleLib library;
    CCDBStyle* system = library.AddStyle(new CCDBStyle("normal", "Normal", CCDBStyle::kElement));
    system->m_system = true;
    system->m_cursor = 5;
    // Without a source, the new style is a blank class style with the default font list.
    CCDBStyle* blank = AddNewStyle(library, nullptr, "note", "Note");
    EXPECT_EQ(blank->m_kind, CCDBStyle::kClass);
    EXPECT_EQ(blank->m_fontFamily, "Verdana,sans-serif");
    EXPECT_EQ(blank->m_id, 1);
    // The copy takes the source's settings, such as cursor 5, but not its system flag, and gets
    // the new names.
    CCDBStyle* copy = AddNewStyle(library, system, "quote", "Quote");
    EXPECT_EQ(copy->m_cursor, 5);
    EXPECT_FALSE(copy->m_system);
    EXPECT_EQ(copy->GetName(), "quote");
    EXPECT_EQ(copy->GetDisplayName(), "Quote");
    EXPECT_EQ(copy->m_id, 2);
    EXPECT_TRUE(DeleteStyle(library, blank));
    // The pointer is no longer in the library, so a second delete returns false and the count
    // stays at two.
    EXPECT_FALSE(DeleteStyle(library, blank));
    EXPECT_EQ(library.GetCount(), 2);
}

class StyleRenameTest : public ::testing::Test {
protected:
    StyleRenameTest() {
        RegisterScriptClasses();
        RegisterProjectDbClasses();
    }

    // Documents can hang under other documents, so the rename can be seen to reach nested pages.
    CCDBDoc* AddDocument(CCDBBase& parent, const char* html) {
        auto* document = new CCDBDoc("Page");
        document->m_html = html;
        parent.AddChild(document);
        return document;
    }

    // A component whose settings hold a style, a text and a menu.
    CCDBComp* AddComponent(CCDBPageTemplate& layout) {
        // Main holds a style-kind value, a plain text value and an object value pointing at
        // m_menu, whose three plain text members name styles.
        auto* script = new CZScript(false);
        auto* main = new CZClass(CZClass::kMain, "Navigation", CZAttrClass());
        script->m_classes.emplace_back(main);
        main->m_members.m_vars.AddVar(new CZVar("TitleStyle", new CZValue(CZValue::kStyle, "a")));
        main->m_members.m_vars.AddVar(new CZVar("Caption", new CZValue("a")));
        m_menu = std::make_unique<CZClass>(CZClass::kMain, "menu", CZAttrClass());
        for (const char* member : {"ItemStyleNormal", "ItemStyleDown", "ItemStyleOver"})
            m_menu->m_members.m_vars.AddVar(new CZVar(member, new CZValue("a")));
        // "ab" contains the old name without being equal to it.
        m_menu->m_members.m_vars.SetValue("ItemStyleDown", CZValue("ab"));
        main->m_members.m_vars.AddVar(new CZVar("Menu", new CZValue(m_menu.get())));
        auto* component = new CCDBComp("c");
        component->SetScript(script);
        return layout.AddComponent(component);
    }

    std::unique_ptr<CZClass> m_menu;  // objects belong to a running script's heap, not to the value
    CCDBProject m_project{CString()};
};

TEST_F(StyleRenameTest, ExactClassAttributesAndStyleSettingsFollowTheNewName) {
    CCDBStyle* style = m_project.m_styleLib.AddStyle(new CCDBStyle("a", "A", CCDBStyle::kClass));
    // An exact "a", a list "a b" that contains it, and "A", which differs only in case.
    CCDBDoc* top = AddDocument(m_project.m_root, "<p class=\"a\">x</p><p class=\"a b\">y</p><p class=\"A\">z</p>");
    CCDBDoc* nested = AddDocument(*top, "<span class=\"a\">n</span>");
    m_project.m_layouts.push_back(std::make_unique<CCDBPageTemplate>(CString("Standard")));
    CCDBPageTemplate& layout = *m_project.m_layouts.back();
    layout.m_markup = "<div class=\"a\"></div><div class=\"ab\"></div>";
    CCDBComp* component = AddComponent(layout);

    // Only attributes whose whole value equals the old class name are rewritten, at every document
    // depth and in the layout markup; "ab", "a b" and "A" stay.
    RenameStyle(m_project, *style, "B", "b");

    EXPECT_EQ(style->GetName(), "b");
    EXPECT_EQ(style->GetDisplayName(), "B");
    EXPECT_EQ(top->m_html, "<p class=\"b\">x</p><p class=\"a b\">y</p><p class=\"A\">z</p>");
    EXPECT_EQ(nested->m_html, "<span class=\"b\">n</span>");
    EXPECT_EQ(layout.m_markup, "<div class=\"b\"></div><div class=\"ab\"></div>");
    EXPECT_EQ(component->FindVariable("TitleStyle")->m_text, "b");
    EXPECT_EQ(component->FindVariable("TitleStyle")->m_kind, CZValue::kStyle);
    EXPECT_EQ(component->FindVariable("Caption")->m_text, "a");  // an ordinary text keeps the word
    // The item style members follow the rename although they were created as plain text values,
    // while the plain Caption does not.
    EXPECT_EQ(m_menu->m_members.m_vars.GetString("ItemStyleNormal"), "b");
    EXPECT_EQ(m_menu->m_members.m_vars.GetString("ItemStyleDown"), "ab");
    EXPECT_EQ(m_menu->m_members.m_vars.GetString("ItemStyleOver"), "b");
}

TEST(StylePreview, PageColourKeepsTheSampleReadable) {
    CCDBStyle style("x", "X", CCDBStyle::kClass);  // black text, no background
    const CString page = BuildStylePreviewPage(nullptr, style);
    EXPECT_NE(page.Find("background-color:#FFFFFF"), -1);
    // The page opens with the .Preview rule, CRLF line ends, tab indents and the default font
    // list.
    EXPECT_EQ(page.Find("<html><head><style type=\"text/css\">.Preview {\r\n\tfont-family:Verdana,sans-serif;\r\n"), 0);
    EXPECT_NE(page.Find("<p class=\"Preview\">A quick brown fox jumps over the lazy dog.</p></td></tr></table>\r\n"
                        "</body></html>\r\n"), -1);

    // A set background decides, otherwise the text colour does: brightness 128 and up gets the
    // dark page #333333 and anything below gets the white page, as the two greys show.
    const struct { CIColorRGBA text; CIColorRGBA back; const char* page; } cases[] = {
        {{0, 0, 0, 255}, {0, 0, 0, 0}, "#FFFFFF"},
        {{255, 255, 255, 255}, {0, 0, 0, 0}, "#333333"},
        {{255, 255, 255, 255}, {0, 0, 128, 255}, "#FFFFFF"},  // dark blue background decides
        {{0, 0, 0, 255}, {255, 255, 255, 255}, "#333333"},
        {{128, 128, 128, 255}, {0, 0, 0, 0}, "#333333"},      // brightness 128
        {{127, 127, 127, 255}, {0, 0, 0, 0}, "#FFFFFF"},
    };
    for (const auto& c : cases) {
        style.m_textColor = CCDBColor(c.text);
        // Alpha 0 in a case means no background, stored as an empty colour.
        style.m_backColor = c.back.a ? CCDBColor(c.back) : CCDBColor();
        EXPECT_EQ(GetPreviewPageColor(nullptr, style), c.page);
    }
}

TEST(StylePreview, PicturesOfTheRulePointIntoTheSiteFolder) {
    // Relative addresses resolve against the project folder plus site/ and are written as file
    // URLs with spaces as %20.
    CCDBProject project("/tmp/my gre/site project/");
    project.SetFileName("p.twk");
    CCDBStyle style("x", "X", CCDBStyle::kClass);
    style.m_customSettings = "background-image:url(res/pics/a.png);list-style-image:url(gre/gre1.png)";
    const CString page = BuildStylePreviewPage(&project, style);
    EXPECT_NE(page.Find("url(file:///tmp/my%20gre/site%20project/site/res/pics/a.png)"), -1) << page.c_str();
    EXPECT_NE(page.Find("url(file:///tmp/my%20gre/site%20project/site/gre/gre1.png)"), -1) << page.c_str();
}
