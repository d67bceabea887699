/*
 * Builds four-cell button strips on an opaque background: normal, hot and pressed cells come from
 * a source strip or a ready image, and the disabled cell is a greyed copy of the icon blended over
 * the background. Premultiplying is a separate pass over any image.
 */
#include "app/ui/model/ButtonImages.h"

namespace {

constexpr int kDisabledOpacity = 170;

CIColorRGBA Opaque(const CIColorRGBA& color) { return {color.r, color.g, color.b, 255}; }

// Cell 2 with 42-pixel cells spans x 84 to 126 over the full height.
CRect Cell(int index, int cw, int ch) { return {index * cw, 0, index * cw + cw, ch}; }

// The icon cell in grey at 170/255 over the background.
CIImageRGBA DisabledLook(const CIImageRGBA& source, CRect iconCell, const CIColorRGBA& background) {
    const int cw = iconCell.Width(), ch = iconCell.Height();
    CIImageRGBA gray(cw, ch);
    gray.Fill({0, 0, 0, 0});
    // The icon goes onto a transparent canvas first, so greying works on the icon alone before it
    // meets the background.
    gray.DrawImage({0, 0}, source, iconCell);
    gray.MakeGray();
    CIImageRGBA disabled(cw, ch);
    disabled.Fill(Opaque(background));
    disabled.Blend(gray, kDisabledOpacity);
    return disabled;
}

}  // namespace

bool ComposeToolbarButtonImage(const CToolbarButtonImageSpec& spec, CIImageRGBA& out) {
    const int cw = spec.cellWidth, ch = spec.cellHeight;
    if (!spec.strip || spec.strip->IsEmpty() || cw <= 0 || ch <= 0) return false;
    const CIImageRGBA& strip = *spec.strip;
    CIImageRGBA canvas(4 * cw, ch);
    canvas.Fill(Opaque(spec.background));
    // DrawImage clips: a frame cell beyond the strip simply draws nothing.
    canvas.DrawImage({cw, 0}, strip, Cell(spec.hotCell, cw, ch));
    canvas.DrawImage({2 * cw, 0}, strip, Cell(spec.pressedCell, cw, ch));
    // The icon is drawn after the hot and pressed frames so it sits on top of them; cell 0 gets it
    // on the bare background.
    for (int i = 0; i < 3; ++i) canvas.DrawImage({i * cw, 0}, strip, Cell(spec.iconCell, cw, ch));
    canvas.DrawImage({3 * cw, 0}, DisabledLook(strip, Cell(spec.iconCell, cw, ch), spec.background));
    out = std::move(canvas);
    return true;
}

bool ComposeButtonImage(const CIImageRGBA& image, const CIColorRGBA& background, CIImageRGBA& out) {
    // A width below 4 gives cw 0 and fails; a 160-wide image gives 40-pixel cells.
    const int cw = image.GetWidth() / 4, ch = image.GetHeight();
    if (cw <= 0 || ch <= 0) return false;
    CIImageRGBA canvas(image.GetWidth(), ch);
    canvas.Fill(Opaque(background));
    // Full opacity flattens the image's transparency onto the background; the fourth cell is then
    // overwritten.
    canvas.Blend(image, 255);
    canvas.DrawImage({3 * cw, 0}, DisabledLook(image, Cell(0, cw, ch), background));
    out = std::move(canvas);
    return true;
}

void PremultiplyAlpha(CIImageRGBA& image) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        CIColorRGBA* row = image.GetRow(y);
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned a = row[x].a;
            // For a = 128 and r = 200: 200 × 128 / 255 = 100.39, stored as 100.
            row[x].r = static_cast<uint8_t>(row[x].r * a / 255);
            row[x].g = static_cast<uint8_t>(row[x].g * a / 255);
            row[x].b = static_cast<uint8_t>(row[x].b * a / 255);
        }
    }
}
