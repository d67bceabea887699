/*
 * Paints the colour swatches of the colour controls with wxWidgets, using rectangles whose right
 * and bottom edges are exclusive. DrawColorSwatch is the entry point. It converts the wxRect,
 * draws a flat outer frame and then a 3-D inner frame, and each frame shrinks the area by one
 * pixel per side. It fills what is left with either the checker or the solid colour that
 * DescribeColorSwatch chooses, then centres the label. The helpers change the DC's pen, brush,
 * font, background mode and text colour and leave them set.
 */
#include "styles/ui/SwatchPainting.h"

#include <wx/control.h>
#include <wx/settings.h>

#include "app/ui/WxText.h"
#include "styles/ColorSwatchLook.h"

// The alpha channel is not passed on, so the resulting wx colour is opaque.
wxColour ToWxColour(const CIColorRGBA& rgba) { return wxColour(rgba.r, rgba.g, rgba.b); }

// The width and height become an exclusive right and bottom: {x 10, y 20, width 5, height 3} gives
// {10, 20, 15, 23}.
CRect ToCRect(const wxRect& rect) { return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }

void FillSolidRect(wxDC& dc, const CRect& rect, const wxColour& colour) {
    // Empty rectangles draw nothing. In a one-pixel-wide frame, for example, the top edge {l, t, r
    // - 1, t + 1} has no width and is skipped.
    if (rect.IsRectEmpty()) return;
    // With a transparent pen, DrawRectangle fills exactly the rectangle's pixels and adds no
    // outline.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(ToWxRect(rect));
}

void Draw3dFrame(wxDC& dc, const CRect& r, const wxColour& light, const wxColour& dark) {
    // The top and left edges stop one pixel short of the far corners, so the dark edges own the
    // top-right and bottom-left pixels. For a 4×4 frame at 0,0 the light pixels are x 0..2 on row
    // 0 and y 0..2 on column 0.
    FillSolidRect(dc, {r.left, r.top, r.right - 1, r.top + 1}, light);
    FillSolidRect(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, light);
    // The dark edges span the full height and width, so both paint the bottom-right pixel.
    FillSolidRect(dc, {r.right - 1, r.top, r.right, r.bottom}, dark);
    FillSolidRect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
}

void DrawChecker(wxDC& dc, const CRect& inner, const CIColorRGBA& tint) {
    CRect cells[4];
    GetCheckerCells(inner, cells);
    // The first and last cell from GetCheckerCells are white and the middle two take the tint,
    // whose alpha ToWxColour drops.
    FillSolidRect(dc, cells[0], *wxWHITE);
    FillSolidRect(dc, cells[1], ToWxColour(tint));
    FillSolidRect(dc, cells[2], ToWxColour(tint));
    FillSolidRect(dc, cells[3], *wxWHITE);
}

void DrawTextLine(wxDC& dc, const wxString& text, const CRect& rect, int alignment) {
    // Nothing is drawn for empty text or an empty rectangle.
    if (text.empty() || rect.IsRectEmpty()) return;
    // The text is shortened to the rectangle's width as measured with the DC's current font, so
    // the font must be set before this call.
    const wxString shown = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, rect.Width());
    // Vertical centring is added to whatever horizontal alignment the caller passes.
    dc.DrawLabel(shown, ToWxRect(rect), alignment | wxALIGN_CENTRE_VERTICAL);
}

void DrawColorSwatch(wxDC& dc, const wxRect& rect, bool enabled, const CCDBColor& color, const CCDBProject* project,
                     const wxFont* labelFont) {
    CRect r = ToCRect(rect);
    // An empty rectangle draws nothing and leaves the DC untouched.
    if (r.IsRectEmpty()) return;
    const CIColorRGBA outer = GetSwatchOuterFrameColor(enabled);
    // Passing the same colour as light and dark makes the outer frame a flat one-pixel border.
    Draw3dFrame(dc, r, ToWxColour(outer), ToWxColour(outer));
    // Each frame shrinks the area by one pixel per side. A 20×10 swatch has its inner frame on
    // 18×8 and its fill or checker on 16×6.
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const CColorSwatchLook look = DescribeColorSwatch(color, project);
    Draw3dFrame(dc, r, ToWxColour(look.frameLight), ToWxColour(look.frameDark));
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // Either branch covers the whole inside of the inner frame.
    if (look.checker)
        DrawChecker(dc, r, look.checkerTint);
    else
        FillSolidRect(dc, r, ToWxColour(look.fill));
    // Without a label the swatch is done, and the DC's font and text colour stay as they were.
    if (look.label.IsEmpty()) return;
    // A null font keeps whatever font the DC already has.
    if (labelFont) dc.SetFont(*labelFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(look.whiteLabel ? *wxWHITE : *wxBLACK);
    // The label is centred both ways in the fill area and, unlike DrawTextLine, is not shortened
    // to fit.
    dc.DrawLabel(ToWx(look.label), ToWxRect(r), wxALIGN_CENTRE);
}

wxFont MakeMenuFont(int pixelHeight, bool bold) {
    // Starts from the system's default GUI font, so the face follows the platform.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // A width of 0 leaves the width to the font, so only the pixel height is fixed.
    font.SetPixelSize(wxSize(0, pixelHeight));
    font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    return font;
}
