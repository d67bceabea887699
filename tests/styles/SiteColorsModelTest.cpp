/*
 * Tests the site colour list and the swatch helpers. It covers how colours split into two columns
 * and where each row's swatch, number and name sit. It also covers how picked colours and scheme
 * colours are stored into a project, where the scheme file dialogs start and what extension they
 * add, and how a swatch looks for each kind of colour. The list layout agrees with the column
 * split: colour 15 of 28 heads the second column in both. The folder test stores its settings in a
 * hive under a temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Paths.h"
#include "app/Settings.h"
#include "projectdb/CCDBProject.h"
#include "styles/ColorColumns.h"
#include "styles/ColorSwatchLook.h"
#include "styles/SiteColorsModel.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// Colour i has red i and blue 9. Green is a parameter, so a scheme built with a different green
// shows which colours it changed.
std::unique_ptr<CCDBProject> ProjectWithColors(int count, uint8_t green = 40) {
    auto project = std::make_unique<CCDBProject>(CString());
    for (int i = 0; i < count; ++i)
        project->m_siteColors.push_back(std::make_unique<CCDBSiteColor>(
            CString::Formatted("Colour %d", i + 1), CString(), 1, CIColorRGBA{static_cast<uint8_t>(i), green, 9, 255}));
    return project;
}

}  // namespace

TEST(ColorColumns, LeftColumnTakesTheLargerHalf) {
    // Rows are the count halved and rounded up, so the left column takes the extra colour of an
    // odd count: 3 colours give 2 rows.
    EXPECT_EQ(GetColorColumnRows(0), 0);
    EXPECT_EQ(GetColorColumnRows(1), 1);
    EXPECT_EQ(GetColorColumnRows(3), 2);
    EXPECT_EQ(GetColorColumnRows(28), 14);
    struct Case {
        int index, count, column, row;
    } cases[] = {{0, 1, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 1}, {2, 3, 1, 0}, {13, 28, 0, 13}, {14, 28, 1, 0}, {27, 28, 1, 13}};
    for (const Case& c : cases) {
        const CColorColumnSlot slot = GetColorColumnSlot(c.index, c.count);
        EXPECT_EQ(slot.column, c.column) << c.index << " of " << c.count;
        EXPECT_EQ(slot.row, c.row) << c.index << " of " << c.count;
    }
}

TEST(SiteColorList, RowsOfTwoColumns) {
    using namespace sitecolorlist;
    // Rows are 25 pixels by default, so the height is the row count times 25.
    EXPECT_EQ(GetListHeight(28), 14 * 25);
    EXPECT_EQ(GetListHeight(1), 25);
    // With width 400, each column is 200 wide. The swatch is 20 square and inset 2 from the
    // column's corner. The number follows at 32, the name at 56, and the name ends 8 before the
    // column edge (192, 392).
    const CRowPlace first = GetRowPlace(0, 28, 400);
    EXPECT_EQ(first.swatch, (CRect{2, 2, 22, 22}));
    EXPECT_EQ(first.number, (CRect{32, 2, 52, 23}));
    EXPECT_EQ(first.name, (CRect{56, 2, 192, 23}));
    const CRowPlace fifteenth = GetRowPlace(14, 28, 400);  // heads the second column
    EXPECT_EQ(fifteenth.swatch, (CRect{202, 2, 222, 22}));
    EXPECT_EQ(fifteenth.name.right, 392);
    EXPECT_EQ(GetRowPlace(13, 28, 400).row, (CRect{0, 325, 200, 350}));
    // A wider number and taller rows for a larger font.
    const CRowPlace large = GetRowPlace(15, 28, 400, 30, 31);
    EXPECT_EQ(large.name.left, 266);
    EXPECT_EQ(large.swatch, (CRect{202, 31 + 5, 222, 31 + 25}));
    EXPECT_EQ(GetListHeight(28, 31), 14 * 31);
}

TEST(SiteColorList, PickedColoursGoIntoTheProjectColour) {
    auto project = ProjectWithColors(4);
    const CString id = project->GetSiteColor(2)->m_id;
    // The result tells whether the project changed. Storing replaces only the value; id and name
    // stay.
    EXPECT_TRUE(StorePickedSiteColor(*project, 2, CCDBColor(CIColorRGBA{1, 2, 3, 255})));
    EXPECT_EQ(project->GetSiteColor(2)->m_rgba, (CIColorRGBA{1, 2, 3, 255}));
    EXPECT_EQ(project->GetSiteColor(2)->m_id, id);
    EXPECT_EQ(project->GetSiteColor(2)->m_name, "Colour 3");
    // A link stores the value it carries; no colour, a place outside the list or the same value
    // changes nothing.
    EXPECT_TRUE(StorePickedSiteColor(*project, 1, CCDBColor(CCDBColor::kSiteColor, id, {7, 7, 7, 255})));
    EXPECT_EQ(project->GetSiteColor(1)->m_rgba, (CIColorRGBA{7, 7, 7, 255}));
    EXPECT_FALSE(StorePickedSiteColor(*project, 0, CCDBColor()));
    EXPECT_EQ(project->GetSiteColor(0)->m_rgba, (CIColorRGBA{0, 40, 9, 255}));
    EXPECT_FALSE(StorePickedSiteColor(*project, 4, CCDBColor(CIColorRGBA{1, 2, 3, 255})));
    EXPECT_FALSE(StorePickedSiteColor(*project, -1, CCDBColor(CIColorRGBA{1, 2, 3, 255})));
    EXPECT_FALSE(StorePickedSiteColor(*project, 2, CCDBColor(CIColorRGBA{1, 2, 3, 255})));
}

TEST(SiteColorList, SchemeChangesOnlyTheColoursBothHave) {
    auto project = ProjectWithColors(28);
    const auto scheme = ProjectWithColors(20, 200);
    const CString firstName = project->GetSiteColor(0)->m_name;
    const CString firstId = project->GetSiteColor(0)->m_id;
    // Returns how many colours were copied, which is the smaller of the two counts. Names and ids
    // stay with the project, and the target keeps its own count.
    EXPECT_EQ(ApplyColorScheme(*project, *scheme), 20);
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(project->GetSiteColor(i)->m_rgba.g, i < 20 ? 200 : 40) << "colour " << i + 1;
    EXPECT_EQ(project->GetSiteColor(0)->m_name, firstName);
    EXPECT_EQ(project->GetSiteColor(0)->m_id, firstId);
    // A longer scheme leaves its extra colours out.
    auto small = ProjectWithColors(3);
    EXPECT_EQ(ApplyColorScheme(*small, *project), 3);
    EXPECT_EQ(small->GetSiteColorCount(), 3);
}

TEST(SiteColorList, FileDialogsStartWhereTheLastFileWas) {
    TempFolder temp;
    CTestSettingsHives hives(temp / "settings");
    // With nothing stored yet, the dialogs start in the documents folder.
    EXPECT_EQ(GetColorSchemeStartFolder(), GetDocumentsFolder());
    // Only the file's folder is kept, with a trailing slash, under the current user's
    // ImportColorSchemeLastPath setting.
    StoreColorSchemeFolder("/data/schemes/blue.twkcolor");
    EXPECT_EQ(GetColorSchemeStartFolder(), "/data/schemes/");
    CString stored;
    EXPECT_TRUE(GetSettingString("ImportColorSchemeLastPath", stored, HKEY_CURRENT_USER));
    EXPECT_EQ(stored, "/data/schemes/");

    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"/a/blue", "/a/blue.twkcolor"}, {"/a/blue.twkcolor", "/a/blue.twkcolor"},
                 {"/a.b/blue", "/a.b/blue.twkcolor"}, {"/a/blue.txt", "/a/blue.txt"}};
    // The extension is added only when the file part has none. A dot in a folder name does not
    // count, and a different extension is kept.
    for (const Case& c : cases) EXPECT_EQ(WithColorSchemeExtension(c.in), c.out);
}

TEST(ColorSwatchLook, EachKindHasItsLook) {
    auto project = ProjectWithColors(4);
    project->GetSiteColor(2)->m_rgba = {20, 20, 200, 255};   // dark: white number
    project->GetSiteColor(3)->m_rgba = {250, 250, 150, 255}; // light: black number
    // A link takes its fill from the project, not from the empty value it carries. Its label is
    // the 1-based colour number, drawn in white on dark colours.
    const CColorSwatchLook third = DescribeColorSwatch(CCDBColor(CCDBColor::kSiteColor, project->GetSiteColor(2)->m_id, {}), project.get());
    EXPECT_FALSE(third.checker);
    EXPECT_EQ(third.label, "3");
    EXPECT_TRUE(third.whiteLabel);
    EXPECT_EQ(third.fill, (CIColorRGBA{20, 20, 200, 255}));
    const CColorSwatchLook fourth = DescribeColorSwatch(CCDBColor(CCDBColor::kSiteColor, project->GetSiteColor(3)->m_id, {}), project.get());
    EXPECT_EQ(fourth.label, "4");
    EXPECT_FALSE(fourth.whiteLabel);
    // A link to a colour the project lacks: no number, the colour as it resolves.
    const CColorSwatchLook missing = DescribeColorSwatch(CCDBColor(CCDBColor::kSiteColor, "gone", {9, 9, 9, 255}), project.get());
    EXPECT_EQ(missing.label, "");
    EXPECT_FALSE(missing.checker);
    // The carried (9, 9, 9) is not used for the fill.
    EXPECT_EQ(missing.fill, (CIColorRGBA{0, 0, 0, 255}));

    struct Case {
        CCDBColor color;
        CIColorRGBA tint;
        const char* label;
    } checkers[] = {
        {CCDBColor(), {210, 210, 210, 255}, ""},
        {CCDBColor(CCDBColor::kDocPrimary, "", {0, 0, 0, 255}), {190, 230, 255, 255}, "P"},
        {CCDBColor(CCDBColor::kDocSecondary, "", {0, 0, 0, 255}), {255, 230, 190, 255}, "S"},
    };
    // No colour and the two document colours are drawn as checkers, each kind with its own tint
    // and letter, inside fixed grey frames.
    for (const Case& c : checkers) {
        const CColorSwatchLook look = DescribeColorSwatch(c.color, project.get());
        EXPECT_TRUE(look.checker);
        EXPECT_EQ(look.checkerTint, c.tint);
        EXPECT_EQ(look.label, c.label);
        EXPECT_EQ(look.frameLight, (CIColorRGBA{192, 192, 192, 255}));
        EXPECT_EQ(look.frameDark, (CIColorRGBA{128, 128, 128, 255}));
    }

    // A fixed colour's frame: lighter and less saturated above, darker below; greys stay grey.
    const CColorSwatchLook grey = DescribeColorSwatch(CCDBColor(CIColorRGBA{100, 100, 100, 255}), nullptr);
    // For grey 100, the light frame comes out near 202 and the dark frame near 23, with all
    // channels kept equal.
    EXPECT_NEAR(grey.frameLight.r, 202, 1);
    EXPECT_NEAR(grey.frameDark.r, 23, 1);
    EXPECT_EQ(grey.frameLight.g, grey.frameLight.r);
    EXPECT_EQ(grey.frameDark.b, grey.frameDark.r);
    EXPECT_EQ(grey.label, "");
    EXPECT_EQ(GetSwatchOuterFrameColor(true), (CIColorRGBA{0, 0, 0, 255}));
    EXPECT_EQ(GetSwatchOuterFrameColor(false), (CIColorRGBA{128, 128, 128, 255}));
}

TEST(ColorSwatchLook, GeometryOfSwatchCheckerAndPlaceholder) {
    EXPECT_EQ(GetColorSwatchRect({0, 0, 100, 20}, false, {0, 0}), (CRect{0, 0, 100, 20}));
    // m = (20 - 12) / 2 = 4: at the right with a margin of 8.
    EXPECT_EQ(GetColorSwatchRect({0, 0, 100, 20}, true, {16, 12}), (CRect{76, 4, 92, 16}));
    // The square's side is the rectangle's height, kept at the left edge: 20 wide from x 30.
    EXPECT_EQ(MakeSquareOnHeight({30, 40, 110, 60}), (CRect{30, 40, 50, 60}));
    CRect cells[4];
    GetCheckerCells({0, 0, 7, 5}, cells);  // the odd column and row stay unpainted
    // Each cell is half the rectangle's size, rounded down: 7 / 2 = 3 wide and 5 / 2 = 2 tall.
    EXPECT_EQ(cells[0], (CRect{0, 0, 3, 2}));
    EXPECT_EQ(cells[1], (CRect{3, 0, 6, 2}));
    EXPECT_EQ(cells[2], (CRect{0, 2, 3, 4}));
    EXPECT_EQ(cells[3], (CRect{3, 2, 6, 4}));
    // These two greys fall on either side of the point where a colour counts as dark.
    EXPECT_TRUE(IsDarkColor({127, 127, 128, 255}));
    EXPECT_FALSE(IsDarkColor({128, 128, 128, 255}));
}
