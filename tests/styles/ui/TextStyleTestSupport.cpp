/*
 * Helpers that drive wxWidgets controls the way a user would. Each action sets the control's state
 * and then processes, on the control or page, the command event that control would send, so the
 * page's handlers run at once inside the call. The wait helpers pump the event loop with 20 ms
 * sleeps until a web view is idle or has a title. Each wait is bounded by a deadline, so a browser
 * that never finishes only delays the test. An ASSERT inside these void helpers returns from the
 * helper only, and the calling test goes on.
 */
#include "tests/styles/ui/TextStyleTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "styles/ui/CColorBoxCtrl.h"
#include "tests/app/ui/WxTestApp.h"

// SetSelection alone sends no wxEVT_CHOICE, so the event is built with the found index and
// processed on the list, reaching the page's handler as a real pick would. An entry text that is
// not in the list fails the test before anything changes.
void ChooseEntry(wxChoice* list, const wxString& text) {
    ASSERT_NE(list, nullptr);
    const int index = list->FindString(text);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->ProcessWindowEvent(event);
}

// Sets the box first and then sends wxEVT_CHECKBOX with 1 or 0, so a handler that reads either the
// event or the box sees the same state.
void ClickCheck(wxCheckBox* box, bool value) {
    ASSERT_NE(box, nullptr);
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(value ? 1 : 0);
    box->ProcessWindowEvent(event);
}

void PickSwatchColor(wxWindow* page, int swatchId, const CCDBColor& color) {
    CColorBoxCtrl* swatch = nullptr;
    // Only the page's direct children are searched, and a later match replaces an earlier one, so
    // a swatch nested inside another child window is not found.
    for (wxWindow* child : page->GetChildren())
        if (auto* box = dynamic_cast<CColorBoxCtrl*>(child); box && box->GetId() == swatchId) swatch = box;
    ASSERT_NE(swatch, nullptr) << swatchId;
    swatch->SetColor(color);
    // The pick event carries the swatch's id but is processed on the page, where the handler for
    // that id copies the swatch's colour into the style.
    wxCommandEvent event(EVT_TWK_COLOR_PICKED, swatchId);
    event.SetEventObject(swatch);
    page->ProcessWindowEvent(event);
}

void WaitForPage(wxWebView* browser) {
    if (!browser) return;
    // The 5 s deadline covers only the loading loop. The fixed drawing pause below runs even if
    // the browser is still busy.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    PumpEvents(3);
    while (browser->IsBusy() && std::chrono::steady_clock::now() < deadline) {
        PumpEvents(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The page is drawn by the browser's own process a moment after it loaded.
    for (int i = 0; i < 75; ++i) {
        PumpEvents(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Unlike WaitForPage, this dereferences the browser without a null check. On a timeout it returns
// silently, and the caller's following title check reports the failure.
void WaitForTitle(wxWebView* browser) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (browser->GetCurrentTitle().empty() && std::chrono::steady_clock::now() < deadline) {
        PumpEvents(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
