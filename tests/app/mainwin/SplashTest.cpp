// The splash while the program starts: above the main window only, never above a question, and
// gone when the user clicks it.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>

#include "app/ui/CDlgAbout.h"
#include "app/ui/CWndMain.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

// The window's place in the stacking order of the screen's top-level windows (higher is nearer
// the user); -1 when it is not found.
int StackingIndex(wxWindow* window) {
    GdkWindow* native = gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle()));
    if (!native || !GDK_IS_X11_WINDOW(native)) return -1;
    Display* display = GDK_WINDOW_XDISPLAY(native);
    Window wanted = GDK_WINDOW_XID(native);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // A window manager puts a frame around the window: its place is that of the frame.
    for (;;) {
        if (!XQueryTree(display, wanted, &root, &parent, &children, &count)) return -1;
        if (children) XFree(children);
        if (parent == root) break;
        wanted = parent;
    }
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return -1;
    int index = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == wanted) index = static_cast<int>(i);  // bottom to top
    if (children) XFree(children);
    return index;
}

}  // namespace

using SplashTest = MainWindowTest;

TEST_F(SplashTest, FloatsAboveTheMainWindowOnly) {
    CWndMain& window = OpenWindow();
    ASSERT_NE(window.GetSplash(), nullptr);
    wxFrame* splash = window.GetSplash()->GetWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetParent(), &window);
    EXPECT_TRUE(splash->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_FALSE(splash->HasFlag(wxSTAY_ON_TOP));
    // Shown after the splash, the main window would cover it where no window manager keeps a
    // window above its parent (as under this test's display).
    PumpEvents(5);
    const int splashPlace = StackingIndex(splash);
    ASSERT_GE(splashPlace, 0);
    EXPECT_GT(splashPlace, StackingIndex(&window));
}

TEST_F(SplashTest, GivesWayToAModalDialogAndToAClick) {
    CWndMain& window = OpenWindow();
    ASSERT_NE(window.GetSplash(), nullptr);
    bool hiddenWhileAsked = false;
    CDlgAbout question(nullptr);
    RunModal([&] { return question.DoModal(); },
             [&] {
                 hiddenWhileAsked = !window.GetSplash() || !window.GetSplash()->GetWindow()->IsShown();
                 question.EndModal(wxID_OK);
             });
    EXPECT_TRUE(hiddenWhileAsked);
    PumpEvents(3);
    EXPECT_EQ(window.GetSplash(), nullptr);

    CloseWindow();
    CWndMain& again = OpenWindow();
    ASSERT_NE(again.GetSplash(), nullptr);
    wxFrame* splash = again.GetSplash()->GetWindow();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(splash);
    splash->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(splash->IsShown());
    PumpEvents(3);
    EXPECT_EQ(again.GetSplash(), nullptr);
}
