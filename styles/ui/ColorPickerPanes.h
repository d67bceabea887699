#pragma once
// The three painted parts of the colour dialog: the saturation/value field with its crosshair
// (inside a two-pixel sunken border), the hue bar with its marker, and the preview of the new
// colour above the starting one. They draw from the dialog's model; a drag in the field or the
// bar moves the model's positions and calls the dialog back.
#include <functional>
#include <wx/bitmap.h>
#include <wx/window.h>

#include "imaging/ImageRGBA.h"

class CColorPickerModel;

class CColorPickerPane : public wxWindow {
public:
    enum Kind { kField, kHueBar, kPreview };

    CColorPickerPane(wxWindow* parent, int id, Kind kind, CColorPickerModel& model, std::function<void()> onDrag);

    // Takes the model's picture again and repaints at once.
    void Regenerate();
    Kind GetKind() const { return m_kind; }
    // Where the picture's top-left corner lies in the pane (the field's border takes 2 pixels).
    wxPoint GetPictureOrigin() const;
    // A press or a drag at a point of the pane, as the mouse would give it.
    void DragTo(wxPoint point);
    void EndDrag();

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    Kind m_kind;
    CColorPickerModel& m_model;
    std::function<void()> m_onDrag;
    CIImageRGBA m_picture;
    wxBitmap m_bitmap;
    bool m_dragging = false;
};
