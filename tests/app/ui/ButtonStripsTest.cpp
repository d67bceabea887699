/*
 * Checks the picture-strip display, the toolbar of picture buttons and the picture tab against
 * their expected sizes, pixels and commands. A strip is one picture cut into equal cells, and the
 * tests check how a cell size splits it and that drawing copies only the current cell. Toolbar
 * buttons are expected to sit side by side with a gap and to deliver their command to the parent
 * frame. A tab is expected to fire its command on every click and to stay selected. Each test
 * destroys its frame and pumps events so the deferred deletion finishes before the next test.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "app/ui/ButtonDibs.h"
#include "app/ui/CDIBDisplay.h"
#include "app/ui/CDibButtonToolBar.h"
#include "app/ui/CDibTab.h"
#include "app/ui/model/PngResources.h"
#include "tests/app/ui/WxTestApp.h"

TEST(BitmapStrip, CellsDivideTheBitmap) {
    CDIBDisplay strip("BTNS_MAIN_TOOLBAR", 42, 42);
    EXPECT_EQ(strip.GetWidth(), 588);
    // The 588-pixel strip with 42-pixel cells gives 588 / 42 = 14 columns and one row.
    EXPECT_EQ(strip.GetGrid(), (CSize{14, 1}));
    // 588 / 100 = 5.88, so the grid is expected to count the partial sixth column.
    EXPECT_EQ(strip.SetCellSize(100, 42), (CSize{6, 1}));  // the last column partly outside
    // A zero cell size is expected to fall back to the whole picture as one cell, so the next line
    // reads 588 x 42.
    EXPECT_EQ(strip.SetCellSize(0, 0), (CSize{1, 1}));
    EXPECT_EQ(strip.GetCellSize(), (CSize{588, 42}));

    // An unknown resource name is expected to leave the strip with no picture, zero width and an
    // empty grid.
    CDIBDisplay missing("NO_SUCH_PICTURE", 10, 10);
    EXPECT_FALSE(missing.HasBitmap());
    EXPECT_EQ(missing.GetWidth(), 0);
    EXPECT_EQ(missing.GetGrid(), (CSize{0, 0}));
}

TEST(BitmapStrip, DrawCopiesTheCurrentCell) {
    CDIBDisplay strip(8, 2, *wxWHITE);
    CIImageRGBA cells(8, 2);
    cells.Fill({0, 0, 0, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) cells.SetPixel(x, y, {255, 0, 0, 255});
    // Only columns 2 and 3 are red. With 2 x 2 cells, cell (1, 0) covers exactly those columns.
    strip.CopyImage(cells, 0, 0);
    strip.SetCellSize(2, 2);
    strip.SetCurrentCell(1, 0);
    wxBitmap target(2, 2, 24);
    {
        wxMemoryDC dc(target);
        strip.Draw(dc, 0, 0);
    }
    const wxImage drawn = target.ConvertToImage();
    // Target pixel (1, 1) comes from strip pixel (3, 1), which is red, so the copy started at the
    // current cell and not at the strip's origin.
    EXPECT_EQ(drawn.GetRed(1, 1), 255);
    EXPECT_EQ(drawn.GetGreen(1, 1), 0);
}

TEST(DibButtonToolBar, ButtonsFollowEachOtherAndCommandsArePosted) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bar", wxPoint(0, 0), wxSize(300, 80));
    frame->Show();
    std::vector<int> posted;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { posted.push_back(e.GetId()); });
    auto* bar = new CDibButtonToolBar;
    ASSERT_TRUE(bar->Create(frame, wxRect(0, 0, 300, 40)));
    CIImageRGBA save;
    ASSERT_TRUE(LoadPngResource("BTN_SMALL_SAVE", save));
    ASSERT_TRUE(bar->AddButton(33054, BuildButtonDib(save, *wxWHITE)));
    ASSERT_TRUE(bar->AddButton(33050, BuildButtonDib(save, *wxWHITE)));
    ASSERT_EQ(bar->GetButtons().size(), 2u);
    EXPECT_EQ(bar->GetButtons()[0]->GetPosition().x, 0);
    // The second button starts after the first one's 24-pixel width plus the toolbar's gap.
    EXPECT_EQ(bar->GetButtons()[1]->GetPosition().x, 24 + CDibButtonToolBar::kGap);
    EXPECT_EQ(bar->GetButtons()[1]->GetSize(), (CSize{24, 22}));

    wxCommandEvent click(wxEVT_MENU, 33050);
    bar->GetEventHandler()->ProcessEvent(click);
    // The frame's handler is checked only after pumping, so the command may be queued rather than
    // delivered at once.
    PumpEvents(3);
    EXPECT_EQ(posted, std::vector<int>{33050});
    frame->Destroy();
    // Destroy is deferred, and pumping lets the frame and its children go before the next test.
    PumpEvents(2);
}

TEST(DibTab, ClickSelectsAndFiresEveryTime) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(0, 0), wxSize(300, 80));
    frame->Show();
    int fired = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { fired += e.GetId() == 33700; });
    auto* tab = new CDibTab;
    // Any three-look strip will do: the small save button's first three cells.
    ASSERT_TRUE(tab->Create(wxPoint(4, 4), frame, 33700, "BTN_SMALL_SAVE"));
    // A tab is expected to be 32 x 22 pixels.
    EXPECT_EQ(tab->GetSize(), wxSize(32, 22));
    // Pressing twice checks that a tab that is already selected still fires its command, so fired
    // must reach 2.
    for (int i = 0; i < 2; ++i) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(tab);
        tab->GetEventHandler()->ProcessEvent(down);
    }
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(tab->IsSelected());
    tab->SetSelected(false);
    EXPECT_FALSE(tab->IsSelected());
    frame->Destroy();
    PumpEvents(2);
}
