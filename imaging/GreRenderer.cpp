#include "imaging/GreRenderer.h"

#include <algorithm>
#include <cstdint>

#include "imaging/ImageFiles.h"
#include "imaging/LayerText.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBImage.h"
#include "projectdb/CCDBProject.h"

namespace {

// Style values come from project files. Positions beyond this lie so far outside a picture of at
// most 2048 pixels (and a decoded picture of at most kMaxImagePixels) that nothing of the
// placed picture can show, and inside it every sum the drawing makes still fits an int.
constexpr long long kFarAway = 1LL << 29;
// Text margins and the shadow distance are cut to values that still place everything outside
// the picture; the drawing multiplies and adds them in int.
constexpr int kMarginLimit = 1 << 24;
constexpr int kShadowLimit = 1 << 16;

bool IsNear(long long v) { return v > -kFarAway && v < kFarAway; }

bool DrawAt(CIImageRGBA& target, long long x, long long y, const CIImageRGBA& picture, const CRect& source) {
    if (!IsNear(x) || !IsNear(y)) return false;
    return target.DrawImage({static_cast<int32_t>(x), static_cast<int32_t>(y)}, picture, source);
}

CRect MakeRect(long long left, long long top, long long right, long long bottom) {
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
}

// The split stretch: the picture's four quarters go to the area's corners; a wider or higher
// area is bridged by repeating the middle column and row, and the centre takes the middle
// pixel's colour. A smaller area cuts the picture's middle away.
void PlaceSplit(CIImageRGBA& target, const CIImageRGBA& picture, long long L, long long T, long long R, long long B) {
    const long long iw = picture.GetWidth(), ih = picture.GetHeight();
    const long long aw = R - L, ah = B - T;
    // An empty area makes every part empty as well.
    if (aw <= 0 || ah <= 0) return;
    long long lw, rw, ex, th, bh, ey;
    if (iw < aw) lw = iw / 2, rw = iw - lw, ex = aw - iw;
    else lw = aw / 2, rw = aw - lw, ex = 0;
    if (ih < ah) th = ih / 2, bh = ih - th, ey = ah - ih;
    else th = ah / 2, bh = ah - th, ey = 0;
    // Source rectangles lie inside the picture, so their values fit an int.
    DrawAt(target, L, T, picture, MakeRect(0, 0, lw, th));
    DrawAt(target, R - rw, T, picture, MakeRect(iw - rw, 0, iw, th));
    DrawAt(target, L, B - bh, picture, MakeRect(0, ih - bh, lw, ih));
    DrawAt(target, R - rw, B - bh, picture, MakeRect(iw - rw, ih - bh, iw, ih));

    // Only the repetitions that land inside the target are drawn: the gaps can be huge.
    const long long w = target.GetWidth(), h = target.GetHeight();
    if (ex > 0) {
        const long long x0 = L + lw;
        for (long long i = std::max(0LL, -x0), end = std::min(ex, w - x0); i < end; ++i) {
            DrawAt(target, x0 + i, T, picture, MakeRect(lw, 0, lw + 1, th));
            DrawAt(target, x0 + i, B - bh, picture, MakeRect(lw, ih - bh, lw + 1, ih));
        }
    }
    if (ey > 0) {
        const long long y0 = T + th;
        for (long long i = std::max(0LL, -y0), end = std::min(ey, h - y0); i < end; ++i) {
            DrawAt(target, L, y0 + i, picture, MakeRect(0, th, lw, th + 1));
            DrawAt(target, R - rw, y0 + i, picture, MakeRect(iw - rw, th, iw, th + 1));
        }
    }
    if (ex > 0 && ey > 0) {
        // With both gaps open all four corner samples are the middle pixel, so cutting the
        // rectangle to the target changes nothing.
        const CIColorRGBA c1 = picture.GetPixel(static_cast<int>(lw), static_cast<int>(th));
        const CIColorRGBA c2 = picture.GetPixel(static_cast<int>(iw - rw), static_cast<int>(th));
        const CIColorRGBA c3 = picture.GetPixel(static_cast<int>(lw), static_cast<int>(ih - bh));
        const CIColorRGBA c4 = picture.GetPixel(static_cast<int>(iw - rw), static_cast<int>(ih - bh));
        auto cut = [](long long v, long long size) { return std::clamp(v, -1LL, size + 1); };
        target.DrawGradient4(MakeRect(cut(L + lw, w), cut(T + th, h), cut(L + lw + ex, w), cut(T + th + ey, h)), c1, c2, c3, c4);
    }
}

// Loads a style picture and applies its colour replacement. False when the reference has no
// file or the file cannot be read.
bool LoadStylePicture(const CCDBImage& reference, bool transform, const CCDBColor& from, const CCDBColor& to,
                      const CCDBProject* project, const CCDBBase* document, CIImageRGBA& picture) {
    const CString path = reference.GetFilePath(project, document);
    if (path.IsEmpty() || !LoadImageFile(path, picture) || picture.IsEmpty()) return false;
    if (transform) picture.ShiftHsv(RgbToHsv(from.Resolve(project, document)), RgbToHsv(to.Resolve(project, document)));
    return true;
}

void DrawGradient(CIImageRGBA& image, const CCDBGREStyle& style, const CCDBProject* project, const CCDBBase* document) {
    if (style.m_gradientMode < CCDBGREStyle::kVertical || style.m_gradientMode > CCDBGREStyle::kFourColor) return;
    const int w = image.GetWidth(), h = image.GetHeight();
    const CIColorRGBA c1 = style.m_gradientColor1.Resolve(project, document);
    const CIColorRGBA c2 = style.m_gradientColor2.Resolve(project, document);
    switch (style.m_gradientMode) {
        case CCDBGREStyle::kVertical:
            image.DrawGradient4({0, 0, w, h}, c1, c1, c2, c2);
            break;
        case CCDBGREStyle::kHorizontal:
            image.DrawGradient4({0, 0, w, h}, c1, c2, c1, c2);
            break;
        case CCDBGREStyle::kReflectedVertical:
            // Each half spans its own rows, so both reach colour 2 at the seam.
            image.DrawGradient4({0, 0, w, h / 2}, c1, c1, c2, c2);
            image.DrawGradient4({0, h / 2, w, h}, c2, c2, c1, c1);
            break;
        case CCDBGREStyle::kReflectedHorizontal:
            image.DrawGradient4({0, 0, w / 2, h}, c1, c2, c1, c2);
            image.DrawGradient4({w / 2, 0, w, h}, c2, c1, c2, c1);
            break;
        case CCDBGREStyle::kFourColor:
            image.DrawGradient4({0, 0, w, h}, c1, c2, style.m_gradientColor3.Resolve(project, document),
                                style.m_gradientColor4.Resolve(project, document));
            break;
        default:
            break;
    }
}

void DrawBorder(CIImageRGBA& image, const CCDBGREStyle& style, const CCDBProject* project, const CCDBBase* document) {
    if (style.m_borderMode != CCDBGREStyle::kNormalBorder && style.m_borderMode != CCDBGREStyle::k3DBorder) return;
    const CIColorRGBA light = style.m_borderColor.Resolve(project, document);
    const CIColorRGBA dark = style.m_borderMode == CCDBGREStyle::k3DBorder ? style.m_borderDarkColor.Resolve(project, document) : light;
    CRect frame{0, 0, image.GetWidth(), image.GetHeight()};
    // Once the frames meet in the middle every pixel is drawn; a wider border adds nothing.
    for (int i = 0; i < style.m_borderWidth && !frame.IsRectEmpty(); ++i) {
        image.DrawFrame(frame, light, dark);
        frame = {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    }
}

CRect LimitedMargins(const CRect& margins) {
    auto cut = [](int32_t v) { return std::clamp(v, -kMarginLimit, kMarginLimit); };
    return {cut(margins.left), cut(margins.top), cut(margins.right), cut(margins.bottom)};
}

// A text layer with one run: the style's font and flags, the given text and colour.
CILayerText MakeTextLayer(const CCDBGREStyle& style, const CString& text, const CIColorRGBA& color) {
    CILayerText layer;
    CITextRun run = style.m_textRun;
    run.m_text = text;
    run.SetColor(color);
    layer.m_runs.push_back(run);
    layer.m_horizontalAlign = style.m_hAlign;
    layer.m_verticalAlign = style.m_vAlign;
    layer.m_margins = LimitedMargins(style.m_margins);
    layer.m_smooth = style.m_smoothText;
    layer.m_upperCase = style.m_makeUppercase;
    layer.m_lowerCase = style.m_makeLowercase;
    return layer;
}

}  // namespace

bool RenderGreImage(CCDBProject* project, CCDBBase* document, CIImageRGBA* image, const CCDBGREStyle* style,
                    const CString& text, CSize* size) {
    if (!image || !style) return false;
    const CString expanded = project ? project->ReplaceFields(text, document) : text;
    return RenderGreImageText(project, document, image, style, expanded, size);
}

bool RenderGreImageText(CCDBProject* project, CCDBBase* document, CIImageRGBA* image, const CCDBGREStyle* style,
                        const CString& expandedText, CSize* size) {
    if (!image || !style) return false;
    const CCDBGREStyle& s = *style;

    long long w = s.m_width, h = s.m_height;
    if (s.m_widthMode == CCDBGREStyle::kFitText || s.m_heightMode == CCDBGREStyle::kFitText) {
        CILayerText measure = MakeTextLayer(s, expandedText, {0, 0, 0, 255});
        CSize measured;
        measure.Measure(measured);
        if (s.m_widthMode == CCDBGREStyle::kFitText) w = 0LL + s.m_margins.left + s.m_margins.right + measured.cx;
        if (s.m_heightMode == CCDBGREStyle::kFitText) h = 0LL + s.m_margins.top + s.m_margins.bottom + measured.cy;
    }

    CIImageRGBA background;
    bool hasBackground = false;
    if (s.m_backPlacement != CCDBGREStyle::kNoImage && s.m_backImage.m_kind != CCDBImage::kNone) {
        hasBackground = LoadStylePicture(s.m_backImage, s.m_backTransform, s.m_backSourceColor, s.m_backNewColor, project,
                                         document, background);
        // A picture that cannot be read leaves the fixed size in place.
        if (hasBackground && s.m_widthMode == CCDBGREStyle::kFitImage)
            w = 0LL + s.m_backPadding.left + s.m_backPadding.right + background.GetWidth();
        if (hasBackground && s.m_heightMode == CCDBGREStyle::kFitImage)
            h = 0LL + s.m_backPadding.top + s.m_backPadding.bottom + background.GetHeight();
    }
    if (w < 1 || w > kMaxGreImageSide || h < 1 || h > kMaxGreImageSide) return false;

    CIImageRGBA& out = *image;
    out.SetSize(static_cast<int>(w), static_cast<int>(h));
    out.Fill(s.m_backColor.Resolve(project, document));
    DrawGradient(out, s, project, document);
    if (hasBackground) PlaceImage(out, background, s.m_backPadding, s.m_backPlacement);

    if (s.m_overlayPlacement != CCDBGREStyle::kNoImage && s.m_overlayImage.m_kind != CCDBImage::kNone) {
        CIImageRGBA overlay;
        if (LoadStylePicture(s.m_overlayImage, s.m_overlayTransform, s.m_overlaySourceColor, s.m_overlayNewColor, project,
                             document, overlay))
            PlaceImage(out, overlay, s.m_overlayPadding, s.m_overlayPlacement);
    }

    CILayerText text = MakeTextLayer(s, expandedText, s.m_textColor.Resolve(project, document));
    text.Render(out);
    if (s.m_dropShadow) {
        const int distance = std::clamp(s.m_shadowDistance, -kShadowLimit, kShadowLimit);
        CIEffectDropShadow shadow(s.m_shadowColor.Resolve(project, document), s.m_shadowAngle, distance,
                                  s.m_shadowStrength, s.m_shadowSize);
        shadow.Render(text.m_image);
        shadow.Composite(out);
    }
    text.Composite(out, 255);
    DrawBorder(out, s, project, document);

    if (size) *size = out.GetSize();
    return true;
}

bool PlaceImage(CIImageRGBA& target, const CIImageRGBA& picture, const CRect& padding, int placement) {
    if (picture.IsEmpty()) return true;
    const long long L = padding.left, T = padding.top;
    const long long R = 0LL + target.GetWidth() - padding.right, B = 0LL + target.GetHeight() - padding.bottom;
    const long long iw = picture.GetWidth(), ih = picture.GetHeight();
    const CRect whole{0, 0, picture.GetWidth(), picture.GetHeight()};
    const long long midX = L + (R - L - iw) / 2, midY = T + (B - T - ih) / 2;
    switch (placement) {
        case CCDBGREStyle::kLeft: DrawAt(target, L, midY, picture, whole); break;
        case CCDBGREStyle::kTopLeft: DrawAt(target, L, T, picture, whole); break;
        case CCDBGREStyle::kTop: DrawAt(target, midX, T, picture, whole); break;
        case CCDBGREStyle::kTopRight: DrawAt(target, R - iw, T, picture, whole); break;
        case CCDBGREStyle::kRight: DrawAt(target, R - iw, midY, picture, whole); break;
        case CCDBGREStyle::kBottomRight: DrawAt(target, R - iw, B - ih, picture, whole); break;
        case CCDBGREStyle::kBottom: DrawAt(target, midX, B - ih, picture, whole); break;
        case CCDBGREStyle::kBottomLeft: DrawAt(target, L, B - ih, picture, whole); break;
        case CCDBGREStyle::kCenter: DrawAt(target, midX, midY, picture, whole); break;
        case CCDBGREStyle::kResizeToFit:
            // The stretch samples from the area's origin; an area reaching far outside cannot be
            // addressed in int and is left out.
            if (IsNear(L) && IsNear(T) && IsNear(R) && IsNear(B)) target.DrawImageScaled(MakeRect(L, T, R, B), picture, whole);
            break;
        case CCDBGREStyle::kCopySplit: PlaceSplit(target, picture, L, T, R, B); break;
        default: break;
    }
    return true;
}

bool ComposeColorizedImages(CIImageRGBA& target, const std::vector<CIColorizedLayer>& layers) {
    for (const CIColorizedLayer& layer : layers) {
        if (!layer.picture) continue;
        CIImageRGBA copy = *layer.picture;
        const CIColorHSV from = RgbToHsv(layer.sourceColor);
        const CIColorHSV to = RgbToHsv(layer.newColor);
        if (!(from == to)) copy.ShiftHsv(from, to);
        target.Blend(copy, 255);
    }
    return true;
}
