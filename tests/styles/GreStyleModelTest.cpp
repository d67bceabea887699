// The rules of the graphic style dialogs: names of styles, new and copied styles, the size and
// family boxes of the Text Style page, and the colours a newly chosen picture starts from.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"
#include "styles/GreStyleList.h"
#include "styles/GreStylePageModel.h"

namespace {

// Styles are added in the order given, each 80 x 20.
std::unique_ptr<CCDBProject> ProjectWithStyles(std::initializer_list<const char*> names) {
    auto project = std::make_unique<CCDBProject>(CString("/nowhere/"));
    for (const char* name : names) project->m_greStyles.push_back(std::make_unique<CCDBGREStyle>(name, CSize{80, 20}));
    return project;
}

// Keeps the order given, so a sorted list can be compared as a whole vector.
std::vector<CString> Names(const std::vector<CCDBGREStyle*>& styles) {
    std::vector<CString> names;
    for (const CCDBGREStyle* style : styles) names.push_back(style->m_name);
    return names;
}

}  // namespace

TEST(GreStyleNames, NewNamesAreTrimmedAndUniqueWithoutRegardToCase) {
    auto project = ProjectWithStyles({"Heading", "Button"});
    const struct {
        const char* typed;
        GreNameCheck expected;
    } cases[] = {
        {" Menu ", kGreNameAccepted}, {"heading", kGreNameTaken}, {" BUTTON\t", kGreNameTaken},
        {"", kGreNameEmpty},          {"   ", kGreNameEmpty},       {"Heading 2", kGreNameAccepted},
    };
    // Names are trimmed of spaces and tabs before checking, and compared with existing names
    // ignoring case. So " BUTTON\t" is taken, while "Heading 2" is new. A name that is empty after
    // trimming is refused.
    for (const auto& c : cases)
        EXPECT_EQ(CheckGreStyleName(*project, TrimGreStyleName(c.typed), nullptr), c.expected) << c.typed;
    EXPECT_EQ(TrimGreStyleName(" Heading "), "Heading");
    EXPECT_EQ(GreStyleNameMessage(kGreNameEmpty), "You must enter a name");
    EXPECT_EQ(GreStyleNameMessage(kGreNameTaken), "A GRE Style with this name already exists.");
}

TEST(GreStyleNames, RenameRefusesWhatAddRefusesButLetsAStyleChangeItsOwnCase) {
    auto project = ProjectWithStyles({"Heading", "Button"});
    CCDBGREStyle& heading = *project->m_greStyles[0];
    // Rename refuses what adding would refuse and leaves the name unchanged when it does. A style
    // may take its own name in another case, and the name is stored trimmed.
    EXPECT_EQ(RenameGreStyle(*project, heading, ""), kGreNameEmpty);
    EXPECT_EQ(RenameGreStyle(*project, heading, "button"), kGreNameTaken);
    EXPECT_EQ(heading.m_name, "Heading");
    EXPECT_EQ(RenameGreStyle(*project, heading, " HEADING "), kGreNameAccepted);
    EXPECT_EQ(heading.m_name, "HEADING");
}

