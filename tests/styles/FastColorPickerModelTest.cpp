/*
 * Tests the model behind a popup colour picker. From a project, option flags and a starting
 * colour, the model lays out cells and computes the window size. The cells are a 216-cell web
 * palette, two large columns and a Transparent bar, followed by optional sections: links to the
 * project's site colours (option bit 1) and the document's primary and secondary colours (bit 2).
 * Pointer tracking makes a cell hot, and that cell's colour becomes the picked one. A click is
 * then classified as Ok, Cancel or More Colors by where it falls. Free helpers place the popup on
 * a screen and split link cell texts into number and name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "projectdb/CCDBProject.h"
#include "styles/FastColorPickerModel.h"

namespace {

// Colour i + 1 gets short name Ci + 1, which link cells show, and red 9 * i, so every colour
// differs. Twenty-eight colours reach red 243, which still fits in a byte.
std::unique_ptr<CCDBProject> ProjectWithColors(int count) {
    auto project = std::make_unique<CCDBProject>(CString());
    for (int i = 0; i < count; ++i)
        project->m_siteColors.push_back(std::make_unique<CCDBSiteColor>(CString::Formatted("Colour %d", i + 1),
                                                                        CString::Formatted("C%d", i + 1), 1,
                                                                        CIColorRGBA{static_cast<uint8_t>(i * 9), 40, 200, 255}));
    return project;
}

// Counts the cells whose colour is of the given kind, for example the site-colour links in a
// layout.
int CountKind(const CFastColorPickerModel& model, int kind) {
    int count = 0;
    for (const CFastPickerCell& cell : model.GetCells()) count += cell.color.m_kind == kind;
    return count;
}

// Fixed opaque black, used as the starting colour wherever it plays no part.
const CCDBColor kBlack(CIColorRGBA{0, 0, 0, 255});

}  // namespace

TEST(FastColorPickerModel, SizeAndCellsFollowOptionsAndColourCount) {
    struct Case {
        int options;
        int colors;
        int height;
        int cells;
    } cases[] = {
        {0, 28, 177, 229},                                     // palette, large cells, Transparent
        {3, 28, 246 + 249, 229 + 28 + 2},                      // 152 + 22 + 14·18 + 44 + 25
        {1, 1, 177 + 22 + 18, 230},                            // one colour has a row of its own
        {1, 3, 177 + 22 + 36, 232},                            // three colours: two rows
        {1, 0, 177 + 22, 229},                                 // the caption stays, no rows
        {2, 0, 177 + 44, 231},
        {kColorOptionNoTransparent, 0, 155, 228},
    };
    for (const Case& c : cases) {
        const auto project = ProjectWithColors(c.colors);
        const CFastColorPickerModel model(project.get(), c.options, kBlack);
        EXPECT_EQ(model.GetWindowSize(), (CSize{246, c.height})) << "options " << c.options << ", " << c.colors;
        EXPECT_EQ(static_cast<int>(model.GetCells().size()), c.cells) << "options " << c.options << ", " << c.colors;
    }
    // Without a project there is nothing to link to.
    EXPECT_EQ(CFastColorPickerModel(nullptr, 1, kBlack).GetWindowSize(), (CSize{246, 177}));
}

TEST(FastColorPickerModel, PaletteCellsHoldTheirColoursAtTheirPlaces) {
    const CFastColorPickerModel model(nullptr, 0, kBlack);
    const auto& cells = model.GetCells();
    // Web palette: red outermost, blue innermost.
    EXPECT_EQ(cells[0].rect, (CRect{47, 22, 56, 31}));
    EXPECT_EQ(cells[17].rect, (CRect{47 + 17 * 11, 22, 56 + 17 * 11, 31}));
    EXPECT_EQ(cells[18].rect.top, 33);
    EXPECT_EQ(cells[215].rect, (CRect{47 + 17 * 11, 22 + 11 * 11, 56 + 17 * 11, 31 + 11 * 11}));
    // A cell's index is r * 36 + g * 6 + b, with each channel in steps of 51. So cell 36 = 1 * 36
    // gives (51, 0, 0), and cell 215 = 5 * 36 + 5 * 6 + 5 gives white.
    EXPECT_EQ(cells[1].color.GetRGBA(), (CIColorRGBA{0, 0, 51, 255}));
    EXPECT_EQ(cells[6].color.GetRGBA(), (CIColorRGBA{0, 51, 0, 255}));
    EXPECT_EQ(cells[36].color.GetRGBA(), (CIColorRGBA{51, 0, 0, 255}));
    EXPECT_EQ(cells[215].color.GetRGBA(), (CIColorRGBA{255, 255, 255, 255}));
    // The large columns: blue ... red at x 3, black ... white at x 25.
    EXPECT_EQ(cells[216].rect, (CRect{3, 22, 23, 42}));
    EXPECT_EQ(cells[216].color.GetRGBA(), (CIColorRGBA{0, 0, 255, 255}));
    EXPECT_EQ(cells[221].rect, (CRect{3, 132, 23, 152}));
    EXPECT_EQ(cells[221].color.GetRGBA(), (CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(cells[222].rect, (CRect{25, 22, 45, 42}));
    EXPECT_EQ(cells[223].color.GetRGBA(), (CIColorRGBA{51, 51, 51, 255}));
    EXPECT_EQ(cells[227].color.GetRGBA(), (CIColorRGBA{255, 255, 255, 255}));
    // The Transparent bar spans the width just below the large columns, starting at 152 + 2 = 154.
    EXPECT_EQ(cells[228].rect, (CRect{3, 154, 243, 174}));
    EXPECT_EQ(cells[228].color.m_kind, CCDBColor::kNone);
    EXPECT_EQ(cells[228].text, "Transparent");
}

TEST(FastColorPickerModel, LinkSectionsFillTwoColumnsAndTheDocumentRow) {
    const auto project = ProjectWithColors(28);
    const CFastColorPickerModel model(project.get(), 3, kBlack);
    EXPECT_EQ(CountKind(model, CCDBColor::kSiteColor), 28);
    const auto& cells = model.GetCells();
    // With both sections, the project caption sits at 176..196 and links start at 198, in two
    // columns 119 wide with rows 18 apart. Twenty-eight colours make 14 rows, so cell 229 + 14 =
    // 243 (colour 15) heads the right column at x 122.
    EXPECT_EQ(cells[229].rect, (CRect{3, 198, 122, 218}));
    EXPECT_EQ(cells[229].text, "1: C1");
    EXPECT_EQ(cells[229].color.m_ref, project->GetSiteColor(0)->m_id);
    EXPECT_EQ(cells[242].rect.top, 198 + 13 * 18);             // 14 rows on the left
    EXPECT_EQ(cells[243].rect, (CRect{122, 198, 241, 218}));   // colour 15 heads the right column
    EXPECT_EQ(model.GetProjectCaptionRect(), (CRect{3, 176, 243, 196}));
    // The document row comes after the last link row and a 22-pixel caption, at 198 + 22 + 252 =
    // 472. Primary is cell 229 + 28 = 257. Secondary starts 2 pixels after the left column's end,
    // at 124.
    const int documentTop = 198 + 22 + 14 * 18;
    EXPECT_EQ(cells[257].rect, (CRect{3, documentTop, 122, documentTop + 20}));
    EXPECT_EQ(cells[257].color.m_kind, CCDBColor::kDocPrimary);
    EXPECT_EQ(cells[257].text, "P: Primary");
    EXPECT_EQ(cells[258].rect.left, 124);
    EXPECT_EQ(cells[258].text, "S: Secondary");
    EXPECT_EQ(model.GetDocumentCaptionRect(), (CRect{5, documentTop - 16, 242, documentTop - 3}));

    // Odd counts: the left column takes the extra colour; nothing overlaps.
    const auto three = ProjectWithColors(3);
    const CFastColorPickerModel odd(three.get(), 1, kBlack);
    EXPECT_EQ(odd.GetCells()[229].rect.top, 198);
    // Three colours give 2 rows, so colours 1 and 2 sit at tops 198 and 216, and colour 3 starts
    // the right column.
    EXPECT_EQ(odd.GetCells()[230].rect.top, 216);
    EXPECT_EQ(odd.GetCells()[231].rect, (CRect{122, 198, 241, 218}));
}

TEST(FastColorPickerModel, AClickWithoutMovingKeepsTheStartingColour) {
    const auto project = ProjectWithColors(4);
    const CCDBColor linked(CCDBColor::kSiteColor, project->GetSiteColor(2)->m_id, project->GetSiteColor(2)->m_rgba);
    CFastColorPickerModel model(project.get(), 1, linked);
    // Nothing is hot until tracking begins. An Ok click therefore returns the starting colour
    // unchanged, still a link rather than a copy of its value.
    EXPECT_EQ(model.GetHotIndex(), -1);
    EXPECT_EQ(model.ClassifyClick({100, 100}), CFastColorPickerModel::Click::Ok);
    EXPECT_EQ(model.GetPickedColor(), linked);
    EXPECT_EQ(model.GetPickedColor().m_kind, CCDBColor::kSiteColor);

    // A link starts from its colour as the project holds it now, not as it was when linked.
    project->GetSiteColor(2)->m_rgba = {1, 2, 3, 255};
    EXPECT_EQ(CFastColorPickerModel(project.get(), 0, linked).GetInitialDisplayColor(), (CIColorRGBA{1, 2, 3, 255}));
    // A link whose id the project lacks falls back to the value it carries. Without a project, a
    // fixed colour is shown as it is.
    const CCDBColor gone(CCDBColor::kSiteColor, "gone", {7, 8, 9, 255});
    EXPECT_EQ(CFastColorPickerModel(project.get(), 0, gone).GetInitialDisplayColor(), (CIColorRGBA{7, 8, 9, 255}));
    EXPECT_EQ(CFastColorPickerModel(nullptr, 0, kBlack).GetInitialDisplayColor(), (CIColorRGBA{0, 0, 0, 255}));
}

TEST(FastColorPickerModel, TrackingPicksTheCellUnderThePointer) {
    const auto project = ProjectWithColors(4);
    CFastColorPickerModel model(project.get(), 1, kBlack);
    // The header shows a fixed colour as #RRGGBB with upper-case hex digits.
    EXPECT_EQ(model.GetHeaderText(), "#000000");

    int previous = 99;
    // Track returns whether the hot cell changed. When given a pointer, it writes the previous hot
    // index there: -1 here, since nothing was hot.
    EXPECT_TRUE(model.Track({10, 140}, &previous));  // the large red cell
    EXPECT_EQ(previous, -1);
    EXPECT_EQ(model.GetPickedColor().m_kind, CCDBColor::kFixed);
    EXPECT_EQ(model.GetPickedColor().GetRGBA(), (CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(model.GetHeaderText(), "#FF0000");
    // Moving within the same cell, or into the gap at x 46 between the large columns (ending at
    // 45) and the palette (starting at 47), returns false and keeps the tracked colour.
    EXPECT_FALSE(model.Track({12, 141}));            // the same cell
    EXPECT_FALSE(model.Track({46, 50}));             // a gap keeps what was tracked
    EXPECT_EQ(model.GetPickedColor().GetRGBA(), (CIColorRGBA{255, 0, 0, 255}));

    EXPECT_TRUE(model.Track({100, 160}));            // Transparent
    EXPECT_EQ(model.GetPickedColor().m_kind, CCDBColor::kNone);
    EXPECT_EQ(model.GetHeaderText(), "Transparent");

    // y 220 falls in the second link row (216..236) of the left column, so colour 2 is picked as a
    // link, and the header shows its cell text.
    EXPECT_TRUE(model.Track({10, 198 + 18 + 4}));    // the second project colour: a link, not a copy
    EXPECT_EQ(model.GetPickedColor().m_kind, CCDBColor::kSiteColor);
    EXPECT_EQ(model.GetPickedColor().m_ref, project->GetSiteColor(1)->m_id);
    EXPECT_EQ(model.GetHeaderText(), "2: C2");

    // SetPickedFixed replaces the pick with a plain fixed colour, whatever kind was picked before.
    model.SetPickedFixed({1, 2, 3, 255});
    EXPECT_EQ(model.GetPickedColor(), CCDBColor(CIColorRGBA{1, 2, 3, 255}));
}

TEST(FastColorPickerModel, CellsEqualToTheStartingColourAreRinged) {
    const CFastColorPickerModel red(nullptr, 0, CCDBColor(CIColorRGBA{255, 0, 0, 255}));
    std::vector<int> selected;
    for (int i = 0; i < static_cast<int>(red.GetCells().size()); ++i)
        if (red.IsSelected(i)) selected.push_back(i);
    EXPECT_EQ(selected, (std::vector<int>{180, 221}));  // the palette's red and the large red cell

    // A default CCDBColor is no colour, which rings only the Transparent cell, 228. An index past
    // the last cell is simply not selected.
    const CFastColorPickerModel none(nullptr, 0, CCDBColor());
    EXPECT_TRUE(none.IsSelected(228));
    EXPECT_FALSE(none.IsSelected(0));
    EXPECT_FALSE(none.IsSelected(5000));
}

TEST(FastColorPickerModel, ClicksEndThePopupByWhereTheyFall) {
    const CFastColorPickerModel model(nullptr, 0, kBlack);
    using Click = CFastColorPickerModel::Click;
    // Option 0 gives a 246 x 177 window. The More Colors area is the top-right corner, x 227..242
    // and y 0..21, and every other point inside the window is Ok. A point with x below 0 or from
    // 246 on, or with y below 0 or from 177 on, cancels.
    struct Case {
        CPoint point;
        Click click;
    } cases[] = {
        {{227, 0}, Click::MoreColors}, {{242, 21}, Click::MoreColors}, {{243, 10}, Click::Ok},
        {{226, 10}, Click::Ok},        {{0, 176}, Click::Ok},          {{245, 176}, Click::Ok},
        {{246, 10}, Click::Cancel},    {{-1, 10}, Click::Cancel},      {{10, 177}, Click::Cancel},
        {{230, -5}, Click::Cancel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.ClassifyClick(c.point), c.click) << c.point.x << "," << c.point.y;
}

TEST(FastColorPickerModel, PopupIsMovedOntoTheScreenThatHoldsIt) {
    const CRect screen{0, 0, 1024, 768};
    struct Case {
        CRect window;
        CRect placed;
    } cases[] = {
        {{100, 100, 346, 277}, {100, 100, 346, 277}},
        {{900, 700, 1146, 877}, {778, 591, 1024, 768}},   // bottom-right corner: up and left
        {{-50, 100, 196, 277}, {0, 100, 246, 277}},       // left of the screen
        {{100, -20, 346, 157}, {100, 0, 346, 177}},
        {{100, 100, 346, 900}, {100, 0, 346, 800}},       // taller than the screen: the top wins
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceOnScreen(c.window, screen), c.placed);
    // A second screen to the right keeps the popup on it.
    EXPECT_EQ(PlaceOnScreen({1900, 500, 2146, 677}, {1024, 0, 2048, 768}), (CRect{1802, 500, 2048, 677}));
}

TEST(FastColorPickerModel, LinkCellTextsSplitAtTheFirstSeparator) {
    struct Case {
        const char* text;
        const char* number;
        const char* name;
    } cases[] = {{"3: Doc Text", "3", "Doc Text"}, {"12: a: b", "12", "a: b"}, {"plain", "", "plain"}};
    for (const Case& c : cases) {
        CString number, name;
        SplitLinkCellText(c.text, number, name);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(name, c.name);
    }
}

TEST(FastColorPickerModel, CellTextIsBlackOnLightColoursAndCheckers) {
    // No-colour and document-colour cells always get black text. For fixed colours with red 200
    // and green 100, the switch to white text lies between blue 85 and blue 84.
    EXPECT_TRUE(CFastColorPickerModel::IsCellTextBlack(CCDBColor()));
    EXPECT_TRUE(CFastColorPickerModel::IsCellTextBlack(CCDBColor(CCDBColor::kDocSecondary, "", {0, 0, 0, 255})));
    EXPECT_TRUE(CFastColorPickerModel::IsCellTextBlack(CCDBColor(CIColorRGBA{200, 100, 85, 255})));
    EXPECT_FALSE(CFastColorPickerModel::IsCellTextBlack(CCDBColor(CIColorRGBA{200, 100, 84, 255})));
}
