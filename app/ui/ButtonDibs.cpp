/*
 * Builds button image strips by composing a picture onto a canvas and copying that canvas into a
 * CDIBDisplay whose cells match the button's looks. CreateToolbarButton then turns such a strip
 * into a CDibButton child window.
 */
#include "app/ui/ButtonDibs.h"

#include "app/ui/ShellColors.h"

namespace {

// Makes an opaque display the size of the canvas, filled with the background colour. It copies the
// canvas over it at the origin and splits it into cells cellWidth wide and the full height tall.
// Returns null when the display got no bitmap.
std::unique_ptr<CDIBDisplay> ToStrip(const CIImageRGBA& canvas, const wxColour& background, int cellWidth) {
    auto dib = std::make_unique<CDIBDisplay>(canvas.GetWidth(), canvas.GetHeight(), background);
    if (!dib->HasBitmap()) return nullptr;
    dib->CopyImage(canvas, 0, 0);
    dib->SetCellSize(cellWidth, canvas.GetHeight());
    return dib;
}

}  // namespace

std::unique_ptr<CDIBDisplay> BuildToolbarButtonDib(const CToolbarButtonImageSpec& spec) {
    CIImageRGBA canvas;
    if (!ComposeToolbarButtonImage(spec, canvas)) return nullptr;
    const CIColorRGBA& b = spec.background;
    return ToStrip(canvas, wxColour(b.r, b.g, b.b), spec.cellWidth);
}

std::unique_ptr<CDIBDisplay> BuildButtonDib(const CIImageRGBA& image, const wxColour& background) {
    CIImageRGBA canvas;
    if (!ComposeButtonImage(image, ToColorRGBA(background), canvas)) return nullptr;
    // Four looks lie side by side, so a 200-pixel-wide image gives cells 50 wide.
    return ToStrip(canvas, background, image.GetWidth() / 4);
}

CDibButton* CreateToolbarButton(wxWindow* bar, const wxPoint& position, unsigned commandId,
                                const CToolbarButtonImageSpec& spec, int& width) {
    std::unique_ptr<CDIBDisplay> image = BuildToolbarButtonDib(spec);
    // The width is set before the null check, so the caller still gets a width (0) to advance by
    // when the image fails.
    width = image ? image->GetCellSize().cx : 0;
    if (!image) return nullptr;
    auto* button = new CDibButton;
    if (!button->Create(position, bar, commandId, std::move(image))) {
        delete button;
        return nullptr;
    }
    if (commandId == 0) button->Enable(false);
    return button;
}
