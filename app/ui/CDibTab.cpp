#include "app/ui/CDibTab.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include "app/ui/ShellCommands.h"

namespace {

constexpr int kHoverTimerMs = 50;

}  // namespace

CDibTab::CDibTab() { m_hoverTimer.SetOwner(this, 1); }

CDibTab::~CDibTab() { m_hoverTimer.Stop(); }

bool CDibTab::Create(const wxPoint& position, wxWindow* parent, unsigned commandId, const CString& resourceName) {
    m_parent = parent;
    m_commandId = commandId;
    m_image = std::make_unique<CDIBDisplay>(resourceName, 0, 0);
    m_image->SetCellSize(m_image->GetWidth() / 3, m_image->GetHeight());
    const CSize cell = m_image->GetCellSize();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, wxID_ANY, position, wxSize(cell.cx, cell.cy),
                          wxBORDER_NONE))
        return false;
    Bind(wxEVT_PAINT, &CDibTab::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CDibTab::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CDibTab::OnMotion, this);
    Bind(wxEVT_TIMER, &CDibTab::OnTimer, this);
    return true;
}

void CDibTab::SetSelected(bool selected) {
    m_hoverTimer.Stop();
    m_state.SetSelected(selected);
    DrawChanged();
}

void CDibTab::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    m_shownCell = m_state.GetCell();
    if (!m_image) return;
    m_image->SetCurrentCell(m_shownCell, 0);
    m_image->Draw(dc, 0, 0);
}

void CDibTab::DrawChanged() {
    if (m_state.GetCell() == m_shownCell || !GetHandle()) return;
    Refresh(false);
    Update();
}

void CDibTab::OnLeftDown(wxMouseEvent& event) {
    m_hoverTimer.Stop();
    m_state.OnButtonDown();
    SendCommand(m_parent, m_commandId, this);
    DrawChanged();
    event.Skip();
}

void CDibTab::OnMotion(wxMouseEvent& event) {
    if (m_state.OnMouseMove()) {
        m_hoverTimer.Start(kHoverTimerMs);
        DrawChanged();
    }
    event.Skip();
}

void CDibTab::OnTimer(wxTimerEvent&) {
    if (m_state.OnTimer(wxRect(GetClientSize()).Contains(ScreenToClient(wxGetMousePosition())))) {
        m_hoverTimer.Stop();
        DrawChanged();
    }
}
