/*
 * Shared helpers for the colour window tests: palette projects, mouse events processed directly by
 * a window's handler, a swatch press wrapped in a modal run, and CInputScript, which feeds real
 * input through xdotool. CInputScript's 30 ms timer takes each step in two phases. One tick
 * prepares and sends the input. Later ticks poll the step's condition until it holds or 15 seconds
 * pass.
 */
#include "tests/styles/ui/ColorTestSupport.h"

#include <cstdlib>
#include <wx/timer.h>
#include <wx/utils.h>

#include "tests/app/ui/WxTestApp.h"

namespace {

// Long enough for a loaded machine.
constexpr long long kStepMilliseconds = 15000;

}  // namespace

// Red rises by 9 and blue falls by 8 per colour, so colour 6 is 45, green, 210; counts up to 29
// keep both within byte range.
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
    // A press is sent with the left button down and a motion with it up; other event types keep
    // the default.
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

void CInputScript::Start(std::vector<Step> steps, std::function<void(int)> finish) {
    m_steps = std::move(steps);
    m_finish = std::move(finish);
    m_current = 0;
    m_sent = false;
    m_timer = std::make_unique<wxTimer>();
    m_timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    m_timer->Start(30);
}

void CInputScript::OnTimer() {
    // Ticks that arrive after the script has ended do nothing.
    if (m_current >= m_steps.size()) return;
    Step& step = m_steps[m_current];
    if (!m_sent) {
        m_sent = true;
        m_deadline = wxGetLocalTimeMillis().GetValue() + kStepMilliseconds;
        if (step.prepare) step.prepare();
        if (step.input) std::system(("xdotool " + step.input()).c_str());
        return;
    }
    const bool done = step.done();
    if (!done && wxGetLocalTimeMillis().GetValue() < m_deadline) return;
    // This is taken before m_current advances, so a timeout reports the step that failed: three
    // steps all done give -1, while a timeout in step 1 gives 1 and step 2 never runs.
    const int failed = done ? -1 : static_cast<int>(m_current);
    if (done && ++m_current < m_steps.size()) {
        m_sent = false;
        return;
    }
    m_timer->Stop();
    m_current = m_steps.size();
    m_finish(failed);
}
