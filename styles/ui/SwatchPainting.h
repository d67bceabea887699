#pragma once
// Drawing helpers of the colour controls: solid rectangles and 3-D frames in exact pixels, the
// colour swatch itself, and the small menu fonts the pickers label their cells with.
#include <wx/dc.h>
#include <wx/font.h>

#include "app/ui/WxGeometry.h"
#include "platform/ColorRGBA.h"
#include "platform/Geometry.h"
#include "projectdb/CCDBColor.h"

class CCDBProject;

wxColour ToWxColour(const CIColorRGBA& rgba);

// Fills left..right-1 × top..bottom-1.
void FillSolidRect(wxDC& dc, const CRect& rect, const wxColour& colour);
// One-pixel frame: the light colour on the top and left, the dark one on the bottom and right.
void Draw3dFrame(wxDC& dc, const CRect& rect, const wxColour& light, const wxColour& dark);
// The 2×2 checker of "no colour" and of the document colours, white and the tint.
void DrawChecker(wxDC& dc, const CRect& inner, const CIColorRGBA& tint);
// Text on one line, centred vertically; horizontally by `alignment` (wxALIGN_LEFT, _CENTRE_
// HORIZONTAL or _RIGHT), cut with an ellipsis when it does not fit.
void DrawTextLine(wxDC& dc, const wxString& text, const CRect& rect, int alignment);

// Paints one colour swatch in the rectangle: the outer frame (grey when disabled), then the
// checker or the framed colour and its label (see DescribeColorSwatch). The project resolves
// links to its colours; the label font may be null (the DC's font is used).
void DrawColorSwatch(wxDC& dc, const wxRect& rect, bool enabled, const CCDBColor& color, const CCDBProject* project,
                     const wxFont* labelFont);

// The system's menu font at a character height in pixels, bold or normal.
wxFont MakeMenuFont(int pixelHeight, bool bold);
