/*
 * Keeps a width × height RGBA image as one row-major pixel vector and implements compositing,
 * resampling, colour and geometry operations on it. The drawing calls (DrawImage, DrawImageScaled,
 * DrawGradient4, DrawFrame) clip against Bounds and write through BlendPixel. Blend and
 * FlattenOnto mix whole images with the same Mix arithmetic. Resize builds a scale matrix and
 * fills a new image through TransformFrom, which box-averages source areas with AreaAverage;
 * FitInto resizes and then centres the result with DrawImage. Rotate90, Resize and FitInto build a
 * separate image and move it over this one, so no source pixel is read after being overwritten.
 */
#include "imaging/ImageRGBA.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncates rather than rounds, so 127.9 becomes 127; negatives map to 0.
uint8_t TruncByte(double v) {
    // Values reach here inside 0-255 by construction; the guard keeps a stray NaN or rounding
    // overshoot from becoming undefined behaviour.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(v);
}

// Integer weighted average of two channels by a weight a in 0-255, truncated. For example, top 255
// over bottom 0 at a = 128 gives 32640 / 255 = 128; a = 255 yields top and a = 0 yields bottom.
uint8_t Mix(int top, int bottom, int a) { return static_cast<uint8_t>((top * a + bottom * (255 - a)) / 255); }

// Negative sizes become 0, so pixel counts and Bounds never come from a negative dimension.
int ClampSize(int v) { return v < 0 ? 0 : v; }

}  // namespace

// For example, {0,0,10,10} and {5,5,20,20} give {5,5,10,10}. An overlap that IsRectEmpty reports
// empty is replaced by the all-zero rectangle.
CRect IntersectRects(const CRect& a, const CRect& b) {
    CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.IsRectEmpty()) return {};
    return r;
}

// Any init other than 1 leaves every element 0.
CIMatrix::CIMatrix(int init) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = (init == 1 && r == c) ? 1.0 : 0.0;
}

// Row three is never read, and the fourth column adds a translation, so only affine maps take
// effect.
void CIMatrix::Apply(double x, double y, double z, double& ox, double& oy, double& oz) const {
    ox = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
    oy = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
    oz = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
}

// New pixels start opaque black, and a negative argument gives an empty image.
CIImageRGBA::CIImageRGBA(int width, int height)
    : m_width(ClampSize(width)), m_height(ClampSize(height)),
      m_pixels(static_cast<size_t>(ClampSize(width)) * static_cast<size_t>(ClampSize(height)), kOpaqueBlack) {}

void CIImageRGBA::SetSize(int width, int height) {
    width = ClampSize(width);
    height = ClampSize(height);
    // An unchanged size returns early and leaves the pixels untouched.
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    // Because storage is row-major, a new width reflows the kept pixels into different rows rather
    // than cropping them.
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height), kOpaqueBlack);
}

void CIImageRGBA::Clear() {
    m_width = m_height = 0;
    m_pixels.clear();
}

void CIImageRGBA::Fill(const CIColorRGBA& color) { std::fill(m_pixels.begin(), m_pixels.end(), color); }

// An empty image reports no transparency.
bool CIImageRGBA::HasTransparency() const {
    return std::any_of(m_pixels.begin(), m_pixels.end(), [](const CIColorRGBA& p) { return p.a != 255; });
}

void CIImageRGBA::SwapRedBlue() {
    for (CIColorRGBA& p : m_pixels) std::swap(p.r, p.b);
}

// There is no bounds check here; the drawing callers clip or test Contains first.
void CIImageRGBA::BlendPixel(int x, int y, const CIColorRGBA& color) {
    CIColorRGBA& p = GetPixel(x, y);
    const int a = color.a;
    p.r = Mix(color.r, p.r, a);
    p.g = Mix(color.g, p.g, a);
    p.b = Mix(color.b, p.b, a);
    p.a = std::max(p.a, color.a);
}

