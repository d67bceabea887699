#pragma once
// The Windows font record of a text run drawn with Pango on a Cairo surface. Measuring and
// drawing make their layouts here, with one set of font options, so that a picture sized by a
// measurement never clips its text.
#include <pango/pangocairo.h>

#include "platform/CString.h"
#include "platform/LogFont.h"

// A layout of `text` (program text, drawn as plain text in a single paragraph) in `font`, every
// size multiplied by `scale`. Heights are pixels: negative the character (em) height, positive
// the cell height (ascent + descent), 0 the default of 12. `smooth` selects greyscale
// antialiasing, otherwise none. The caller unrefs the layout.
PangoLayout* CreateTextLayout(cairo_t* cr, const LOGFONT& font, const CString& text, int scale, bool smooth);

// The logical rectangle of a layout in whole pixels, rounded outward.
PangoRectangle TextLayoutPixelRect(PangoLayout* layout);
