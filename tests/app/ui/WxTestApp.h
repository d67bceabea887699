#pragma once
// The window kit for the window tests: started once for the test program (under a display), and
// helpers that act inside a modal loop and let queued events run.
#include <functional>
#include <string>
#include <wx/toplevel.h>
#include <wx/window.h>

// Runs `act` from inside the next event loop (a modal dialog's), then returns what `show` gives.
int RunModal(const std::function<int()>& show, const std::function<void()>& act);
// Lets pending and queued events run.
void PumpEvents(int rounds = 5);
// The first top-level window of that class, or null.
template <class T>
T* FindTopLevel() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<T*>(window)) return found;
    return nullptr;
}
void ClickButton(wxWindow* button);
// A left click at that screen point, made by the display as a user's click is (XTest).
void ClickOnScreen(const wxPoint& at);
// A click of that mouse button (1 left, 3 right) at that screen point, through XTest.
void ClickOnScreen(const wxPoint& at, int button);
void PressKey(wxWindow* target, int keyCode);
// A picture of the window as it is on the screen, saved as PNG in the test's build folder.
bool SaveScreenshot(wxWindow* window, const std::string& fileName);