bool CIImageRGBA::Blend(const CIImageRGBA& source, int opacity) {
    if (source.m_width != m_width || source.m_height != m_height) return false;
    opacity = std::clamp(opacity, 0, 255);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const CIColorRGBA& s = source.m_pixels[i];
        // Fully transparent source pixels leave the destination as it was.
        if (s.a == 0) continue;
        CIColorRGBA& d = m_pixels[i];
        // Opacity scales the source alpha: alpha 200 at opacity 128 gives 200 × 128 / 255 = 100.
        const int e = s.a * opacity / 255;
        d.r = Mix(s.r, d.r, e);
        d.g = Mix(s.g, d.g, e);
        d.b = Mix(s.b, d.b, e);
        // The stored alpha takes the larger of the two and ignores opacity.
        d.a = std::max(d.a, s.a);
    }
    return true;
}

bool CIImageRGBA::MakeGray() {
    for (CIColorRGBA& p : m_pixels) {
        // Luma weights 0.299, 0.587 and 0.114 are used: pure red (255,0,0) gives 76.245, truncated
        // to 76. Alpha is untouched.
        const uint8_t g = TruncByte(0.299 * p.r + 0.587 * p.g + 0.114 * p.b);
        p.r = p.g = p.b = g;
    }
    return true;
}

// Each pixel is mixed by its own alpha over the colour and made opaque, so a fully transparent
// pixel becomes exactly that colour.
bool CIImageRGBA::FlattenOnto(const CIColorRGBA& color) {
    for (CIColorRGBA& p : m_pixels) {
        p.r = Mix(p.r, color.r, p.a);
        p.g = Mix(p.g, color.g, p.a);
        p.b = Mix(p.b, color.b, p.a);
        p.a = 255;
    }
    return true;
}

bool CIImageRGBA::DrawImage(CPoint at, const CIImageRGBA& source) {
    return DrawImage(at, source, source.Bounds());
}

// The source rectangle is clipped to the source and its top-left placed at `at`, then the placed
// area is clipped to this image. For example, at (-2,0) with a 5×5 source gives placed {-2,0,3,5}
// and d {0,0,3,5}, so destination x = 0 reads source x = 2. Returns true even when nothing is
// drawn.
bool CIImageRGBA::DrawImage(CPoint at, const CIImageRGBA& source, CRect sourceRect) {
    const CRect r = IntersectRects(sourceRect, source.Bounds());
    if (r.IsRectEmpty()) return true;
    const CRect placed{at.x, at.y, at.x + r.Width(), at.y + r.Height()};
    const CRect d = IntersectRects(placed, Bounds());
    for (int y = d.top; y < d.bottom; ++y)
        for (int x = d.left; x < d.right; ++x) BlendPixel(x, y, source.GetPixel(x - at.x + r.left, y - at.y + r.top));
    return true;
}

bool CIImageRGBA::DrawImageScaled(CRect dest, const CIImageRGBA& source, CRect sourceRect) {
    // sourceRect must lie wholly inside the source, since one reaching outside changes under
    // intersection and fails here.
    if (IntersectRects(sourceRect, source.Bounds()) != sourceRect) return false;
    if (dest.Width() <= 0 || dest.Height() <= 0 || sourceRect.Width() <= 0 || sourceRect.Height() <= 0) return false;
    // Source pixels per destination pixel: 100 source columns into a 50-wide destination give sx =
    // 2, so each destination pixel samples every second column.
    const double sx = static_cast<double>(sourceRect.Width()) / dest.Width();
    const double sy = static_cast<double>(sourceRect.Height()) / dest.Height();
    const CRect d = IntersectRects(dest, Bounds());
    // Sampled from the unclipped destination origin, so a rectangle that starts outside the image
    // shows the part of the picture that falls inside, not its beginning.
    for (int y = d.top; y < d.bottom; ++y)
        for (int x = d.left; x < d.right; ++x)
            BlendPixel(x, y, source.SampleBilinear((x - dest.left) * sx + sourceRect.left, (y - dest.top) * sy + sourceRect.top));
    return true;
}

