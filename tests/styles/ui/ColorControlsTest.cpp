// The swatch, the fast picker and the colour dialog, driven as a user would.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "styles/ui/CColorBoxCtrl.h"
#include "styles/ui/CDlgColorPicker.h"
#include "styles/ui/CDlgFastColorPicker.h"
#include "styles/ui/ColorPickerPanes.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/styles/ui/ColorTestSupport.h"

namespace {

// The fixed red used both as a starting colour and as the expected pick.
const CCDBColor kRed(CIColorRGBA{255, 0, 0, 255});

// A frame with swatches of every kind on a panel that counts the picks it is told of.
class ColorControlsTest : public MainWindowTest {
protected:
    // Six palette colours. The panel records the id of each pick event, which is the swatch's id,
    // so m_picks says which swatch reported a pick and how often.
    ColorControlsTest() : m_project(MakeColorProject(CString(), 6)) {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Swatches");
        m_panel = new wxPanel(m_frame);
        m_panel->Bind(EVT_TWK_COLOR_PICKED, [this](wxCommandEvent& event) { m_picks.push_back(event.GetId()); });
        m_frame->SetClientSize(360, 150);
    }
    ~ColorControlsTest() override {
        // Destroy only schedules the deletion of a top-level window, so events are pumped to let
        // it finish before the fixture goes.
        m_frame->Destroy();
        PumpEvents(3);
    }

    // Each swatch is 24 by 24 with no caption. Options 0 give a picker of 246 by 177, while the
    // default 3 gives a taller one.
    CColorBoxCtrl* AddSwatch(int id, wxPoint at, const CCDBColor& color, int options = 3) {
        auto* swatch = new CColorBoxCtrl(m_project.get());
        EXPECT_TRUE(swatch->Create(wxRect(at, wxSize(24, 24)), m_panel, id, CString(), wxSize(0, 0), options));
        swatch->SetColor(color);
        return swatch;
    }

    std::unique_ptr<CCDBProject> m_project;
    wxFrame* m_frame;
    wxPanel* m_panel;
    std::vector<int> m_picks;
};

}  // namespace

TEST_F(ColorControlsTest, SwatchOpensThePickerBelowItAndARedClickIsOnePick) {
    CColorBoxCtrl* swatch = AddSwatch(700, {20, 20}, CCDBColor(CIColorRGBA{10, 20, 30, 255}));
    // The other kinds, for the picture.
    AddSwatch(701, {60, 20}, CCDBColor(CCDBColor::kSiteColor, m_project->GetSiteColor(2)->m_id, {}));
    AddSwatch(702, {100, 20}, CCDBColor(CCDBColor::kDocPrimary, "", {0, 0, 0, 255}));
    AddSwatch(703, {140, 20}, CCDBColor(CCDBColor::kDocSecondary, "", {0, 0, 0, 255}));
    AddSwatch(704, {180, 20}, CCDBColor());
    AddSwatch(705, {220, 20}, kRed)->Disable();
    auto* captioned = new CColorBoxCtrl(m_project.get());
    captioned->Create(wxRect(20, 70, 200, 30), m_panel, 706, "Text color", wxSize(40, 20), 0);
    m_frame->Show();
    PumpEvents(5);

    // The press opens the picker's own loop, so the checks run inside it, and the picker is closed
    // by the time ClickSwatch returns.
    ClickSwatch(swatch, [&] {
        CDlgFastColorPicker* picker = CDlgFastColorPicker::GetActive();
        ASSERT_NE(picker, nullptr);
        // Right below the swatch, at its left edge; every option's section is there.
        EXPECT_EQ(picker->GetScreenPosition(), swatch->ClientToScreen(wxPoint(0, 24)));
        // The height adds the option sections to the bare 177: 177 + 22 + 3 × 18 + 44 = 297.
        EXPECT_EQ(picker->GetSize(), wxSize(246, 177 + 22 + 3 * 18 + 44));
        // Hovering chooses the cell; a later test shows that a press without a move keeps the
        // starting colour.
        SendMouse(picker, wxEVT_MOTION, {10, 140});  // the large red cell
        PumpEvents(5);
        EXPECT_TRUE(SaveScreenshot(picker, "fast_color_picker.png"));
        SendMouse(picker, wxEVT_LEFT_DOWN, {10, 140});
    });
    // One press gives exactly one pick event, carrying swatch id 700.
    EXPECT_EQ(m_picks, std::vector<int>{700});
    EXPECT_EQ(swatch->GetColor(), kRed);
    EXPECT_EQ(swatch->GetColor().m_kind, CCDBColor::kFixed);
    EXPECT_EQ(CDlgFastColorPicker::GetActive(), nullptr);
    PumpEvents(3);
    EXPECT_TRUE(SaveScreenshot(m_frame, "color_swatches.png"));
}

