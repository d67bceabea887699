#include "tests/app/ui/WxTestApp.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace {

class CWxEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "app_ui_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "the window tests need a display (run them under xvfb-run)";
        wxTheApp->OnInit();
        wxInitAllImageHandlers();
    }
    void TearDown() override {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new CWxEnvironment);

}  // namespace

int RunModal(const std::function<int()>& show, const std::function<void()>& act) {
    wxTheApp->CallAfter([act] {
        PumpEvents();
        act();
    });
    return show();
}

void PumpEvents(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

void ClickButton(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void PressKey(wxWindow* target, int keyCode) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(key);
}

bool SaveScreenshot(wxWindow* window, const std::string& fileName) {
    // From the window itself: under GTK 3 a screen DC keeps showing what the first one read.
    const wxSize size = window->GetSize();
    wxBitmap picture(size.x, size.y, 24);
    wxMemoryDC target(picture);
    wxWindowDC source(window);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    target.SelectObject(wxNullBitmap);
    return picture.SaveFile(fileName, wxBITMAP_TYPE_PNG);
}
