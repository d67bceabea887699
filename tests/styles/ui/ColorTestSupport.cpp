#include "tests/styles/ui/ColorTestSupport.h"

#include "tests/app/ui/WxTestApp.h"

std::unique_ptr<CCDBProject> MakeColorProject(const CString& folder, int count, uint8_t green) {
    auto project = std::make_unique<CCDBProject>(folder);
    for (int i = 0; i < count; ++i)
        project->m_siteColors.push_back(std::make_unique<CCDBSiteColor>(
            CString::Formatted("Colour %d", i + 1), CString::Formatted("C%d", i + 1), 1,
            CIColorRGBA{static_cast<uint8_t>(i * 9), green, static_cast<uint8_t>(250 - i * 8), 255}));
    return project;
}

void SendMouse(wxWindow* window, wxEventType type, wxPoint point) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION) event.m_leftDown = type == wxEVT_LEFT_DOWN;
    window->GetEventHandler()->ProcessEvent(event);
}

void ClickSwatch(wxWindow* swatch, const std::function<void()>& inPicker) {
    const wxPoint centre(swatch->GetClientSize().x / 2, swatch->GetClientSize().y / 2);
    RunModal(
        [&] {
            SendMouse(swatch, wxEVT_LEFT_DOWN, centre);
            return 0;
        },
        inPicker);
}
