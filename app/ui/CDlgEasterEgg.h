#pragma once
// The hidden picture: a window that drops in from above the screen and settles with a damped
// bounce.
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

class CDlgEasterEgg : public wxDialog {
public:
    explicit CDlgEasterEgg(wxWindow* parent);

    // IDCANCEL at once when the picture is missing.
    int DoModal();
    // One animation step: moves the window and damps the swing.
    void Step();
    // The offset above the rest position for a step (truncated toward zero).
    static int ComputeOffset(int tick, int ticks, float amplitude);

    int GetTick() const { return m_tick; }
    wxPoint GetRestPosition() const { return {m_restX, m_restY}; }

    static constexpr int kTicks = 35;
    static constexpr int kTimerId = 4711;
    static constexpr int kPeriodMs = 50;

private:
    bool OnInitDialog();
    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);

    int m_tick = 0;
    int m_ticks = kTicks;
    float m_amplitude = 0;
    int m_restX = 0;
    int m_restY = 0;
    wxBitmap m_picture;
    wxTimer m_timer;
};
