/*
 * A tab window whose look comes from a CDibTabState. A press selects the tab and sends its command
 * at once. Motion starts a hover timer that polls the pointer until the state ends the hover.
 * Painting draws the state's cell and then the caption centred over it. The painted cell is
 * recorded, so DrawChanged repaints only on a change and only once the native window exists.
 */
#include "app/ui/CDibTab.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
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
    // Loaded as one cell, then split into three equal columns over the full height: a 270-wide
    // picture gives 90-wide cells and a 90-wide window.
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
    // Any hover in progress is ended before the selection changes.
    m_hoverTimer.Stop();
    m_state.SetSelected(selected);
    DrawChanged();
}

void CDibTab::SetCaption(const wxString& caption) {
    m_caption = caption;
    // Before Create there is no window to refresh; the caption is kept for the first paint.
    if (GetHandle()) Refresh(false);
}

void CDibTab::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    m_shownCell = m_state.GetCell();
    if (!m_image) return;
    m_image->SetCurrentCell(m_shownCell, 0);
    m_image->Draw(dc, 0, 0);
    if (m_caption.empty()) return;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (m_state.IsSelected()) font.MakeBold();
    dc.SetFont(font);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    const wxSize client = GetClientSize();
    const wxSize text = dc.GetTextExtent(m_caption);
    // Centred, then one pixel higher: text 40×13 in a 90×20 tab lands at (25, 2).
    dc.DrawText(m_caption, (client.x - text.x) / 2, (client.y - text.y) / 2 - 1);
}

void CDibTab::DrawChanged() {
    if (m_state.GetCell() == m_shownCell || !GetHandle()) return;
    Refresh(false);
    Update();
}

void CDibTab::OnLeftDown(wxMouseEvent& event) {
    m_hoverTimer.Stop();
    m_state.OnButtonDown();
    // The command is sent on every press, whether or not the tab was already selected.
    SendCommand(m_parent, m_commandId, this);
    DrawChanged();
    event.Skip();
}

void CDibTab::OnMotion(wxMouseEvent& event) {
    // The timer starts and the tab repaints only when the state reports a change.
    if (m_state.OnMouseMove()) {
        m_hoverTimer.Start(kHoverTimerMs);
        DrawChanged();
    }
    event.Skip();
}

void CDibTab::OnTimer(wxTimerEvent&) {
    // The state returns true when the poll ends the hover; the pointer is checked against the
    // client rectangle.
    if (m_state.OnTimer(wxRect(GetClientSize()).Contains(ScreenToClient(wxGetMousePosition())))) {
        m_hoverTimer.Stop();
        DrawChanged();
    }
}
