/*
 * Implements the colour swatch window. Create stores the caption, swatch size and picker options
 * and binds painting and clicks, and CreateOver builds a swatch in a placeholder's spot. Painting
 * and hit testing both go through GetSwatchRect, so the drawn swatch and the clickable area always
 * match. A left click inside the swatch runs PickColor, which opens CDlgFastColorPicker, stores a
 * confirmed colour in m_color and sends EVT_TWK_COLOR_PICKED to the parent's handler before
 * returning.
 */
#include "styles/ui/CColorBoxCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "app/ui/WxText.h"
#include "styles/ColorSwatchLook.h"
#include "styles/ui/CDlgFastColorPicker.h"
#include "styles/ui/SwatchPainting.h"

wxDEFINE_EVENT(EVT_TWK_COLOR_PICKED, wxCommandEvent);

CColorBoxCtrl::CColorBoxCtrl(CCDBProject* project)
    : m_project(project),
      m_normalFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
      m_labelFont(MakeMenuFont(9, true)) {}

bool CColorBoxCtrl::Create(const wxRect& rect, wxWindow* parent, int id, const CString& caption, wxSize swatchSize,
                           int options) {
    m_caption = caption;
    m_swatchSize = swatchSize;
    m_options = options;
    // Set before the native window exists; the buffered paint DC in OnPaint needs the paint
    // background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE, "ColorBox")) return false;
    SetMinSize(rect.GetSize());
    Bind(wxEVT_PAINT, &CColorBoxCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColorBoxCtrl::OnLeftDown, this);
    return true;
}

bool CColorBoxCtrl::CreateOver(wxWindow* placeholder, int options) {
    if (!placeholder || !placeholder->GetParent()) return false;
    // Only the placeholder's height counts: the swatch is a square of that height at the
    // placeholder's position.
    const CRect square = MakeSquareOnHeight(ToCRect(placeholder->GetRect()));
    if (!Create(ToWxRect(square), placeholder->GetParent(), placeholder->GetId(), CString(), wxSize(0, 0), options))
        return false;
    if (wxSizer* sizer = placeholder->GetContainingSizer()) {
        // Built with sizers there is no template holding the placeholder hidden: the swatch goes
        // into its place.
        if (wxSizerItem* item = sizer->GetItem(placeholder)) {
            // Expand and shaped are dropped so the sizer keeps the swatch at its square size
            // instead of stretching it as it did the placeholder.
            const int flags = item->GetFlag() & ~(wxEXPAND | wxSHAPED);
            // Inserted right after the placeholder's item, with proportion 0 and the same border,
            // so it keeps the placeholder's place in the layout.
            sizer->Insert(static_cast<size_t>(sizer->GetChildren().IndexOf(item)) + 1, this, 0, flags, item->GetBorder());
        }
        placeholder->Hide();
        placeholder->GetParent()->Layout();
    }
    return true;
}

void CColorBoxCtrl::SetColor(const CCDBColor& color) {
    m_color = color;
    // Before Create there is no native window to repaint; the colour is simply kept for the first
    // paint.
    if (GetHandle()) Refresh(false);
}

wxRect CColorBoxCtrl::GetSwatchRect() const {
    const wxSize client = GetClientSize();
    // With no caption the swatch takes the whole client area; with one it is sized by
    // m_swatchSize.
    return ToWxRect(GetColorSwatchRect({0, 0, client.x, client.y}, !m_caption.IsEmpty(), {m_swatchSize.x, m_swatchSize.y}));
}

void CColorBoxCtrl::DoEnable(bool enable) {
    wxWindow::DoEnable(enable);
    // Repainted because DrawColorSwatch is handed IsEnabled and draws the disabled look from it.
    Refresh();
}

void CColorBoxCtrl::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxRect swatch = GetSwatchRect();
    if (!m_caption.IsEmpty()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(0, 0, client.x, client.y);
        dc.SetFont(m_normalFont);
        dc.SetTextForeground(*wxBLACK);
        // The caption is drawn only in the strip left of the swatch, so long text cannot run under
        // it.
        DrawTextLine(dc, ToWx(m_caption), {0, 0, swatch.x, client.y}, wxALIGN_LEFT);
    }
    DrawColorSwatch(dc, swatch, IsEnabled(), m_color, m_project, &m_labelFont);
}

void CColorBoxCtrl::OnLeftDown(wxMouseEvent& event) {
    // Clicks outside the swatch or on a disabled control are passed on untouched.
    if (!IsEnabled() || !GetSwatchRect().Contains(event.GetPosition())) {
        event.Skip();
        return;
    }
    // A cancelled pick consumes the click; a confirmed one passes it on to other handlers.
    if (PickColor()) event.Skip();
}

bool CColorBoxCtrl::PickColor() {
    const wxRect swatch = GetSwatchRect();
    // One pixel below the swatch's bottom-left corner, in screen coordinates, so the popup opens
    // just under the swatch.
    const wxPoint anchor = ClientToScreen(swatch.GetBottomLeft() + wxPoint(0, 1));
    CDlgFastColorPicker picker(m_project, m_options, this, anchor);
    picker.SetInitialColor(m_color);
    if (picker.DoModal() != wxID_OK) return false;
    m_color = picker.GetColor();
    Refresh();
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent picked(EVT_TWK_COLOR_PICKED, GetId());
        picked.SetEventObject(this);
        // ProcessEvent runs the parent's handler at once, so by the time PickColor returns the
        // parent has already seen the new value through GetColor.
        parent->GetEventHandler()->ProcessEvent(picked);
    }
    return true;
}
