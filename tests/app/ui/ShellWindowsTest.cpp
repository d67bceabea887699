/*
 * Tests the shell's windows: the progress dialog, the main status bar with its progress gauge, the
 * main toolbar, the splash window and the image view. CFrame gives each test a shown frame and
 * destroys it at scope exit. The toolbar test drives button states through a CNoProjectFrame set
 * as the update-UI receiver, and sends raw left-button down and up events through Click. The
 * class-level status-bar calls act on the current bar instance, so the test also checks them after
 * the bar is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "app/ui/CDlgProgress.h"
#include "app/ui/CImageViewCtrl.h"
#include "app/ui/CMainStatusBar.h"
#include "app/ui/CWndMainToolbar.h"
#include "app/ui/CWndSplash.h"
#include "app/ui/WxText.h"
#include "app/ui/model/CGenericCmdUI.h"
#include "app/ui/model/ShellIds.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

// A frame that is destroyed at the end of the test.
struct CFrame {
    CFrame() : window(new wxFrame(nullptr, wxID_ANY, "test", wxPoint(0, 0), wxSize(800, 300))) { window->Show(); }
    // Destroy only schedules deletion, and pumping twice lets it finish before the next test
    // builds its own frame.
    ~CFrame() {
        window->Destroy();
        PumpEvents(2);
    }
    wxFrame* window;
};

}  // namespace

TEST(ProgressDialog, ShowsTextAndProgressWithoutAnyWayToCancel) {
    CFrame frame;
    CDlgProgress progress(frame.window);
    ASSERT_TRUE(progress.Create(frame.window));
    // Create is expected to leave the dialog hidden and without a close box, and the caller must
    // Show it.
    EXPECT_FALSE(progress.IsShown());  // the caller shows it
    EXPECT_FALSE(progress.HasFlag(wxCLOSE_BOX));
    progress.Show();
    // The ampersands must come through as literal text in the label, not as mnemonics.
    progress.m_strText = "Copying index.htm & style.css";
    progress.UpdateData(false);
    progress.m_progress->SetRange(4);
    for (int step = 1; step <= 4; ++step) {
        progress.m_progress->SetValue(step);
        PumpEvents(1);
    }
    auto* text = dynamic_cast<wxStaticText*>(progress.FindWindow(IDC_STATIC_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabelText(), "Copying index.htm & style.css");
    EXPECT_EQ(progress.m_progress->GetValue(), 4);
    EXPECT_EQ(progress.FindWindow(wxID_CANCEL), nullptr);
    progress.m_strText.Empty();
    // UpdateData(true) is expected to read the label back into the emptied m_strText.
    progress.UpdateData(true);
    EXPECT_EQ(progress.m_strText, "Copying index.htm & style.css");
}

TEST(MainStatusBar, ProgressBarFollowsSetProgressAndSitsAtTheRight) {
    CFrame frame;
    {
        auto* bar = new CMainStatusBar;
        ASSERT_TRUE(bar->Create(0, wxRect(0, 0, 600, CMainStatusBar::kHeight), frame.window, kStatusBarId));
        bar->SetSize(0, 0, 600, CMainStatusBar::kHeight);
        PumpEvents(2);
        const wxRect gauge = bar->GetProgressBar()->GetRect();
        // The gauge ends at 450 + 146 = 596, four pixels from the 600-pixel bar's right edge.
        EXPECT_EQ(gauge, wxRect(450, 7, 146, 14));

        // SetProgress is static and is expected to act on the bar that currently exists.
        CMainStatusBar::SetProgress(2, 5, "Building 2 of 5");
        EXPECT_TRUE(bar->GetProgressBar()->IsShown());
        EXPECT_EQ(bar->GetProgressBar()->GetValue(), 2);
        EXPECT_EQ(bar->GetText(), "Building 2 of 5");
        // A value that reaches the maximum (5 of 5) is expected to hide the gauge, and so is a
        // zero maximum, while the text is still set.
        CMainStatusBar::SetProgress(5, 5, "Done");
        EXPECT_FALSE(bar->GetProgressBar()->IsShown());
        CMainStatusBar::SetProgress(0, 0, "t");
        EXPECT_FALSE(bar->GetProgressBar()->IsShown());
        EXPECT_EQ(bar->GetText(), "t");

        bar->SetSize(0, 0, 120, CMainStatusBar::kHeight);
        PumpEvents(2);
        // At 120 pixels there is no room for the gauge's 450-pixel offset, and it is expected to
        // start at x 0.
        EXPECT_EQ(bar->GetProgressBar()->GetPosition().x, 0);
        bar->Destroy();
    }
    // The bar is gone: the class-level operations do nothing.
    EXPECT_EQ(CStatusDisplay::GetInstance(), nullptr);
    CMainStatusBar::SetProgress(1, 2, "nobody");
}

namespace {

// Answers like the frame with no project open: only New from template and Open are available.
class CNoProjectFrame : public CUpdateUIReceiver {
public:
    bool OnUpdateUIQuery(unsigned id, CGenericCmdUI& record) override {
        // Only New from template and Open are enabled. Returning true tells the caller the query
        // was answered.
        record.Enable(id == ID_PROJECT_NEW_FROM_TEMPLATE || id == ID_PROJECT_OPEN);
        return true;
    }
};

// The down and up points may differ, so a release outside the button can be sent.
void Click(wxWindow* button, const wxPoint& downAt, const wxPoint& upAt) {
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(downAt);
    down.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(upAt);
    up.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(up);
}

}  // namespace

TEST(MainToolbar, ButtonsStatesTooltipsAndCommands) {
    CFrame frame;
    std::vector<int> posted;
    frame.window->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { posted.push_back(e.GetId()); });
    auto* bar = new CWndMainToolbar;
    ASSERT_TRUE(bar->Create(frame.window));
    bar->SetSize(0, 0, 800, CWndMainToolbar::kHeight);

    std::vector<int> xs;
    for (CDibButton* button : bar->GetButtons()) {
        ASSERT_NE(button, nullptr);
        xs.push_back(button->GetPosition().x);
        EXPECT_EQ(button->GetPosition().y, 2);
    }
    // Buttons step by 47 pixels: a 42-pixel button plus a 5-pixel gap, as in 10 to 57. Separators
    // step by 11 pixels: 6 plus 5, as from 151 to 162. By that rule, indices 3, 5, 9 and 12 are
    // separators.
    EXPECT_EQ(xs, (std::vector<int>{10, 57, 104, 151, 162, 209, 220, 267, 314, 361, 372, 419, 466, 477}));
    EXPECT_EQ(bar->GetButtons()[3]->GetSize(), (CSize{6, 42}));
    EXPECT_FALSE(bar->GetButtons()[3]->IsEnabled());  // separators start disabled

    CNoProjectFrame answers;
    SetUpdateUIReceiver(&answers);
    // One idle pass asks the receiver about every button's command id. The receiver is cleared
    // afterwards so no other test reaches this object.
    bar->OnIdleUpdateCmdUI();
    SetUpdateUIReceiver(nullptr);
    for (CDibButton* button : bar->GetButtons()) {
        const unsigned id = button->GetCommandId();
        EXPECT_EQ(button->IsEnabled(), id == ID_PROJECT_NEW_FROM_TEMPLATE || id == ID_PROJECT_OPEN) << id;
    }

    CDibButton* open = bar->GetButtons()[1];
    ASSERT_NE(open->GetToolTip(), nullptr);
    EXPECT_EQ(open->GetToolTip()->GetTip(), "Open an existing project");
    // A button with no tip string is expected to get no tooltip at all.
    EXPECT_EQ(bar->GetButtons()[0]->GetToolTip(), nullptr);  // no string: no tip

    Click(open, wxPoint(5, 5), wxPoint(6, 6));         // fires
    // Pressing inside and releasing outside the button must not fire.
    Click(open, wxPoint(5, 5), wxPoint(60, 6));        // released outside: nothing
    // Index 13 is Upload, which the receiver disabled, so a click is ignored until it is enabled
    // again.
    Click(bar->GetButtons()[13], wxPoint(5, 5), wxPoint(5, 5));  // Upload is disabled: nothing
    bar->GetButtons()[13]->Enable(true);
    Click(bar->GetButtons()[13], wxPoint(5, 5), wxPoint(5, 5));
    // The commands are posted, so nothing reaches the frame until events are pumped.
    EXPECT_TRUE(posted.empty());  // posted, not sent
    PumpEvents(3);
    // Only the first Open click and the click after enabling Upload get through.
    EXPECT_EQ(posted, (std::vector<int>{ID_PROJECT_OPEN, ID_UPLOAD_SMART}));
}

TEST(SplashWindow, CentredOnTheScreenAndNeverAboveTheUsersOtherWindows) {
    auto splash = std::make_unique<CWndSplash>();
    ASSERT_TRUE(splash->Show(nullptr));
    wxFrame* window = splash->GetWindow();
    ASSERT_NE(window, nullptr);
    PumpEvents(5);
    EXPECT_TRUE(window->IsShown());
    // It floats above the main window only (its parent; see the main window's tests).
    EXPECT_FALSE(window->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(window->GetTitle(), "Tarnwick - Corvane");
    // A layered splash is expected to be 20 pixels larger each way than the plain one.
    const wxSize image = splash->IsLayered() ? wxSize(520, 445) : wxSize(500, 425);
    EXPECT_EQ(window->GetClientSize(), image);
    const wxSize screen = wxGetDisplaySize();
    const wxPoint at = window->GetPosition();
    // Centring is checked within 2 pixels to allow for rounding and window-manager placement.
    EXPECT_NEAR(at.x, (screen.x - image.x) / 2, 2);
    EXPECT_NEAR(at.y, (screen.y - image.y) / 2, 2);
    splash.reset();  // destroys the window with the object
    PumpEvents(3);
}

TEST(ImageView, ImageCentredOnTheBackground) {
    CFrame frame;
    auto* placeholder = new wxStaticText(frame.window, 2700, "", wxPoint(30, 20), wxSize(50, 40));
    auto* view = new CImageViewCtrl;
    CIImageRGBA image(10, 10);
    image.Fill({255, 0, 0, 0});
    // The image is given before the window exists, and it must be kept and used once the window is
    // created.
    ASSERT_TRUE(view->SetImage(image));  // before the window exists
    // The view takes over the placeholder's id and rectangle.
    ASSERT_TRUE(view->CreateOverControl(placeholder, false));
    EXPECT_EQ(view->GetId(), 2700);
    EXPECT_EQ(view->GetRect(), placeholder->GetRect());
    // A 10 x 10 image in a 50 x 40 area: (50 - 10) / 2 = 20 and (40 - 10) / 2 = 15.
    EXPECT_EQ(view->GetImageOrigin(), wxPoint(20, 15));
    view->SetImage(CIImageRGBA(80, 10));
    // An 80-pixel-wide image gives (50 - 80) / 2 = -15, so it overflows the area equally on both
    // sides.
    EXPECT_EQ(view->GetImageOrigin(), wxPoint(-15, 15));
}