CIColorRGBA CIImageRGBA::SampleBilinear(double x, double y) const {
    // NaN, infinite or huge coordinates yield transparent black before the int conversion.
    if (!(std::fabs(x) < 1e9) || !(std::fabs(y) < 1e9)) return {0, 0, 0, 0};
    // Conversion truncates toward zero, so an x in (-1, 0) lands on column 0 with a negative
    // fraction.
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    if (ix < 0 || iy < 0 || ix >= m_width || iy >= m_height) return {0, 0, 0, 0};
    // On the last column or row, the missing neighbours are taken from p00.
    const bool right = ix + 1 < m_width;
    const bool down = iy + 1 < m_height;
    const CIColorRGBA& p00 = GetPixel(ix, iy);
    const CIColorRGBA& p10 = right ? GetPixel(ix + 1, iy) : p00;
    const CIColorRGBA& p01 = down ? GetPixel(ix, iy + 1) : p00;
    const CIColorRGBA& p11 = right && down ? GetPixel(ix + 1, iy + 1) : p00;
    const double fx = x - ix;
    const double fy = y - iy;
    // Each channel is interpolated vertically in both columns, truncated to a byte, then
    // interpolated horizontally. For example, fx = 0.5 between 100 and 200 gives 150.
    auto channel = [&](uint8_t CIColorRGBA::*c) {
        const auto left = static_cast<uint8_t>(static_cast<int>(fy * (p01.*c) + (1 - fy) * (p00.*c)));
        const auto rightV = static_cast<uint8_t>(static_cast<int>(fy * (p11.*c) + (1 - fy) * (p10.*c)));
        return TruncByte(fx * rightV + (1 - fx) * left);
    };
    return {channel(&CIColorRGBA::r), channel(&CIColorRGBA::g), channel(&CIColorRGBA::b), channel(&CIColorRGBA::a)};
}

// Averages the colour over the box from (x0,y0) to (x1,y1), with fractional weights on partly
// covered edge pixels.
CIColorRGBA CIImageRGBA::AreaAverage(double x0, double y0, double x1, double y1) const {
    if (!(std::fabs(x0) < 1e9 && std::fabs(y0) < 1e9 && std::fabs(x1) < 1e9 && std::fabs(y1) < 1e9)) return {0, 0, 0, 0};
    int ix0 = static_cast<int>(x0), iy0 = static_cast<int>(y0);
    int ix1 = static_cast<int>(x1), iy1 = static_cast<int>(y1);
    // An area starting right of or below the image is transparent black.
    if (ix0 >= m_width || iy0 >= m_height) return {0, 0, 0, 0};
    // An area reaching left of or above the image is cut at its edge instead of reading outside.
    if (ix1 < 0 || iy1 < 0) return {0, 0, 0, 0};
    if (ix0 < 0) ix0 = 0, x0 = 0;
    if (iy0 < 0) iy0 = 0, y0 = 0;
    if (ix1 >= m_width) ix1 = m_width - 1;
    if (iy1 >= m_height) iy1 = m_height - 1;
    // A reversed box collapses to a single column or row.
    if (ix1 < ix0) ix1 = ix0;
    if (iy1 < iy0) iy1 = iy0;
    // A box within one pixel returns that pixel as it is, alpha included, whereas every averaged
    // result below is opaque.
    if (ix0 == ix1 && iy0 == iy1) return GetPixel(ix0, iy0);

    // Edge columns count by how much of them the box covers: x0 = 0.5 and x1 = 2.25 weight column
    // 0 by 0.5, column 1 by 1 and column 2 by 0.25, together 1.75.
    const double fx0 = x0 - ix0, fy0 = y0 - iy0, fx1 = x1 - ix1, fy1 = y1 - iy1;
    auto colWeight = [&](int x) { return x == ix0 ? 1 - fx0 : x == ix1 ? fx1 : 1.0; };
    auto rowWeight = [&](int y) { return y == iy0 ? 1 - fy0 : y == iy1 ? fy1 : 1.0; };
    double sum = 0, r = 0, g = 0, b = 0;
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            double w;
            // For a single row, the weight is that row's covered height y1 - y0 times the column
            // weight, and likewise for a single column; the common factor cancels in the division
            // by sum.
            if (ix0 != ix1 && iy0 != iy1) w = colWeight(x) * rowWeight(y);
            else if (iy0 == iy1) w = (y1 - y0) * colWeight(x);
            else w = (x1 - x0) * rowWeight(y);
            const CIColorRGBA& p = GetPixel(x, y);
            sum += w;
            r += w * p.r;
            g += w * p.g;
            b += w * p.b;
        }
    }
    // Zero total weight, as with a one-row box of zero height, falls back to the first pixel made
    // opaque.
    if (!(sum > 0)) {
        const CIColorRGBA& p = GetPixel(ix0, iy0);
        return {p.r, p.g, p.b, 255};
    }
    return {TruncByte(r / sum), TruncByte(g / sum), TruncByte(b / sum), 255};
}