TEST_F(ColorControlsTest, OutsideClicksCancelAndDisabledSwatchesIgnoreClicks) {
    CColorBoxCtrl* swatch = AddSwatch(700, {20, 20}, kRed, 0);
    CColorBoxCtrl* disabled = AddSwatch(701, {60, 20}, kRed, 0);
    disabled->Disable();
    m_frame->Show();
    PumpEvents(3);

    ClickSwatch(swatch, [&] {
        CDlgFastColorPicker* picker = CDlgFastColorPicker::GetActive();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->GetSize(), wxSize(246, 177));
        // The hover over Transparent is not taken, because the press lands outside the picker.
        SendMouse(picker, wxEVT_MOTION, {100, 160});    // Transparent
        SendMouse(picker, wxEVT_LEFT_DOWN, {-20, 40});  // outside
    });
    EXPECT_TRUE(m_picks.empty());
    EXPECT_EQ(swatch->GetColor(), kRed);

    // Escape cancels too; F1 cancels and shows the palette's help.
    ClickSwatch(swatch, [&] {
        ASSERT_NE(CDlgFastColorPicker::GetActive(), nullptr);
        PressKey(m_panel, WXK_ESCAPE);
    });
    EXPECT_TRUE(m_picks.empty());
    // The help file sits in the test's system folder, and the main window is opened to host the
    // help window.
    m_temp.Write("system/help/content/en/FastColorPicker.htm", "<html><body>Palette</body></html>");
    CWndMain& window = OpenWindow();
    ClickSwatch(swatch, [&] { PressKey(m_panel, WXK_F1); });
    PumpEvents(5);
    EXPECT_TRUE(m_picks.empty());
    ASSERT_NE(window.FindHelpWindow(), nullptr);
    EXPECT_EQ(window.FindHelpWindow()->GetLastAddress(), "file://" + SystemFolder() + "help/content/en/FastColorPicker.htm");

    // No picker opens (there is no loop to leave), nothing is picked.
    SendMouse(disabled, wxEVT_LEFT_DOWN, {10, 10});
    // A disabled swatch neither opens a picker nor reports a pick.
    EXPECT_TRUE(m_picks.empty());

    // A click without a move keeps the starting colour; on the Transparent bar it is "no colour".
    ClickSwatch(swatch, [&] { SendMouse(CDlgFastColorPicker::GetActive(), wxEVT_LEFT_DOWN, {100, 160}); });
    // The press still reports a pick: m_picks ends with two entries, one for this press and one
    // for the Transparent one.
    EXPECT_EQ(swatch->GetColor(), kRed);
    ClickSwatch(swatch, [&] {
        SendMouse(CDlgFastColorPicker::GetActive(), wxEVT_MOTION, {100, 160});
        SendMouse(CDlgFastColorPicker::GetActive(), wxEVT_LEFT_DOWN, {100, 160});
    });
    // Transparent stores the kNone kind rather than a colour.
    EXPECT_EQ(swatch->GetColor().m_kind, CCDBColor::kNone);
    EXPECT_EQ(m_picks, (std::vector<int>{700, 700}));
}

TEST_F(ColorControlsTest, MoreColorsTakesTheColourDialogsValue) {
    CColorBoxCtrl* swatch = AddSwatch(700, {20, 20}, kRed, 1);
    m_frame->Show();
    PumpEvents(3);
    ClickSwatch(swatch, [&] {
        CDlgFastColorPicker* picker = CDlgFastColorPicker::GetActive();
        ASSERT_NE(picker, nullptr);
        // Queued so that it runs once the colour dialog's own modal loop, opened by the press
        // below, is pumping.
        wxTheApp->CallAfter([] {
            PumpEvents(3);
            auto* dialog = FindTopLevel<CDlgColorPicker>();
            ASSERT_NE(dialog, nullptr);
            // It starts with the swatch's colour.
            EXPECT_EQ(dialog->GetColor(), (CIColorRGBA{255, 0, 0, 255}));
            // Six hex digits replace the colour, giving 0x33, 0x66, 0x99.
            dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CDlgColorPicker::kIdHex))->SetValue("336699");
            ClickButton(dialog->FindWindow(wxID_OK));
        });
        // The point from which the picker opens the colour dialog, at the top right of its
        // 246-pixel width.
        SendMouse(picker, wxEVT_LEFT_DOWN, {232, 10});
    });
    EXPECT_EQ(m_picks, std::vector<int>{700});
    // The dialog's value comes back as a fixed colour and a single pick.
    EXPECT_EQ(swatch->GetColor(), CCDBColor(CIColorRGBA{0x33, 0x66, 0x99, 255}));

    // Cancel in the colour dialog cancels the popup.
    ClickSwatch(swatch, [&] {
        wxTheApp->CallAfter([] {
            PumpEvents(3);
            ClickButton(FindTopLevel<CDlgColorPicker>()->FindWindow(wxID_CANCEL));
        });
        SendMouse(CDlgFastColorPicker::GetActive(), wxEVT_LEFT_DOWN, {232, 10});
    });
    // Still one pick: the cancelled dialog ended the picker without reporting.
    EXPECT_EQ(m_picks.size(), 1u);
}

