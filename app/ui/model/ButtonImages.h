#pragma once
// The looks of image buttons composed from PNG strips: four cells side by side, 0 normal, 1 hot,
// 2 pressed, 3 disabled (the icon in grey at 170/255 over the background). The window kit turns
// the result into the button's bitmap strip.
#include "imaging/ImageRGBA.h"

struct CToolbarButtonImageSpec {
    int cellWidth = 0;
    int cellHeight = 0;
    const CIImageRGBA* strip = nullptr;  // cells counted from the left in steps of cellWidth
    int iconCell = 0;
    int hotCell = 0;
    int pressedCell = 0;
    CIColorRGBA background;  // its alpha is ignored: the canvas is opaque
};

// The icon on the background, over the hot frame, over the pressed frame, and greyed. Cells that
// lie outside the strip add nothing. False for a missing strip or empty cells.
bool ComposeToolbarButtonImage(const CToolbarButtonImageSpec& spec, CIImageRGBA& out);
// An image that already holds four cells: flattened onto the background, its fourth cell
// replaced by the greyed first one.
bool ComposeButtonImage(const CIImageRGBA& image, const CIColorRGBA& background, CIImageRGBA& out);

// Each colour channel becomes channel × alpha / 255 (truncated); the alpha stays. The form that
// compositing with per-pixel transparency expects.
void PremultiplyAlpha(CIImageRGBA& image);