TEST(GreStyleList, BlankStylesAreFixedSizeAndCopiesKeepEverythingButIdAndName) {
    auto project = ProjectWithStyles({"Heading"});
    CCDBGREStyle& source = *project->m_greStyles[0];
    source.m_textRun.m_font.SetFaceName("Verdana");
    source.m_dropShadow = true;
    source.m_backImage.m_kind = CCDBImage::kLibrary;
    source.m_backImage.m_libraryFile = "buttons\\blue.png";

    // Without a source, the new style is 150 x 30, fixed size, with no drop shadow.
    CCDBGREStyle* blank = AddGreStyle(*project, "Blank", nullptr);
    EXPECT_EQ(blank->m_name, "Blank");
    EXPECT_EQ(blank->m_width, 150);
    EXPECT_EQ(blank->m_height, 30);
    EXPECT_EQ(blank->m_widthMode, CCDBGREStyle::kFixedSize);
    EXPECT_FALSE(blank->m_dropShadow);

    // A copy gets a fresh id, different from both existing styles, and the project can find it by
    // that id. Font, shadow and background picture all come from the source.
    CCDBGREStyle* copy = AddGreStyle(*project, "Copy", &source);
    ASSERT_EQ(project->m_greStyles.size(), 3u);
    EXPECT_EQ(copy->m_name, "Copy");
    EXPECT_NE(copy->m_id, source.m_id);
    EXPECT_NE(copy->m_id, blank->m_id);
    EXPECT_EQ(copy->m_textRun.m_font.GetFaceName(), "Verdana");
    EXPECT_TRUE(copy->m_dropShadow);
    EXPECT_EQ(copy->m_backImage, source.m_backImage);
    EXPECT_EQ(project->FindGREStyleById(copy->m_id), copy);
}

TEST(GreStyleList, ListsSortByNameAndDeletionRemovesOnlyListedStyles) {
    auto project = ProjectWithStyles({"beta", "Alpha", "gamma", "Beta 2"});
    // Sorting ignores case: "Alpha" comes first although it is stored second, and "beta" comes
    // before "Beta 2" because it is a prefix of it.
    EXPECT_EQ(Names(GreStylesByName(*project)), (std::vector<CString>{"Alpha", "beta", "Beta 2", "gamma"}));
    CCDBGREStyle stranger("Stranger");
    // A style the project does not hold is refused. Deleting index 1 removes "Alpha".
    EXPECT_FALSE(DeleteGreStyle(*project, &stranger));
    EXPECT_TRUE(DeleteGreStyle(*project, project->m_greStyles[1].get()));
    EXPECT_EQ(Names(GreStylesByName(*project)), (std::vector<CString>{"beta", "Beta 2", "gamma"}));
}

TEST(GreTextPage, SizeBoxReadsTheNumberAsANegativeHeight) {
    const struct {
        const char* text;
        int height;
    } cases[] = {
        {"12", -12}, {" 14 ", -14}, {"Default", 0}, {"abc", 0}, {"", 0}, {"-9", 9}, {"99999", -2048}, {"10pt", -10},
    };
    // The leading number is read and anything after it is ignored (10pt gives -10). Text with no
    // leading number gives 0, a leading minus gives a positive height, and large values are capped
    // at 2048.
    for (const auto& c : cases) EXPECT_EQ(ParseGreFontSize(c.text), c.height) << c.text;
    // Formatting shows the magnitude, so -12 and 12 both read 12, and INT_MIN prints its full
    // magnitude.
    EXPECT_EQ(FormatGreFontSize(-12), "12");
    EXPECT_EQ(FormatGreFontSize(12), "12");
    EXPECT_EQ(FormatGreFontSize(INT_MIN), "2147483648");
    // Default comes first, then 19 sizes ending with 72, with 14 at position 8.
    const std::vector<CString> sizes = GreFontSizeTexts();
    ASSERT_EQ(sizes.size(), 20u);
    EXPECT_EQ(sizes[0], "Default");
    EXPECT_EQ(sizes[8], "14");
    EXPECT_EQ(sizes[19], "72");
}

