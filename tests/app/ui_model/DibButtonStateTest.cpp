/*
 * Tests the state machines behind image buttons and tabs. They take pointer events together with
 * whether the pointer is inside, and report through out-parameters whether to start the hover
 * timer, stop it or fire the command. GetCell picks which image cell to draw: for buttons the
 * tests show 0 normal, 1 hot, 2 pressed or checked and 3 disabled, and for tabs 0 normal, 1
 * selected and 2 hot.
 */
#include <gtest/gtest.h>

#include "app/ui/model/DibButtonState.h"

namespace {

// Runs a press-move-release sequence and counts the commands fired.
int Clicks(CDibButtonState& state, std::initializer_list<bool> movesWhilePressed, bool releaseInside) {
    bool timer = false, fire = false;
    // True here means the button is enabled; with false the press is ignored.
    state.OnButtonDown(true);
    for (bool inside : movesWhilePressed) state.OnMouseMove(inside, timer);
    state.OnButtonUp(releaseInside, fire);
    return fire ? 1 : 0;
}

}  // namespace

TEST(DibButtonState, FiresOnlyWhenReleasedOverItselfAfterAPress) {
    CDibButtonState state;
    EXPECT_EQ(Clicks(state, {false, true}, true), 1);  // out and back in
    EXPECT_EQ(Clicks(state, {false}, false), 0);
    bool fire = true;
    // The flag starts true so the test sees that the call cleared it.
    state.OnButtonUp(true, fire);  // a release without a press on this button
    EXPECT_FALSE(fire);
    EXPECT_FALSE(state.IsCaptured());
}

TEST(DibButtonState, PressedLookFollowsThePointerWhileCaptured) {
    CDibButtonState state;
    bool timer = true;
    state.OnButtonDown(true);
    // GetCell's argument is whether the button is enabled.
    EXPECT_EQ(state.GetCell(true), 2);
    state.OnMouseMove(false, timer);
    EXPECT_FALSE(timer);  // no hover while captured
    EXPECT_EQ(state.GetCell(true), 0);
    state.OnMouseMove(true, timer);
    EXPECT_EQ(state.GetCell(true), 2);
    // Losing capture ends the press, so the release after it fires nothing.
    state.OnCaptureLost();
    bool fire = true;
    state.OnButtonUp(true, fire);
    EXPECT_FALSE(fire);
}

TEST(DibButtonState, DisabledIgnoresClicksAndShowsItsCell) {
    CDibButtonState state;
    EXPECT_FALSE(state.OnButtonDown(false));
    EXPECT_FALSE(state.IsCaptured());
    EXPECT_EQ(state.GetCell(false), 3);
    EXPECT_EQ(state.GetCell(true), 0);
}

TEST(DibButtonState, HoverLightsUntilTheTimerFindsThePointerOutside) {
    CDibButtonState state;
    bool timer = false, stop = false;
    state.SetCheck(true);
    EXPECT_EQ(state.GetCell(true), 2);
    state.OnMouseMove(true, timer);
    EXPECT_TRUE(timer);
    EXPECT_EQ(state.GetCell(true), 1);  // hot wins over checked
    // The timer finds the pointer still inside, so it keeps running and the button stays hot.
    state.OnTimer(true, stop);
    EXPECT_FALSE(stop);
    EXPECT_EQ(state.GetCell(true), 1);
    state.OnTimer(false, stop);
    EXPECT_TRUE(stop);
    EXPECT_EQ(state.GetCell(true), 0);  // the check look returns with the next SetCheck
}

TEST(DibTabState, ClickSelectsAndHoverLightsOnlyUnselectedTabs) {
    CDibTabState tab;
    // An unselected tab lights up on hover and asks for the timer.
    EXPECT_TRUE(tab.OnMouseMove());
    EXPECT_EQ(tab.GetCell(), 2);
    EXPECT_TRUE(tab.OnTimer(false));
    EXPECT_EQ(tab.GetCell(), 0);
    tab.OnButtonDown();
    EXPECT_EQ(tab.GetCell(), 1);
    // Once selected, hovering does not light the tab and starts no timer.
    EXPECT_FALSE(tab.OnMouseMove());
    EXPECT_EQ(tab.GetCell(), 1);
    tab.SetSelected(false);
    EXPECT_EQ(tab.GetCell(), 0);
}
