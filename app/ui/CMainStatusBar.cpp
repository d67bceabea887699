/*
 * Implements CStatusDisplay's display hooks on a self-painted strip: text is stored and repainted
 * at once, and a hidden gauge is shown, given a range and moved on request. OnSize keeps the gauge
 * in the rectangle that GetStatusProgressRect gives for the current size.
 */
#include "app/ui/CMainStatusBar.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "app/ui/ShellColors.h"
#include "app/ui/WxText.h"
#include "app/ui/model/ShellGeometry.h"
#include "app/ui/model/ShellIds.h"

CMainStatusBar::CMainStatusBar() : m_font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)) {}

CMainStatusBar::~CMainStatusBar() = default;

bool CMainStatusBar::Create(long style, const wxRect& rect, wxWindow* parent, int id) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), style | wxBORDER_NONE)) return false;
    // The gauge's first size is a placeholder that the first size event replaces.
    m_progress = new wxGauge(this, kShellChildId, 100, wxPoint(0, 0), wxSize(10, 10), wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_progress->Hide();
    Bind(wxEVT_SIZE, &CMainStatusBar::OnSize, this);
    Bind(wxEVT_PAINT, &CMainStatusBar::OnPaint, this);
    return true;
}

void CMainStatusBar::DisplayText(const CString& text) {
    m_strText = text;
    // Text set before Create is kept and painted once the window exists.
    if (!GetHandle()) return;
    Refresh();
    // Update paints at once instead of at idle time, so text set during a long operation shows
    // while it runs.
    Update();
}

void CMainStatusBar::DisplayProgressBar(bool show) {
    if (m_progress) m_progress->Show(show);
}

void CMainStatusBar::SetProgressBarRange(int maximum) {
    // The gauge needs a positive range; a bar of range 0 is hidden by SetProgress anyway.
    if (m_progress) m_progress->SetRange(maximum > 0 ? maximum : 1);
}

void CMainStatusBar::SetProgressBarPos(int pos) {
    if (!m_progress) return;
    const int range = m_progress->GetRange();
    // For example, with range 100 a position of -5 shows 0, 150 shows 100 and 40 shows 40.
    m_progress->SetValue(pos < 0 ? 0 : pos > range ? range : pos);
}

void CMainStatusBar::OnSize(wxSizeEvent& event) {
    const wxSize size = GetClientSize();
    const CRect r = GetStatusProgressRect(size.x, size.y);
    if (m_progress) m_progress->SetSize(r.left, r.top, r.Width(), r.Height());
    // The whole bar is repainted because the line and the text area span the full width.
    Refresh();
    event.Skip();
}

void CMainStatusBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetMenuColor()));
    dc.Clear();
    dc.SetPen(wxPen(GetLineColor(), 1));
    dc.DrawLine(0, 3, size.x, 3);
    dc.SetFont(m_font);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // One line, vertically centred in the area below the line; "&" shows as it stands.
    const wxRect area(4, 4, size.x - 8, size.y - 5);
    dc.SetClippingRegion(area);
    const wxString text = ToWx(m_strText);
    // An empty text is measured as "X" so centring uses a real line height; for example, a
    // 24-pixel bar gives an area 19 high, and a text 15 high is drawn at y 4 + 2.
    const int height = dc.GetTextExtent(text.empty() ? wxString("X") : text).y;
    dc.DrawText(text, area.x, area.y + (area.height - height) / 2);
    dc.DestroyClippingRegion();
}
