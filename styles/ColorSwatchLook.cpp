/*
 * Turns a colour into the look of a swatch (checker or solid fill, frame colours and label) and
 * gives the geometry helpers that place the swatch and its checker cells. DescribeColorSwatch
 * returns early with a checker for "no colour" and for both document colours. Every other kind
 * resolves to an opaque fill whose frame GetSolidFrameColors derives. Only links to a project
 * colour also get a number label, coloured by IsDarkColor.
 */
#include "styles/ColorSwatchLook.h"

#include "app/StringTable.h"
#include "projectdb/CCDBProject.h"

namespace {

constexpr CIColorRGBA kPrimaryTint{190, 230, 255, 255};
constexpr CIColorRGBA kSecondaryTint{255, 230, 190, 255};

}  // namespace

// The mean uses integer division: (100 + 150 + 130) / 3 = 126 counts as dark, and 128 or more does
// not.
bool IsDarkColor(const CIColorRGBA& rgba) { return (rgba.r + rgba.g + rgba.b) / 3 < 128; }

void GetSolidFrameColors(const CIColorRGBA& fill, CIColorRGBA& light, CIColorRGBA& dark) {
    const CIColorHSV hsv = RgbToHsv(fill);
    light = HsvToRgb(CIColorHSV(hsv.m_hue, hsv.m_saturation - 0.2, hsv.m_value + 0.4, 255));
    dark = HsvToRgb(CIColorHSV(hsv.m_hue, hsv.m_saturation, hsv.m_value - 0.3, 255));
}

CColorSwatchLook DescribeColorSwatch(const CCDBColor& color, const CCDBProject* project) {
    CColorSwatchLook look;
    switch (color.m_kind) {
    case CCDBColor::kNone:
        look.checker = true;
        return look;
    case CCDBColor::kDocPrimary:
        look.checker = true;
        look.checkerTint = kPrimaryTint;
        look.label = LoadStringById(10000);
        return look;
    case CCDBColor::kDocSecondary:
        look.checker = true;
        look.checkerTint = kSecondaryTint;
        look.label = LoadStringById(10001);
        return look;
    default: break;
    }
    // Alpha is forced to 255 so a translucent colour still shows as a solid swatch.
    look.fill = color.Resolve(project, nullptr);
    look.fill.a = 255;
    if (color.m_kind == CCDBColor::kSiteColor) {
        // The label is the colour's 1-based place in the project's list; a link the project cannot
        // find, or no project at all, keeps the fill but shows no number.
        const int index = project ? project->FindSiteColorIndex(color.m_ref) : -1;
        if (index >= 0) look.label = CString::Formatted("%d", index + 1);
        look.whiteLabel = IsDarkColor(look.fill);
    }
    GetSolidFrameColors(look.fill, look.frameLight, look.frameDark);
    return look;
}

void GetCheckerCells(const CRect& inner, CRect cells[4]) {
    // Halving truncates: an inner width of 15 gives cells 7 wide, covering 14 columns.
    const int w = (inner.right - inner.left) / 2;
    const int h = (inner.bottom - inner.top) / 2;
    const int l = inner.left, t = inner.top;
    cells[0] = {l, t, l + w, t + h};
    cells[1] = {l + w, t, l + 2 * w, t + h};
    cells[2] = {l, t + h, l + w, t + 2 * h};
    cells[3] = {l + w, t + h, l + 2 * w, t + 2 * h};
}

CIColorRGBA GetSwatchOuterFrameColor(bool enabled) {
    return enabled ? CIColorRGBA{0, 0, 0, 255} : CIColorRGBA{128, 128, 128, 255};
}

CRect GetColorSwatchRect(const CRect& client, bool hasCaption, CSize swatchSize) {
    if (!hasCaption) return client;
    // The margin is half the height left over: a client 24 high from top 0 with a 16-high swatch
    // gives margin 4, a swatch from y 4 to 20, and its right edge 8 pixels in from the right.
    const int margin = (client.bottom - swatchSize.cy - client.top) / 2;
    return {client.right - 2 * margin - swatchSize.cx, margin, client.right - 2 * margin, margin + swatchSize.cy};
}

CRect MakeSquareOnHeight(const CRect& rect) { return {rect.left, rect.top, rect.left + rect.Height(), rect.bottom}; }
