/*
 * Renders text runs into an RGBA layer using Pango on alpha-only Cairo surfaces, and derives a
 * drop shadow from a layer's alpha. Measure and Render both build layouts through CreateTextLayout
 * at the same scale (3 for smooth text, 1 otherwise), so a target sized by Measure fits what
 * Render draws. Render sizes m_image to the target, draws the first run as white coverage, and
 * turns that coverage, averaged over 3×3 blocks when smooth, into the alpha of pixels in the run's
 * colour. Composite then blends m_image onto a target of that same size. The shadow's Render
 * copies a source's alpha, offset and weakened, into its own image.
 */
#include "imaging/LayerText.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "imaging/TextFont.h"

namespace {

// These deleters let unique_ptr release the Cairo surface and context on every return path.
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDestroy>;

// Division rounded up, with non-positive values giving 0; for example, 10 by 3 gives 4.
int CeilDiv(int value, int by) { return value <= 0 ? 0 : (value + by - 1) / by; }

}  // namespace

// With both flags set, lowercase is applied last and wins.
CString CILayerText::CaseText(const CString& text) const {
    CString result = text;
    if (m_upperCase) result.MakeUpper();
    if (m_lowerCase) result.MakeLower();
    return result;
}

// A 1×1 surface serves only as a context for layouts. Widths are summed in long long and capped at
// 2^30 before dividing by the scale: runs 31 and 29 pixels wide at scale 3 total 60, giving 20 + 1
// = 21.
CSize& CILayerText::Measure(CSize& size) {
    const int scale = m_smooth ? 3 : 1;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    ContextPtr cr(cairo_create(surface.get()));
    long long width = 0;
    int height = 0;
    for (const CITextRun& run : m_runs) {
        PangoLayout* layout = CreateTextLayout(cr.get(), run.m_font, CaseText(run.m_text), scale, m_smooth);
        const PangoRectangle logical = TextLayoutPixelRect(layout);
        g_object_unref(layout);
        width += logical.width;
        height = std::max(height, logical.height);
    }
    const int total = static_cast<int>(std::min<long long>(width, 1 << 30));
    size = {CeilDiv(total, scale) + 1, CeilDiv(height, scale) + 1};
    return size;
}

bool CILayerText::Render(CIImageRGBA& target) {
    const int scale = m_smooth ? 3 : 1;
    const int w = target.GetWidth();
    const int h = target.GetHeight();
    // Sizing and clearing come before any early return, so an empty target or a failed surface
    // still leaves a transparent layer of the target's size.
    m_image.SetSize(w, h);
    m_image.Fill({0, 0, 0, 0});
    if (w <= 0 || h <= 0) return true;

    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, w * scale, h * scale));
    // Too large for a drawing surface: the layer stays transparent.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return true;
    ContextPtr cr(cairo_create(surface.get()));
    // The text area is in surface pixels, with margins inset from each side at the same scale.
    const CRect text{m_margins.left * scale, m_margins.top * scale, w * scale - m_margins.right * scale,
                     h * scale - m_margins.bottom * scale};
    CIColorRGBA color{255, 255, 255, 0};
    // Only the first run is drawn, although Measure sums all runs.
    if (!m_runs.empty()) {
        const CITextRun& run = m_runs.front();
        PangoLayout* layout = CreateTextLayout(cr.get(), run.m_font, CaseText(run.m_text), scale, m_smooth);
        const PangoRectangle logical = TextLayoutPixelRect(layout);
        int x = text.left;
        int y = text.top;
        // Alignment uses the logical size: a 300-pixel area with 120-pixel text, centred, adds 90.
        if (m_horizontalAlign == ALIGN_CENTER) x += (text.Width() - logical.width) / 2;
        else if (m_horizontalAlign == ALIGN_RIGHT) x += text.Width() - logical.width;
        if (m_verticalAlign == ALIGN_MIDDLE) y += (text.Height() - logical.height) / 2;
        else if (m_verticalAlign == ALIGN_BOTTOM) y += text.Height() - logical.height;
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 1);
        // Subtracting the logical offset puts the logical rectangle's top-left at (x, y).
        cairo_move_to(cr.get(), x - logical.x, y - logical.y);
        pango_cairo_show_layout(cr.get(), layout);
        g_object_unref(layout);
        color = {run.m_color.r, run.m_color.g, run.m_color.b, 0};
    }
    // Flushes before the surface memory is read directly below.
    cairo_surface_flush(surface.get());

    // Clipped to the surface, so negative or oversized margins cannot index outside its data.
    const CRect t = IntersectRects(text, {0, 0, w * scale, h * scale});
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface.get()));
    // A8 rows are stride bytes apart, with one coverage byte per pixel.
    auto coverage = [&](int x, int y) -> int { return data[static_cast<size_t>(y) * stride + static_cast<size_t>(x)]; };
    if (scale == 3) {
        // Margins are scaled by 3, so blocks start on multiples of 3 and stay inside the surface.
        for (int y = t.top; y < t.bottom; y += 3) {
            for (int x = t.left; x < t.right; x += 3) {
                int outer = 0;
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        if (dx != 1 || dy != 1) outer += coverage(x + dx, y + dy);
                // The centre sample counts 3 and the eight around it 1 each, a total of 11, so a
                // fully covered block gives (8 × 255 + 3 × 255) / 11 = 255.
                const int alpha = (outer + 3 * coverage(x + 1, y + 1)) / 11;
                // x / 3 and y / 3 map the block back to its layer pixel.
                m_image.SetPixel(x / 3, y / 3, {color.r, color.g, color.b, static_cast<uint8_t>(alpha)});
            }
        }
    } else {
        for (int y = t.top; y < t.bottom; ++y)
            for (int x = t.left; x < t.right; ++x)
                m_image.SetPixel(x, y, {color.r, color.g, color.b, static_cast<uint8_t>(coverage(x, y))});
    }
    return true;
}

// Blend fails and draws nothing unless m_image matches the target's size, as set by the last
// Render.
bool CILayerText::Composite(CIImageRGBA& target, int opacity) { return target.Blend(m_image, opacity); }

bool CIEffectDropShadow::Render(const CIImageRGBA& source) {
    const int w = source.GetWidth();
    const int h = source.GetHeight();
    m_image.SetSize(w, h);
    m_image.Fill({0, 0, 0, 0});
    const double r = m_angle * std::numbers::pi / 180;
    // The angle is in degrees, and cos is negated, so angle 0 moves the shadow left by the
    // distance, while 90 with distance 4 gives dx = 0 and dy = 4, moving it down.
    const int dx = -static_cast<int>(std::cos(r) * m_distance);
    const int dy = static_cast<int>(std::sin(r) * m_distance);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int tx = x + dx;
            const int ty = y + dy;
            // Pixels moved outside the image are dropped, and uncovered pixels stay transparent.
            if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
            // Alpha 255 becomes 255 × 5 / 9 = 141.
            m_image.SetPixel(tx, ty, {m_color.r, m_color.g, m_color.b, static_cast<uint8_t>(source.GetPixel(x, y).a * 5 / 9)});
        }
    }
    return true;
}
