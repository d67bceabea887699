/*
 * Tests CStatusDisplay's static calls, which reach the first display object still alive and do
 * nothing when none exists. In these tests SetProgress sets the text, shows or hides the bar, then
 * sets its range and position, in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/model/CStatusDisplay.h"

namespace {

class CRecordingDisplay : public CStatusDisplay {
public:
    // Records each virtual call in order, so the tests can check both what arrived and its
    // sequence.
    std::vector<std::string> calls;
    CString text;
    bool shown = false;

protected:
    void DisplayText(const CString& t) override {
        text = t;
        calls.push_back("text " + t.str());
    }
    void DisplayProgressBar(bool show) override {
        shown = show;
        calls.push_back(show ? "show" : "hide");
    }
    void SetProgressBarRange(int maximum) override { calls.push_back("range " + std::to_string(maximum)); }
    void SetProgressBarPos(int pos) override { calls.push_back("pos " + std::to_string(pos)); }
};

}  // namespace

TEST(StatusDisplay, SetProgressShowsTheBarOnlyWhilePosIsBelowMax) {
    CRecordingDisplay display;
    CStatusDisplay::SetProgress(3, 10, "Building page 3");
    EXPECT_EQ(display.calls, (std::vector<std::string>{"text Building page 3", "show", "range 10", "pos 3"}));
    // Position 10 of 10 is not below the maximum, so the bar is hidden.
    CStatusDisplay::SetProgress(10, 10, "Done");
    EXPECT_FALSE(display.shown);
    EXPECT_EQ(display.text, "Done");
    display.calls.clear();
    // Zero of zero hides the bar too, and range and position are still passed on.
    CStatusDisplay::SetProgress(0, 0, "t");
    EXPECT_EQ(display.calls, (std::vector<std::string>{"text t", "hide", "range 0", "pos 0"}));
}

TEST(StatusDisplay, TheFirstDisplayIsAddressedUntilItGoes) {
    CStatusDisplay::SetText("nobody listens");  // before any display: nothing happens
    EXPECT_EQ(CStatusDisplay::GetInstance(), nullptr);
    {
        CRecordingDisplay first;
        {
            CRecordingDisplay second;
            CStatusDisplay::SetText("a & b");
            EXPECT_EQ(first.text, "a & b");
            EXPECT_TRUE(second.calls.empty());
        }
        EXPECT_EQ(CStatusDisplay::GetInstance(), &first);
    }
    EXPECT_EQ(CStatusDisplay::GetInstance(), nullptr);
    // With no display left, the call must do nothing and must not crash.
    CStatusDisplay::SetProgress(1, 2, "after the window is gone");
}