TEST_F(ColorControlsTest, SwatchOverAPlaceholderIsSquareOnItsHeight) {
    auto* placeholder = new wxStaticText(m_panel, 2119, "", wxPoint(30, 40), wxSize(80, 20));
    auto* swatch = new CColorBoxCtrl(m_project.get());
    // The placeholder lends its id and position. The swatch is square on the placeholder's height,
    // 20 by 20 instead of 80 wide, and starts white.
    ASSERT_TRUE(swatch->CreateOver(placeholder, 3));
    EXPECT_EQ(swatch->GetId(), 2119);
    EXPECT_EQ(swatch->GetRect(), wxRect(30, 40, 20, 20));
    EXPECT_EQ(swatch->GetColor(), CCDBColor(CIColorRGBA{255, 255, 255, 255}));
    EXPECT_EQ(swatch->GetOptions(), 3);
}

TEST_F(ColorControlsTest, ColourDialogKeepsItsEditsInStep) {
    CDlgColorPicker dialog(nullptr);
    dialog.SetColor({0, 128, 255, 255});
    auto text = [&dialog](int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->GetValue(); };
    const int result = RunModal([&] { return dialog.DoModal(); }, [&] {
        // Hue is shown truncated: 0, 128, 255 gives 60 × (4 − 128/255) ≈ 209.9, shown as 209;
        // saturation and value are at the full 100.
        EXPECT_EQ(text(CDlgColorPicker::kIdHue), "209");
        EXPECT_EQ(text(CDlgColorPicker::kIdSaturation), "100");
        EXPECT_EQ(text(CDlgColorPicker::kIdValue), "100");
        EXPECT_EQ(text(CDlgColorPicker::kIdGreen), "128");
        EXPECT_EQ(text(CDlgColorPicker::kIdHex), "0080FF");

        // A short hex text is read as a number padded on the left: "ff8" is 000FF8, so red is 0,
        // green 0x0F = 15 and blue 0xF8 = 248.
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgColorPicker::kIdHex))->SetValue("ff8");
        EXPECT_EQ(text(CDlgColorPicker::kIdRed), "0");
        EXPECT_EQ(text(CDlgColorPicker::kIdGreen), "15");
        EXPECT_EQ(text(CDlgColorPicker::kIdBlue), "248");
        EXPECT_EQ(text(CDlgColorPicker::kIdHex), "ff8");  // the edit typed in keeps its text

        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgColorPicker::kIdRed))->SetValue("255");
        // Changing red rewrites the hex edit in upper case: FF0FF8.
        EXPECT_EQ(text(CDlgColorPicker::kIdHex), "FF0FF8");
        EXPECT_EQ(dialog.GetColor(), (CIColorRGBA{255, 15, 248, 255}));

        // Dragging the field to its top-right corner gives the pure hue.
        CColorPickerPane* field = dialog.GetPane(CDlgColorPicker::kIdField);
        // The drag ends beyond the field, at x 300 and y −40, and both positions clamp to 255.
        SendMouse(field, wxEVT_LEFT_DOWN, {200, 200});
        SendMouse(field, wxEVT_MOTION, {300, -40});
        SendMouse(field, wxEVT_LEFT_UP, {300, -40});
        EXPECT_EQ(dialog.GetModel().GetSaturationPosition(), 255);
        EXPECT_EQ(dialog.GetModel().GetValuePosition(), 255);
        EXPECT_EQ(text(CDlgColorPicker::kIdSaturation), "100");
        EXPECT_EQ(text(CDlgColorPicker::kIdValue), "100");
        // The hue bar: row 85 is a third of the way round, green.
        SendMouse(dialog.GetPane(CDlgColorPicker::kIdHueBar), wxEVT_LEFT_DOWN, {10, 85});
        SendMouse(dialog.GetPane(CDlgColorPicker::kIdHueBar), wxEVT_LEFT_UP, {10, 85});
        // With saturation and value still full from the drag, that hue is pure 0, 255, 0.
        EXPECT_EQ(dialog.GetColor(), (CIColorRGBA{0, 255, 0, 255}));
        EXPECT_EQ(text(CDlgColorPicker::kIdHex), "00FF00");

        auto* web = dynamic_cast<wxCheckBox*>(dialog.FindWindow(CDlgColorPicker::kIdWebOnly));
        // SetValue sends no event, so the click's event is built and processed by hand.
        web->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, CDlgColorPicker::kIdWebOnly);
        click.SetEventObject(web);
        click.SetInt(1);
        web->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(dialog.GetModel().IsWebOnly());
        PumpEvents(30);
        EXPECT_TRUE(SaveScreenshot(&dialog, "color_dialog.png"));
        ClickButton(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // OK returns the green, unchanged after web-only was switched on.
    EXPECT_EQ(dialog.GetColor(), (CIColorRGBA{0, 255, 0, 255}));
}
