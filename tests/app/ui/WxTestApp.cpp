/*
 * Starts the wx application once for the whole test program through a gtest global environment,
 * and gives the window tests helpers that drive dialogs and read the screen. SetUp installs a
 * plain wxApp, starts it with a fixed argument list and stops with a hint when no display is open,
 * then loads the image handlers; TearDown runs OnExit and wxEntryCleanup. RunModal queues its
 * action with CallAfter before calling show, so the action runs once the modal loop that show
 * starts handles queued calls. Clicks and keys go either straight to a window's event handler or
 * through the display's XTest extension.
 */
#include "tests/app/ui/WxTestApp.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/utils.h>
// Last: the display's headers define plain words (True, None, Status) as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

class CWxEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Static so the count and the array outlive SetUp, since wxEntryStart takes argc by
        // reference and argv as a pointer.
        static int argc = 1;
        static char name[] = "app_ui_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        // ASSERT_TRUE returns from SetUp on failure, so OnInit and the image handlers are skipped
        // when no display is there.
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "the window tests need a display (run them under xvfb-run)";
        wxTheApp->OnInit();
        wxInitAllImageHandlers();
    }
    void TearDown() override {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// Registering during static initialisation makes gtest call SetUp before the first test and
// TearDown after the last; gtest owns the environment.
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new CWxEnvironment);

}  // namespace

int RunModal(const std::function<int()>& show, const std::function<void()>& act) {
    wxTheApp->CallAfter([act] {
        // Lets the dialog finish appearing before the action looks for its controls.
        PumpEvents();
        act();
    });
    return show();
}

// Each round handles pending events, yields and sleeps 5 ms, so the default 5 rounds take at least
// 25 ms.
void PumpEvents(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

void ClickButton(wxWindow* button) {
    // Delivered synchronously to the button's own handler, without the display, so the button need
    // not be on screen.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void ClickOnScreen(const wxPoint& at) { ClickOnScreen(at, 1); }

void ClickOnScreen(const wxPoint& at, int button) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // The screen number -1 means the current screen; the press and release then land at that
    // point.
    XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    XCloseDisplay(display);  // flushes the events
}

void PressKey(wxWindow* target, int keyCode) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    // Only the key code is set, so the event carries no modifier keys.
    key.m_keyCode = keyCode;
    key.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(key);
}

bool SaveScreenshot(wxWindow* window, const std::string& fileName) {
    const wxRect rect = window->GetScreenRect();
    // A 24-bit bitmap has no alpha, so the PNG is opaque.
    wxBitmap picture(rect.width, rect.height, 24);
    wxMemoryDC target(picture);
    wxScreenDC screen;
    // The screen's surface is read through a snapshot that cairo keeps until the surface is marked
    // changed: without this, a second picture can show the screen as it was at the first.
    if (auto* cr = static_cast<cairo_t*>(screen.GetHandle())) cairo_surface_mark_dirty(cairo_get_target(cr));
    target.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    // The bitmap is taken out of the memory DC before it is saved, as wxWidgets requires for a
    // bitmap still selected into a DC.
    target.SelectObject(wxNullBitmap);
    return picture.SaveFile(fileName, wxBITMAP_TYPE_PNG);
}
