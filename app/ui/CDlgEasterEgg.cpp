/*
 * Loads a picture, sizes the borderless dialog to it and animates it with a timer. Each tick, Step
 * works out a damped cosine offset above the screen-centred rest position and moves the window
 * there. OnInitDialog has to run before ShowModal because it sets the rest position, the amplitude
 * and the timer. DoModal stops the timer once the dialog closes.
 */
#include "app/ui/CDlgEasterEgg.h"

#include <cmath>
#include <wx/dcclient.h>
#include <wx/display.h>

#include "app/ui/CDIBDisplay.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "app/ui/model/PngResources.h"

CDlgEasterEgg::CDlgEasterEgg(wxWindow* parent)
    : wxDialog(parent, 122, wxString(), wxDefaultPosition, wxSize(334, 185), wxBORDER_NONE),
      m_timer(this, kTimerId) {
    Bind(wxEVT_TIMER, &CDlgEasterEgg::OnTimer, this, kTimerId);
    Bind(wxEVT_PAINT, &CDlgEasterEgg::OnPaint, this);
}

int CDlgEasterEgg::DoModal() {
    // When the picture cannot be loaded, the dialog is never shown.
    if (!OnInitDialog()) return msgbox::IDCANCEL;
    const int result = ShowModal();
    m_timer.Stop();
    return result == wxID_OK ? msgbox::IDOK : msgbox::IDCANCEL;
}

bool CDlgEasterEgg::OnInitDialog() {
    CIImageRGBA image;
    if (!LoadPngResource("HIDDENPICTURE", image)) return false;
    m_picture = ImageToOpaqueBitmap(image);
    if (!m_picture.IsOk()) return false;
    SetPosition(wxPoint(0, 0));
    SetClientSize(m_picture.GetWidth(), m_picture.GetHeight());
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxSize window = GetSize();
    m_restX = (screen.width - window.x) / 2;
    m_restY = (screen.height - window.y) / 2;
    // Tick 0 gives the full amplitude. For a screen 1080 high and a window 185 high, the rest y is
    // 447 and the amplitude is 725, so the window starts at y = -278, wholly above the screen.
    m_amplitude = static_cast<float>(screen.height / 2 + window.y);
    m_tick = 0;
    m_ticks = kTicks;
    m_timer.Start(kPeriodMs);
    // The window is moved to its start position before it first appears.
    Step();
    return true;
}

int CDlgEasterEgg::ComputeOffset(int tick, int ticks, float amplitude) {
    const double t = tick;
    // The cosine completes a half swing about every 10 ticks. The factor (1 - t/ticks) shrinks
    // linearly to 0 at tick == ticks. At tick 10, cos(3.14) is about -1, so the offset is negative
    // and the window dips below its rest position.
    return static_cast<int>(std::cos(t / 10 * 3.14) * ((1 - t / ticks) * amplitude));
}

void CDlgEasterEgg::Step() {
    if (m_tick >= m_ticks) {
        // Zeroing the amplitude makes the last offset 0, so the window ends exactly at rest.
        m_amplitude = 0;
        m_timer.Stop();
    }
    const int offset = ComputeOffset(m_tick, m_ticks, m_amplitude);
    Move(m_restX, m_restY - offset);
    ++m_tick;
    // The 0.9 decay per tick comes on top of the linear factor, so the bounce dies out quickly.
    m_amplitude *= 0.9f;
}

void CDlgEasterEgg::OnTimer(wxTimerEvent&) { Step(); }

void CDlgEasterEgg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_picture.IsOk()) dc.DrawBitmap(m_picture, 0, 0);
}
