#pragma once
// A push button drawn from a four-look strip (normal, hot, pressed or checked, disabled). It fires
// its command at its parent when it is released over itself after being pressed there.
#include <memory>
#include <wx/timer.h>
#include <wx/window.h>

#include "app/ui/CDIBDisplay.h"
#include "app/ui/model/DibButtonState.h"

class CDibButton : public wxWindow {
public:
    CDibButton();
    ~CDibButton() override;

    // Takes the image (four cells side by side); the window is one cell in size.
    bool Create(const wxPoint& position, wxWindow* parent, unsigned commandId, std::unique_ptr<CDIBDisplay> image);
    CSize GetSize() const;
    void SetCheck(bool checked);
    // Command ids run beyond the window kit's range of window ids, so the button keeps its own.
    unsigned GetCommandId() const { return m_commandId; }

    bool Enable(bool enable = true) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnTimer(wxTimerEvent& event);
    bool IsInside(const wxPoint& point) const;
    // Redraws when the look differs from the one shown.
    void DrawChanged();
    void FireCommand();

    wxWindow* m_parent = nullptr;
    unsigned m_commandId = 0;
    std::unique_ptr<CDIBDisplay> m_image;
    CDibButtonState m_state;
    int m_shownCell = -1;
    wxTimer m_hoverTimer;
};
