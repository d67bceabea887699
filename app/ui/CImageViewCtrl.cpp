/*
 * Shows a stored image as an opaque bitmap, centred in the client area over a solid menu-coloured
 * background. SetImage keeps both the image, which gives the size for centring, and the converted
 * bitmap, so painting needs no conversion.
 */
#include "app/ui/CImageViewCtrl.h"

#include <wx/dcclient.h>

#include "app/ui/CDIBDisplay.h"
#include "app/ui/ShellColors.h"
#include "app/ui/model/ShellGeometry.h"

CImageViewCtrl::CImageViewCtrl() : m_background(GetMenuColor()) {}

bool CImageViewCtrl::Create(const wxRect& rect, wxWindow* parent, int id, bool border) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), border ? wxBORDER_SIMPLE : wxBORDER_NONE,
                          "ImageView"))
        return false;
    Bind(wxEVT_PAINT, &CImageViewCtrl::OnPaint, this);
    return true;
}

bool CImageViewCtrl::CreateOverControl(wxWindow* placeholder, bool border) {
    if (!placeholder || !placeholder->GetParent()) return false;
    // Rectangles of children are already in their parent's client coordinates.
    return Create(placeholder->GetRect(), placeholder->GetParent(), placeholder->GetId(), border);
}

bool CImageViewCtrl::SetImage(const CIImageRGBA& image) {
    m_image = image;
    m_bitmap = ImageToOpaqueBitmap(m_image);
    // Before the window exists there is nothing to refresh; the first paint shows the image.
    if (GetHandle()) Refresh();
    return true;
}

wxPoint CImageViewCtrl::GetImageOrigin() const {
    const wxSize client = GetClientSize();
    // Recomputed from the current client size at every paint, so a resize recentres the image
    // without stored state.
    const CPoint at = GetCenteredOrigin({client.x, client.y}, m_image.GetSize());
    return {at.x, at.y};
}

void CImageViewCtrl::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(m_background));
    dc.Clear();
    // An image that gave no valid bitmap leaves only the background.
    if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, GetImageOrigin(), false);
}
