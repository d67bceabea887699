/*
 * Tests the main window's layout numbers: the main toolbar's button positions, computed from its
 * list of widths, and its entries with their separators, the status bar's progress rectangle, and
 * how images and the splash screen are centred.
 */
#include <gtest/gtest.h>

#include "app/ui/model/MainToolbarLayout.h"
#include "app/ui/model/ShellGeometry.h"
#include "app/ui/model/ShellIds.h"

TEST(MainToolbarLayout, ButtonsSitWhereTheBarPutsThem) {
    const std::vector<int> widths = GetMainToolbarWidths();
    const std::vector<int> x = ComputeButtonPositions(widths, kMainToolbarLeft, kMainToolbarGap);
    // The jumps of 11 instead of 47 come after the separators at entries 3, 5, 9 and 12.
    EXPECT_EQ(x, (std::vector<int>{10, 57, 104, 151, 162, 209, 220, 267, 314, 361, 372, 419, 466, 477}));
    EXPECT_EQ(x.back() + widths.back(), 519);
    const auto entries = GetMainToolbarEntries();
    ASSERT_EQ(entries.size(), 14u);
    for (size_t i : {3u, 5u, 9u, 12u}) {
        EXPECT_TRUE(entries[i].separator) << i;
        EXPECT_EQ(entries[i].commandId, 0u) << i;
    }
    EXPECT_EQ(entries[1].commandId, static_cast<unsigned>(ID_PROJECT_OPEN));
    EXPECT_EQ(entries[13].commandId, static_cast<unsigned>(ID_UPLOAD_SMART));
    // The upload button draws image cell 9.
    EXPECT_EQ(entries[13].cell, 9);
}

TEST(MainToolbarLayout, SmallBarOfTwoButtons) {
    const int widths[] = {29, 29};
    // Each position is the one before plus its width plus the gap: 0 + 29 + 2 = 31.
    EXPECT_EQ(ComputeButtonPositions(widths, 0, 2), (std::vector<int>{0, 31}));
}

TEST(ShellGeometry, StatusProgressBar) {
    // The bar runs from 150 pixels left of the right edge to 4 pixels inside it, and from y 7 to 3
    // pixels above the bottom: 800 gives 650 to 796.
    EXPECT_EQ(GetStatusProgressRect(800, 24), (CRect{650, 7, 796, 21}));
    EXPECT_EQ(GetStatusProgressRect(151, 24), (CRect{1, 7, 147, 21}));
    // Here the left edge would be 116 − 146 = −30, so it is clamped to 0.
    EXPECT_EQ(GetStatusProgressRect(120, 24), (CRect{0, 7, 116, 21}));  // narrow: from x 0
    // Squeezed below the margins while the window starts: empty, never negative.
    EXPECT_EQ(GetStatusProgressRect(2, 24), (CRect{0, 7, 0, 21}));
    // Height 5 would put the bottom at 2, above the top at 7, so the bottom is held at 7.
    EXPECT_EQ(GetStatusProgressRect(800, 5), (CRect{650, 7, 796, 7}));
    EXPECT_EQ(GetStatusProgressRect(0, 0), (CRect{0, 7, 0, 7}));
}

TEST(ShellGeometry, CentredImagesAndSplash) {
    // The origin is (outer − inner) / 2: (50 − 10) / 2 = 20, and (50 − 81) / 2 = −15.5 gives −15.
    EXPECT_EQ(GetCenteredOrigin({50, 40}, {10, 10}), (CPoint{20, 15}));
    EXPECT_EQ(GetCenteredOrigin({50, 40}, {80, 10}), (CPoint{-15, 15}));
    EXPECT_EQ(GetCenteredOrigin({50, 40}, {81, 10}), (CPoint{-15, 15}));  // truncated toward zero
    // (1024 − 520) / 2 = 252 and (768 − 445) / 2 = 161, and the splash keeps its own 520×445 size.
    EXPECT_EQ(GetSplashRect({1024, 768}, {520, 445}), (CRect{252, 161, 772, 606}));
}
