// The palette with real pointer and key input over a modal dialog: the window kit's grab must let
// the clicks and keys reach the popup, and hand them back to the colour dialog it opens.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/textctrl.h>

#include "styles/ui/CColorBoxCtrl.h"
#include "styles/ui/CColorListCtrl.h"
#include "styles/ui/CDlgColorPicker.h"
#include "styles/ui/CDlgFastColorPicker.h"
#include "styles/ui/CDlgSiteColors.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/styles/ui/ColorTestSupport.h"

namespace {

// Builds the script's pointer-move command from screen coordinates; for example, the point (120,
// 45) gives "mousemove 120 45", and callers append the click.
std::string At(wxPoint point) { return "mousemove " + std::to_string(point.x) + " " + std::to_string(point.y); }

using RealInputTest = MainWindowTest;

}  // namespace

TEST_F(RealInputTest, PaletteTakesClicksAndKeysOverAModalDialog) {
    // The copies of colours 5 and 6 (indexes 4 and 5) let the final checks prove that the outside
    // click and Escape left those colours as they were.
    auto project = MakeColorProject(CString(), 28);
    const CIColorRGBA fifth = project->GetSiteColor(4)->m_rgba;
    const CIColorRGBA sixth = project->GetSiteColor(5)->m_rgba;
    CDlgSiteColors dialog(project.get(), nullptr);
    CInputScript script;
    // The failure callback stores the index it is given, and the last check expects -1, so the
    // test can pass only if the script reported -1 to that callback.
    int failedStep = -2;
    // Returns the swatch's centre in screen coordinates; a swatch at (300, 200) sized 40x20 gives
    // (320, 210).
    auto swatch = [&dialog](int index) {
        const wxRect rect = dialog.GetList()->GetSwatch(index)->GetScreenRect();
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    };
    // The palette's top-left corner is the swatch's bottom-left one.
    auto palette = [&dialog](int index, wxPoint offset) {
        const wxRect rect = dialog.GetList()->GetSwatch(index)->GetScreenRect();
        // GetBottom is the last pixel row inside the rectangle, so one is added: for a swatch at
        // (300, 200) with height 20, the palette starts at (300, 220), and the offset {10, 140}
        // then targets (310, 360).
        return wxPoint(rect.x, rect.GetBottom() + 1) + offset;
    };
    auto open = [] { return CDlgFastColorPicker::GetActive() != nullptr; };
    auto closed = [] { return CDlgFastColorPicker::GetActive() == nullptr; };
    auto colorDialog = [] { return FindTopLevel<CDlgColorPicker>(); };
    const CIColorRGBA red{255, 0, 0, 255};

    // DoModal blocks in its own loop, so the script is started from the second callback, which
    // runs while the dialog is open.
    RunModal([&] { return dialog.DoModal(); }, [&] {
        // Each step gives a command producer and a condition to wait for; the hex step adds a
        // third action that focuses the hex field for the typed keys. Step two only moves the
        // pointer and expects the hovered cell to preview red, and the bare click after it commits
        // red to colour index 2 and closes the popup.
        script.Start(
            {
                {[&] { return At(swatch(2)) + " click 1"; }, open},
                {[&] { return At(palette(2, {10, 140})); },
                 [&] { return open() && CDlgFastColorPicker::GetActive()->GetColor().GetRGBA() == red; }},
                {[] { return std::string("click 1"); }, [&] { return closed() && project->GetSiteColor(2)->m_rgba == red; }},
                // A click outside cancels.
                {[&] { return At(swatch(4)) + " click 1"; }, open},
                {[&] { return At(palette(4, {-30, 40})) + " click 1"; }, closed},
                // Escape cancels.
                {[&] { return At(swatch(5)) + " click 1"; }, open},
                {[] { return std::string("key Escape"); }, closed},
                // More Colors: the colour dialog takes the keys.
                {[&] { return At(swatch(3)) + " click 1"; }, open},
                {[&] { return At(palette(3, {232, 10})) + " click 1"; },
                 [&] { return colorDialog() && colorDialog()->IsModal(); }},
                {[] { return std::string("key ctrl+a type 123456"); },
                 [&] { return colorDialog()->GetColor() == CIColorRGBA{0x12, 0x34, 0x56, 255}; },
                 [&] { colorDialog()->FindWindow(CDlgColorPicker::kIdHex)->SetFocus(); }},
                {[] { return std::string("key Return"); }, [&] { return !colorDialog() && closed(); }},
            },
            [&](int failed) {
                failedStep = failed;
                // Whatever is still open goes, so that the test ends.
                if (CDlgColorPicker* left = colorDialog(); left && left->IsModal()) left->EndModal(wxID_CANCEL);
                // The colour dialog is ended before the popup because it is modal over the popup.
                if (CDlgFastColorPicker* picker = CDlgFastColorPicker::GetActive()) picker->EndModal(wxID_CANCEL);
                // The outer dialog's EndModal is queued with CallAfter instead of called here, so
                // it runs from the event loop after this callback has returned.
                wxTheApp->CallAfter([&dialog] { dialog.EndModal(wxID_OK); });
            });
    });
    EXPECT_EQ(failedStep, -1);
    EXPECT_EQ(project->GetSiteColor(2)->m_rgba, red);
    // Colour index 3 must hold the value typed as hex 123456, confirmed with Return in the colour
    // dialog opened from the popup.
    EXPECT_EQ(project->GetSiteColor(3)->m_rgba, (CIColorRGBA{0x12, 0x34, 0x56, 255}));
    EXPECT_EQ(project->GetSiteColor(4)->m_rgba, fifth);
    EXPECT_EQ(project->GetSiteColor(5)->m_rgba, sixth);
}