// Each destination pixel's corners (x,y) and (x+1,y+1) are mapped into the source, and the box
// between them is averaged. The result overwrites the pixel rather than blending, and pixels
// outside rect keep their values.
bool CIImageRGBA::TransformFrom(CRect rect, const CIImageRGBA& source, const CIMatrix& matrix) {
    const CRect q = IntersectRects(rect, Bounds());
    for (int y = q.top; y < q.bottom; ++y) {
        for (int x = q.left; x < q.right; ++x) {
            double x0, y0, x1, y1, z;
            matrix.Apply(x, y, 0, x0, y0, z);
            matrix.Apply(x + 1, y + 1, 0, x1, y1, z);
            GetPixel(x, y) = source.AreaAverage(x0, y0, x1, y1);
        }
    }
    return true;
}

// c1 is the top-left colour, c2 top-right, c3 bottom-left and c4 bottom-right. Each channel is
// interpolated bilinearly, then blended through BlendPixel by its interpolated alpha.
bool CIImageRGBA::DrawGradient4(CRect rect, const CIColorRGBA& c1, const CIColorRGBA& c2, const CIColorRGBA& c3,
                                const CIColorRGBA& c4) {
    const CRect q = IntersectRects(rect, Bounds());
    // An empty clipped area returns false, unlike the other drawing calls.
    if (q.IsRectEmpty()) return false;
    // Dividing by width − 1 lets the last column reach t = 1 exactly: width 5 gives n = 4, so
    // column 4 has tx = 1. The floor of 1 keeps a one-pixel span from dividing by zero.
    const float n = static_cast<float>(std::max(q.Width() - 1, 1));
    const float m = static_cast<float>(std::max(q.Height() - 1, 1));
    for (int y = q.top; y < q.bottom; ++y) {
        const float ty = static_cast<float>(y - q.top) / m;
        for (int x = q.left; x < q.right; ++x) {
            const float tx = static_cast<float>(x - q.left) / n;
            auto channel = [&](uint8_t CIColorRGBA::*c) {
                const float right = ty * (c4.*c) + (1 - ty) * (c2.*c);
                const float left = ty * (c3.*c) + (1 - ty) * (c1.*c);
                // Adding 0.5 before truncation rounds to the nearest value.
                return TruncByte(tx * right + (1 - tx) * left + 0.5f);
            };
            BlendPixel(x, y, {channel(&CIColorRGBA::r), channel(&CIColorRGBA::g), channel(&CIColorRGBA::b),
                              channel(&CIColorRGBA::a)});
        }
    }
    return true;
}

// The top row and left column get light, and the bottom row and right column get dark. The
// top-right and bottom-left pixels are blended with light and then with dark.
bool CIImageRGBA::DrawFrame(CRect rect, const CIColorRGBA& light, const CIColorRGBA& dark) {
    // Pixels outside the image are skipped rather than written out of bounds.
    auto blend = [&](int x, int y, const CIColorRGBA& c) {
        if (Contains(x, y)) BlendPixel(x, y, c);
    };
    for (int x = rect.left; x < rect.right; ++x) blend(x, rect.top, light);
    for (int y = rect.top + 1; y < rect.bottom; ++y) blend(rect.left, y, light);
    for (int x = rect.left; x < rect.right; ++x) blend(x, rect.bottom - 1, dark);
    for (int y = rect.top; y < rect.bottom - 1; ++y) blend(rect.right - 1, y, dark);
    return true;
}

