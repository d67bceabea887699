/*
 * Three colour-dialog panes, each painting a picture taken from the shared CColorPickerModel.
 * Regenerate fetches the field, hue bar or preview picture from the model, converts it to an
 * opaque bitmap and repaints at once. OnPaint draws that bitmap at GetPictureOrigin, adding the
 * field's sunken frame and crosshair or the hue bar's marker. Field and hue bar panes capture the
 * mouse on a press inside the picture and feed each position through DragTo into the model. They
 * then call onDrag so the dialog can regenerate its panes; the preview pane takes no mouse input.
 */
#include "styles/ui/ColorPickerPanes.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "app/ui/CDIBDisplay.h"
#include "styles/ColorPickerModel.h"
#include "styles/ui/SwatchPainting.h"

namespace {

// Width of the field's frame, drawn as two nested one-pixel 3-D rectangles.
constexpr int kBorder = 2;

wxSize PaneSize(CColorPickerPane::Kind kind) {
    switch (kind) {
    case CColorPickerPane::kField:
        // The border lies on both sides, so the field pane is kFieldSize plus 4 pixels in each
        // direction.
        return {CColorPickerModel::kFieldSize + 2 * kBorder, CColorPickerModel::kFieldSize + 2 * kBorder};
    case CColorPickerPane::kHueBar: return {CColorPickerModel::kHueBarWidth, CColorPickerModel::kFieldSize};
    default: return {CColorPickerModel::kPreviewWidth, CColorPickerModel::kPreviewHeight};
    }
}

}  // namespace

CColorPickerPane::CColorPickerPane(wxWindow* parent, int id, Kind kind, CColorPickerModel& model,
                                   std::function<void()> onDrag)
    : m_kind(kind), m_model(model), m_onDrag(std::move(onDrag)) {
    // Set before Create, as wxWidgets expects for wxBG_STYLE_PAINT windows; OnPaint then covers
    // the whole pane itself through a buffered DC.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxWindow::Create(parent, id, wxDefaultPosition, PaneSize(kind), wxBORDER_NONE);
    SetMinSize(PaneSize(kind));
    Bind(wxEVT_PAINT, &CColorPickerPane::OnPaint, this);
    if (kind != kPreview) {
        Bind(wxEVT_LEFT_DOWN, &CColorPickerPane::OnLeftDown, this);
        Bind(wxEVT_MOTION, &CColorPickerPane::OnMotion, this);
        Bind(wxEVT_LEFT_UP, &CColorPickerPane::OnLeftUp, this);
        Bind(wxEVT_MOUSE_CAPTURE_LOST, &CColorPickerPane::OnCaptureLost, this);
    }
    // The pane holds a bitmap from the start, so its first paint already shows the model's
    // picture.
    Regenerate();
}

wxPoint CColorPickerPane::GetPictureOrigin() const { return m_kind == kField ? wxPoint(kBorder, kBorder) : wxPoint(0, 0); }

void CColorPickerPane::Regenerate() {
    switch (m_kind) {
    case kField: m_picture = m_model.MakeField(); break;
    case kHueBar: m_picture = m_model.MakeHueBar(); break;
    case kPreview: m_picture = m_model.MakePreview(); break;
    }
    // The converted bitmap is cached for painting, while m_picture is kept for the crosshair's
    // pixel test.
    m_bitmap = ImageToOpaqueBitmap(m_picture);
    // Refresh(false) skips erasing, and Update paints now rather than later, so a drag shows its
    // change at once.
    Refresh(false);
    Update();
}

void CColorPickerPane::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxPoint origin = GetPictureOrigin();
    if (m_kind == kField) {
        const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
        const int size = CColorPickerModel::kFieldSize;
        // The two nested frames together make the two-pixel border around the picture.
        Draw3dFrame(dc, {1, 1, size + 3, size + 3}, shadow, highlight);
        Draw3dFrame(dc, {0, 0, size + 4, size + 4}, shadow, highlight);
    }
    if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, origin, false);
    if (m_kind == kField) {
        // The crosshair, black over light and white over dark pixels, clipped to the field.
        const int size = CColorPickerModel::kFieldSize;
        const int cx = m_model.GetSaturationPosition();
        // The value position counts up from the bottom row, so it is flipped: value position 0
        // gives cy = kFieldSize - 1.
        const int cy = size - 1 - m_model.GetValuePosition();
        const wxColour pen = CColorPickerModel::IsCrosshairBlack(m_picture.GetPixel(cx, cy)) ? *wxBLACK : *wxWHITE;
        // Clipping keeps the crosshair's 10-pixel arms off the frame when the point lies near an
        // edge.
        dc.SetClippingRegion(origin, wxSize(size, size));
        FillSolidRect(dc, {origin.x + cx - 10, origin.y + cy, origin.x + cx + 10, origin.y + cy + 1}, pen);
        FillSolidRect(dc, {origin.x + cx, origin.y + cy - 10, origin.x + cx + 1, origin.y + cy + 10}, pen);
        dc.DestroyClippingRegion();
    } else if (m_kind == kHueBar) {
        const int y = m_model.GetHuePosition();
        // The hue marker is a one-pixel black line across the bar at the model's hue position.
        FillSolidRect(dc, {0, y, CColorPickerModel::kHueBarWidth, y + 1}, *wxBLACK);
    }
}

void CColorPickerPane::DragTo(wxPoint point) {
    const wxPoint origin = GetPictureOrigin();
    // Points are made relative to the picture before reaching the model: a press at pane (12, 40)
    // in the field becomes (10, 38).
    if (m_kind == kField)
        m_model.DragField(point.x - origin.x, point.y - origin.y);
    else if (m_kind == kHueBar)
        m_model.DragHueBar(point.y - origin.y);
    if (m_onDrag) m_onDrag();
}

void CColorPickerPane::EndDrag() {
    m_dragging = false;
    if (HasCapture()) ReleaseMouse();
}

void CColorPickerPane::OnLeftDown(wxMouseEvent& event) {
    const wxPoint origin = GetPictureOrigin();
    const int size = CColorPickerModel::kFieldSize;
    const int width = m_kind == kField ? size : CColorPickerModel::kHueBarWidth;
    // Presses outside the picture, such as on the field's frame, are passed on and start no drag.
    if (!wxRect(origin, wxSize(width, size)).Contains(event.GetPosition())) {
        event.Skip();
        return;
    }
    m_dragging = true;
    // Capture keeps motion and release events arriving while the pointer is outside the pane.
    CaptureMouse();
    DragTo(event.GetPosition());
}

void CColorPickerPane::OnMotion(wxMouseEvent& event) {
    if (m_dragging) DragTo(event.GetPosition());
    event.Skip();
}

void CColorPickerPane::OnLeftUp(wxMouseEvent& event) {
    EndDrag();
    event.Skip();
}

// The capture is already gone here, so only the drag flag is cleared.
void CColorPickerPane::OnCaptureLost(wxMouseCaptureLostEvent&) { m_dragging = false; }
