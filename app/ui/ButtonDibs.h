#pragma once
// Button strips composed from PNG strips, ready for CDibButton (four cells: normal, hot, pressed,
// disabled). The caller owns the result; none when the image cannot be composed.
#include <memory>

#include "app/ui/CDIBDisplay.h"
#include "app/ui/model/ButtonImages.h"

std::unique_ptr<CDIBDisplay> BuildToolbarButtonDib(const CToolbarButtonImageSpec& spec);
std::unique_ptr<CDIBDisplay> BuildButtonDib(const CIImageRGBA& image, const wxColour& background);