// The difference between the two colours is added to each pixel's HSV: a hue shift of +20 turns
// 350 into 370, which wraps to 10. Saturation and value are clamped to 0-1, fully transparent
// pixels are skipped, and alpha is kept.
bool CIImageRGBA::ShiftHsv(const CIColorHSV& from, const CIColorHSV& to) {
    const double dh = to.m_hue - from.m_hue;
    const double ds = to.m_saturation - from.m_saturation;
    const double dv = to.m_value - from.m_value;
    for (CIColorRGBA& p : m_pixels) {
        if (p.a == 0) continue;
        const CIColorHSV hsv = RgbToHsv(p);
        double h = hsv.m_hue + dh;
        if (h < 0) h += 360;
        if (h >= 360) h -= 360;
        const double s = std::clamp(hsv.m_saturation + ds, 0.0, 1.0);
        const double v = std::clamp(hsv.m_value + dv, 0.0, 1.0);
        p = HsvToRgb(CIColorHSV(h, s, v, p.a));
    }
    return true;
}

// Clockwise moves (x,y) to (height − 1 − y, x): in a 3×2 image, the top-left pixel lands at column
// 1, row 0 of the 2×3 result, which is its top-right corner.
bool CIImageRGBA::Rotate90(bool clockwise) {
    CIImageRGBA turned(m_height, m_width);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (clockwise) turned.GetPixel(m_height - 1 - y, x) = GetPixel(x, y);
            else turned.GetPixel(y, m_width - 1 - x) = GetPixel(x, y);
        }
    *this = std::move(turned);
    return true;
}

bool CIImageRGBA::FlipHorizontal() {
    // Reverses each row in place.
    for (int y = 0; y < m_height; ++y) std::reverse(GetRow(y), GetRow(y) + m_width);
    return true;
}

bool CIImageRGBA::FlipVertical() {
    // Swaps row pairs from the outside in; the middle row of an odd height stays where it is.
    for (int y = 0; y < m_height / 2; ++y) std::swap_ranges(GetRow(y), GetRow(y) + m_width, GetRow(m_height - 1 - y));
    return true;
}

bool CIImageRGBA::Resize(int width, int height) {
    width = ClampSize(width);
    height = ClampSize(height);
    CIImageRGBA resized(width, height);
    CIMatrix scale(1);
    // The factors map destination pixels to source coordinates: shrinking 200 columns to 100 gives
    // 2, so destination column x averages source columns 2x to 2x + 2. A zero size keeps the
    // factor at 0 and yields an empty image.
    scale.m[0][0] = width ? static_cast<double>(m_width) / width : 0;
    scale.m[1][1] = height ? static_cast<double>(m_height) / height : 0;
    resized.TransformFrom({0, 0, width, height}, *this, scale);
    *this = std::move(resized);
    return true;
}

bool CIImageRGBA::FitInto(int width, int height) {
    // Non-positive sizes return false and change nothing.
    if (width <= 0 || height <= 0 || m_width <= 0 || m_height <= 0) return false;
    const double f = static_cast<double>(width) / m_width;
    const double e = static_cast<double>(height) / m_height;
    int sw, sh;
    // The larger factor wins, so the scaled image covers the whole box and the excess is cut off
    // evenly. For example, 200×100 into 100×100 gives f = 0.5 and e = 1, so a 200×100 image is
    // drawn at (−50, 0).
    if (e < f) sw = width, sh = static_cast<int>(f * m_height);
    else sw = static_cast<int>(e * m_width), sh = height;
    Resize(sw, sh);
    // Any pixel the scaled image leaves uncovered stays opaque black.
    CIImageRGBA cover(width, height);
    cover.DrawImage({(width - sw) / 2, (height - sh) / 2}, *this);
    *this = std::move(cover);
    return true;
}
