#pragma once
// Draws a generated graphic: a text put into a picture by a graphic style (headings, buttons,
// menu entries). Layers from bottom to top: background colour, gradient, background picture,
// overlay picture, text shadow, text, border. Also places style pictures into an area and
// stacks recoloured layers for the colour-scheme previews.
#include <vector>

#include "imaging/ImageRGBA.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CCDBBase;
class CCDBGREStyle;
class CCDBImage;
class CCDBProject;

// Generated graphics are 1 to this many pixels wide and high.
constexpr int kMaxGreImageSide = 2048;

// Draws `style` with `text` (field placeholders filled in for the document) into `image`.
// False, and the image untouched, without an image or style or when the picture would be
// outside 1-2048 pixels in either direction. `size` gets the picture's size on success.
bool RenderGreImage(CCDBProject* project, CCDBBase* document, CIImageRGBA* image, const CCDBGREStyle* style,
                    const CString& text, CSize* size = nullptr);
// The same for a text whose placeholders are already filled in: a field value that itself
// looks like a placeholder is drawn as it stands, as the page shows it.
bool RenderGreImageText(CCDBProject* project, CCDBBase* document, CIImageRGBA* image, const CCDBGREStyle* style,
                        const CString& expandedText, CSize* size = nullptr);

// Draws `picture` into the area of `target` inset by `padding` (left, top, right, bottom; may
// be negative) by a placement 0-11 (0 and unknown values draw nothing). Blends and clips.
bool PlaceImage(CIImageRGBA& target, const CIImageRGBA& picture, const CRect& padding, int placement);

// One layer of a colour-scheme preview: a picture whose source colour is moved to the new one.
struct CIColorizedLayer {
    const CIImageRGBA* picture = nullptr;
    CIColorRGBA sourceColor;
    CIColorRGBA newColor;
};
// Recolours a copy of each layer and blends it onto the target in list order; layers of
// another size than the target are left out.
bool ComposeColorizedImages(CIImageRGBA& target, const std::vector<CIColorizedLayer>& layers);
