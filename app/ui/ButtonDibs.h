#pragma once
// Button strips composed from PNG strips, ready for CDibButton (four cells: normal, hot, pressed,
// disabled). The caller owns the result; none when the image cannot be composed.
#include <memory>

#include "app/ui/CDIBDisplay.h"
#include "app/ui/CDibButton.h"
#include "app/ui/model/ButtonImages.h"

std::unique_ptr<CDIBDisplay> BuildToolbarButtonDib(const CToolbarButtonImageSpec& spec);
std::unique_ptr<CDIBDisplay> BuildButtonDib(const CIImageRGBA& image, const wxColour& background);

// A button of a toolbar at `position` with the image of `spec`; a separator (command 0) is
// disabled. Null when the image cannot be composed or the window not made. `width` becomes the
// image's cell width (0 without an image), for placing the next item.
CDibButton* CreateToolbarButton(wxWindow* bar, const wxPoint& position, unsigned commandId,
                                const CToolbarButtonImageSpec& spec, int& width);
