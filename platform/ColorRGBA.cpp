/*
 * Converts between HSV and byte RGBA with the six-sector formulas. Saturation and value are
 * clamped when a CIColorHSV is built, and both directions carry alpha through.
 */
#include "platform/ColorRGBA.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamps to [0,1]; the negated compare also sends NaN to 0.
double ClampUnit(double x) {
    // NaN becomes 0, so that no later cast meets it.
    if (!(x > 0)) return 0;
    return x < 1 ? x : 1;
}

// Truncates rather than rounds: 0.999 of full scale gives 254.
uint8_t Channel(double unit) {
    const double scaled = unit * 255;
    if (!(scaled > 0)) return 0;
    if (scaled >= 255) return 255;
    return static_cast<uint8_t>(scaled);
}

}  // namespace

CIColorHSV::CIColorHSV(double hue, double saturation, double value, int alpha)
    : m_hue(hue), m_saturation(ClampUnit(saturation)), m_value(ClampUnit(value)), m_alpha(alpha) {}

CIColorRGBA HsvToRgb(const CIColorHSV& hsv) {
    const double v = hsv.m_value;
    const double s = hsv.m_saturation;
    const auto alpha = static_cast<uint8_t>(hsv.m_alpha);
    // A hue of -1, infinity or NaN means grey: every channel equals the value.
    if (hsv.m_hue == -1 || !std::isfinite(hsv.m_hue)) {
        const uint8_t grey = Channel(v);
        return {grey, grey, grey, alpha};
    }
    double hue = std::fmod(hsv.m_hue, 360.0);
    if (hue < 0) hue += 360.0;
    const double h = hue / 60.0;
    // sector is the 60-degree slice of the hue and f the position within it. With hue 90, h is
    // 1.5, sector 1 and f 0.5. With s=1 and v=1, q is 0.5, and the result is (127, 255, 0).
    int sector = static_cast<int>(h);
    const double f = h - sector;
    if (sector >= 6) sector = 0;  // a rounding of fmod just below 360
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
    return {Channel(r), Channel(g), Channel(b), alpha};
}

CIColorHSV RgbToHsv(const CIColorRGBA& rgb) {
    const double r = rgb.r / 255.0;
    const double g = rgb.g / 255.0;
    const double b = rgb.b / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double delta = mx - mn;
    // Equal channels mean grey: hue -1 and saturation 0.
    if (delta == 0) return CIColorHSV(-1, 0, mx, rgb.a);
    double k;
    // k is the hue in 60-degree units, chosen by which channel is smallest. Pure green has r as
    // the minimum (tested first), so k = 3 - 1 = 2 and the hue is 120. Pure red has g as the
    // minimum, so k = 5 - (0 - 1) = 6 and the hue is 360.
    if (r == mn) k = 3 - (g - b) / delta;
    else if (g == mn) k = 5 - (b - r) / delta;
    else k = 1 - (r - g) / delta;
    // delta > 0 implies mx > 0, so delta/mx never divides by zero.
    return CIColorHSV(60 * k, delta / mx, mx, rgb.a);
}
