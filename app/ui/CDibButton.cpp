/*
 * Turns mouse events into calls on a CDibButtonState, which decides the look and when the command
 * fires. The window itself only captures the mouse, runs the hover timer and repaints. Painting
 * records the cell it showed, so DrawChanged can skip repaints while the state's cell is
 * unchanged. When the state reports a firing release, the command goes to the parent through
 * SendCommand.
 */
#include "app/ui/CDibButton.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include "app/ui/ShellCommands.h"

namespace {

constexpr int kHoverTimerMs = 50;

}  // namespace

// Timer events come to this window with id 1, where OnTimer is bound.
CDibButton::CDibButton() { m_hoverTimer.SetOwner(this, 1); }

CDibButton::~CDibButton() {
    m_hoverTimer.Stop();
    // A button destroyed while it holds the capture releases it, so the capture does not outlive
    // the window.
    if (HasCapture()) ReleaseMouse();
}

bool CDibButton::Create(const wxPoint& position, wxWindow* parent, unsigned commandId, std::unique_ptr<CDIBDisplay> image) {
    m_parent = parent;
    m_commandId = commandId;
    m_image = std::move(image);
    // The image is taken before the window exists because its cell size gives the window size;
    // without an image the size is 0×0.
    const CSize cell = GetSize();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, wxID_ANY, position, wxSize(cell.cx, cell.cy),
                          wxBORDER_NONE))
        return false;
    Bind(wxEVT_PAINT, &CDibButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CDibButton::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CDibButton::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CDibButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDibButton::OnCaptureLost, this);
    Bind(wxEVT_TIMER, &CDibButton::OnTimer, this);
    return true;
}

CSize CDibButton::GetSize() const { return m_image ? m_image->GetCellSize() : CSize{}; }

void CDibButton::SetCheck(bool checked) {
    m_state.SetCheck(checked);
    DrawChanged();
}

bool CDibButton::Enable(bool enable) {
    // When wx reports no change in the enabled state, the refresh is skipped.
    if (!wxWindow::Enable(enable)) return false;
    Refresh();
    return true;
}

void CDibButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The cell is recorded even without an image, so DrawChanged compares against what the last
    // paint chose.
    m_shownCell = m_state.GetCell(IsEnabled());
    if (!m_image) return;
    m_image->SetCurrentCell(m_shownCell, 0);
    m_image->Draw(dc, 0, 0);
}

void CDibButton::DrawChanged() {
    if (m_state.GetCell(IsEnabled()) == m_shownCell) return;
    // Update repaints at once instead of waiting for a later paint.
    Refresh(false);
    Update();
}

bool CDibButton::IsInside(const wxPoint& point) const { return wxRect(GetClientSize()).Contains(point); }

void CDibButton::OnLeftDown(wxMouseEvent& event) {
    if (m_state.OnButtonDown(IsEnabled())) {
        // The capture keeps the release coming here even if the pointer leaves the button while it
        // is held.
        if (!HasCapture()) CaptureMouse();
        DrawChanged();
    }
    event.Skip();
}

void CDibButton::OnMotion(wxMouseEvent& event) {
    bool startTimer = false;
    m_state.OnMouseMove(IsInside(event.GetPosition()), startTimer);
    // The state asks for the timer on entry. The timer then polls the pointer position, so the hot
    // look can end after the pointer leaves without a motion event here.
    if (startTimer) m_hoverTimer.Start(kHoverTimerMs);
    DrawChanged();
    event.Skip();
}

void CDibButton::OnLeftUp(wxMouseEvent& event) {
    bool fire = false;
    if (m_state.OnButtonUp(IsInside(event.GetPosition()), fire)) {
        if (HasCapture()) ReleaseMouse();
        DrawChanged();
    }
    // The command fires after the capture is released and the look is redrawn.
    if (fire) FireCommand();
    event.Skip();
}

void CDibButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
    m_state.OnCaptureLost();
    DrawChanged();
}

void CDibButton::OnTimer(wxTimerEvent&) {
    bool stop = false;
    m_state.OnTimer(IsInside(ScreenToClient(wxGetMousePosition())), stop);
    if (stop) m_hoverTimer.Stop();
    DrawChanged();
}

void CDibButton::FireCommand() { SendCommand(m_parent, m_commandId, this); }
