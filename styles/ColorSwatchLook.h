#pragma once
// What a colour swatch shows for a colour, free of the window kit: the checker of "no colour" and
// of the document's colours, or the framed solid colour with the palette number of a project
// colour. DrawColorSwatch (ui/) paints exactly this; the component grid paints its cells alike.
#include "platform/CString.h"
#include "platform/ColorRGBA.h"
#include "platform/Geometry.h"
#include "projectdb/CCDBColor.h"

class CCDBProject;

struct CColorSwatchLook {
    // A 2×2 checker (white top-left and bottom-right, the tint in the other two) inside a grey
    // 3-D frame, instead of a solid fill.
    bool checker = false;
    CIColorRGBA checkerTint{210, 210, 210, 255};
    CIColorRGBA frameLight{192, 192, 192, 255};  // top and left of the inner frame
    CIColorRGBA frameDark{128, 128, 128, 255};   // bottom and right
    CIColorRGBA fill{0, 0, 0, 255};              // the solid colour when there is no checker
    CString label;                               // centred on the swatch; empty draws nothing
    bool whiteLabel = false;                     // white on dark colours, else black
};

// The project resolves links to its colours (no document: document colours stay checkers).
CColorSwatchLook DescribeColorSwatch(const CCDBColor& color, const CCDBProject* project);

// The light and dark 3-D frame of a solid colour: HSV(h, s - 0.2, v + 0.4) and HSV(h, s, v - 0.3).
void GetSolidFrameColors(const CIColorRGBA& fill, CIColorRGBA& light, CIColorRGBA& dark);

// The four checker cells inside `inner`, each half its width and height (an odd last column or
// row stays unpainted): top-left, top-right, bottom-left, bottom-right.
void GetCheckerCells(const CRect& inner, CRect cells[4]);

// The outer frame's colour: black when enabled, grey 128 when disabled.
CIColorRGBA GetSwatchOuterFrameColor(bool enabled);

// Where the swatch lies in a control's client rectangle: the whole of it without a caption;
// with one, vertically centred at the right with a right margin of twice the vertical margin.
CRect GetColorSwatchRect(const CRect& client, bool hasCaption, CSize swatchSize);

// A placeholder's rectangle made square on its height (right = left + height).
CRect MakeSquareOnHeight(const CRect& rect);

// The integer mean of R, G and B is below 128: text over the colour is drawn white.
bool IsDarkColor(const CIColorRGBA& rgba);
