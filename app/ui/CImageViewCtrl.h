#pragma once
// The preview pane of dialogs that show a rendered picture: the image centred on a solid
// background (the menu colour), cut on both sides when it is larger. The alpha channel takes no
// part: a pixel shows its stored colour whatever its alpha.
#include <wx/bitmap.h>
#include <wx/window.h>

#include "imaging/ImageRGBA.h"

class CImageViewCtrl : public wxWindow {
public:
    CImageViewCtrl();

    bool Create(const wxRect& rect, wxWindow* parent, int id, bool border);
    // In the place of a placeholder control, with its id; the placeholder itself is left as it is.
    bool CreateOverControl(wxWindow* placeholder, bool border);
    // Keeps a copy; shown at the next paint (also when the window does not exist yet).
    bool SetImage(const CIImageRGBA& image);

    const CIImageRGBA& GetImage() const { return m_image; }
    // Where the image's top-left corner is drawn in the client area.
    wxPoint GetImageOrigin() const;

private:
    void OnPaint(wxPaintEvent& event);

    CIImageRGBA m_image;
    wxBitmap m_bitmap;
    wxColour m_background;
};