TEST(GreTextPage, AFaceThatIsNotInstalledStaysTheStoredFace) {
    const std::vector<CString> installed{"DejaVu Serif", "dejavu sans", "Liberation Mono", "DejaVu Serif"};
    const struct {
        const char* stored;
        std::vector<CString> names;
        int selected;
    } cases[] = {
        {"Verdana", {"dejavu sans", "DejaVu Serif", "Liberation Mono", "Verdana"}, 3},
        {"Arial", {"Arial", "dejavu sans", "DejaVu Serif", "Liberation Mono"}, 0},
        {"DEJAVU SERIF", {"dejavu sans", "DejaVu Serif", "Liberation Mono"}, 1},
        {"", {"dejavu sans", "DejaVu Serif", "Liberation Mono"}, 0},
    };
    for (const auto& c : cases) {
        // Installed names have duplicates removed and are sorted ignoring case. A stored face that
        // is not installed is inserted at its sorted place and selected (Verdana last, Arial
        // first). A face installed under another case selects the installed spelling instead. An
        // empty stored face selects the first entry, or -1 when the list is empty.
        const CGreFamilyList list = MakeGreFamilyList(installed, c.stored);
        EXPECT_EQ(list.names, c.names) << c.stored;
        EXPECT_EQ(list.selected, c.selected) << c.stored;
    }
    EXPECT_EQ(MakeGreFamilyList({}, "").selected, -1);
    // Face names are cut to 31 characters.
    EXPECT_EQ(LimitGreFaceName(CString(std::string(40, 'x').c_str())).GetLength(), 31);
}

TEST(GreTextPage, StoredValuesOutsideAListSelectNothing) {
    // A stored value that the choice list does not contain gives -1, so the box selects nothing.
    EXPECT_EQ(FindGreChoice(GreHorizontalAlignments(), 2), 2);
    EXPECT_EQ(FindGreChoice(GreHorizontalAlignments(), 3), -1);
    EXPECT_EQ(FindGreChoice(GreGradientKinds(), 5), 5);
    EXPECT_EQ(FindGreChoice(GreGradientKinds(), -1), -1);
    ASSERT_EQ(GreImagePlacements().size(), 12u);
    EXPECT_EQ(GreImagePlacements()[11].textId, 9931u);
    EXPECT_EQ(FindGreChoice(GreImagePlacements(), 12), -1);
}

TEST(GreImagePages, ANewPictureStartsFromTheColourItsNameCarries) {
    auto project = ProjectWithStyles({"Heading"});
    const CIColorRGBA grey{128, 128, 128, 255};
    const struct {
        int kind;
        const char* file;
        bool hint;
        CIColorRGBA color;
    } cases[] = {
        {CCDBImage::kLibrary, "buttons\\btn__bg#FF0000.png", true, {255, 0, 0, 255}},
        {CCDBImage::kLibrary, "buttons\\BTN__BG#00ff80.PNG", true, {0, 255, 128, 255}},
        {CCDBImage::kLibrary, "buttons\\plain.png", false, grey},
        {CCDBImage::kNone, "buttons\\btn__bg#FF0000.png", false, grey},
        {CCDBImage::kDocPrimaryIcon, "", false, grey},
    };
    // The start colour comes from a __bg#RRGGBB tag in a library picture's file name, read without
    // regard to case. The hint is written on every call; it is set to the opposite value
    // beforehand to show this. Any other kind, or a library file without a tag, gives mid grey.
    for (const auto& c : cases) {
        CCDBImage image;
        image.m_kind = c.kind;
        image.m_libraryFile = c.file;
        bool hint = !c.hint;
        EXPECT_EQ(GreImageStartColor(project.get(), image, &hint), c.color) << c.file;
        EXPECT_EQ(hint, c.hint) << c.file;
    }

    CCDBGREStyle& style = *project->m_greStyles[0];
    const CCDBGREStyle before = style;
    // Only the overlay picture's three colours are set, each to the fixed colour. The background
    // picture's three colours stay as they were.
    SetGreImageStartColors(GreOverlayFields(style), CIColorRGBA{255, 0, 0, 255});
    for (const CCDBColor& color : {style.m_overlayResetColor, style.m_overlaySourceColor, style.m_overlayNewColor}) {
        EXPECT_EQ(color.m_kind, CCDBColor::kFixed);
        EXPECT_EQ(color.m_rgba, (CIColorRGBA{255, 0, 0, 255}));
    }
    EXPECT_EQ(style.m_backResetColor, before.m_backResetColor);
    EXPECT_EQ(style.m_backSourceColor, before.m_backSourceColor);
    EXPECT_EQ(style.m_backNewColor, before.m_backNewColor);
}
