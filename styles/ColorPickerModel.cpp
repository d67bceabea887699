/*
 * Implements the colour dialog model. Every change ends in m_current, and the three slider
 * positions follow it in one of two ways. Edits and SetColor go through SetCurrent, which derives
 * the positions from the colour by RgbToHsv. Drags set the positions first and derive the colour
 * from them, so a drag keeps its exact positions. Each picture is drawn fresh from the positions
 * and colours, and web snapping is applied only to its pixels.
 */
#include "styles/ColorPickerModel.h"

#include <algorithm>


namespace {

// Truncates, then clamps to 0–255: for example 0.5 gives 127.
int TruncPosition(double unit) { return std::clamp(static_cast<int>(unit * 255), 0, 255); }

// Expects lower case, which the caller ensures by lowering the text first.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;  // the edit takes hex digits only; anything else counts nothing
}

// Truncates toward zero and clamps, so 254.9 gives 254 and a slightly negative step sum gives 0.
uint8_t ToChannel(float value) { return static_cast<uint8_t>(std::clamp(static_cast<int>(value), 0, 255)); }

}  // namespace

// Rounds to the nearest multiple of 51: 100 gives 124/51 = 2, which is 102, and 26 gives 0, while
// 27 gives 51. At most 255 gives 279/51 = 5, which is 255, so the result always fits the byte.
uint8_t SnapToWebColor(uint8_t channel) { return static_cast<uint8_t>((channel + 24) / 51 * 51); }

// Alpha is passed through unsnapped.
CIColorRGBA SnapToWebColor(const CIColorRGBA& rgba) {
    return {SnapToWebColor(rgba.r), SnapToWebColor(rgba.g), SnapToWebColor(rgba.b), rgba.a};
}

CIColorRGBA ParseColorHexEdit(const CString& text) {
    // For example "abc" becomes "000000abc", whose last six are "000abc", giving red 0x00, green
    // 0x0A and blue 0xBC. A text longer than six keeps only its last six characters.
    CString padded = "000000" + text;
    padded = padded.Mid(padded.GetLength() - 6);
    padded.MakeLower();
    auto pair = [&padded](int at) {
        return static_cast<uint8_t>(HexDigit(padded[at]) * 16 + HexDigit(padded[at + 1]));
    };
    return {pair(0), pair(2), pair(4), 255};
}

void CColorPickerModel::SetColor(const CIColorRGBA& rgba) {
    // The starting colour also feeds the preview's bottom half, so only SetColor moves it.
    m_start = rgba;
    SetCurrent(rgba);
}

void CColorPickerModel::SetCurrent(const CIColorRGBA& rgba) {
    m_current = rgba;
    const CIColorHSV hsv = RgbToHsv(rgba);
    // A negative hue marks a grey and gives position 0. Hue 180 gives 180·255/360 = 127.5, which
    // truncates to 127.
    m_huePosition = hsv.m_hue < 0 ? 0 : std::clamp(static_cast<int>(hsv.m_hue * 255 / 360), 0, 255);
    m_saturationPosition = TruncPosition(hsv.m_saturation);
    m_valuePosition = TruncPosition(hsv.m_value);
}

// The edits are recomputed from the current colour each time, not from the slider positions.
int CColorPickerModel::GetHueEdit() const { return std::clamp(static_cast<int>(RgbToHsv(m_current).m_hue), 0, 360); }

// Truncates, so a saturation of 0.999 shows as 99.
int CColorPickerModel::GetSaturationEdit() const { return static_cast<int>(RgbToHsv(m_current).m_saturation * 100); }

int CColorPickerModel::GetValueEdit() const { return static_cast<int>(RgbToHsv(m_current).m_value * 100); }

CString CColorPickerModel::GetHexEdit() const {
    // Upper case here, while the parser lowers its input, so this text reads back as the same RGB.
    return CString::Formatted("%02X%02X%02X", m_current.r, m_current.g, m_current.b);
}

bool CColorPickerModel::SetFromHsvEdits(int hue, int saturation, int value) {
    // Hue 360 is accepted as is. Saturation and value are clamped in percent, then scaled to 0–1.
    const CIColorRGBA rgba = HsvToRgb(CIColorHSV(std::clamp(hue, 0, 360), std::clamp(saturation, 0, 100) / 100.0,
                                                 std::clamp(value, 0, 100) / 100.0, 255));
    // The comparison includes alpha, so a translucent current colour with the same RGB still
    // counts as a change and becomes opaque.
    if (rgba == m_current) return false;
    SetCurrent(rgba);
    return true;
}

bool CColorPickerModel::SetFromRgbEdits(int red, int green, int blue) {
    const CIColorRGBA rgba{static_cast<uint8_t>(std::clamp(red, 0, 255)), static_cast<uint8_t>(std::clamp(green, 0, 255)),
                           static_cast<uint8_t>(std::clamp(blue, 0, 255)), 255};
    if (rgba == m_current) return false;
    SetCurrent(rgba);
    return true;
}

bool CColorPickerModel::SetFromHexEdit(const CString& text) {
    const CIColorRGBA rgba = ParseColorHexEdit(text);
    if (rgba == m_current) return false;
    SetCurrent(rgba);
    return true;
}

// The positions are left as they are; only the colour is derived, as HSV with hue
// position·360/255.
void CColorPickerModel::SetFromPositions() {
    m_current = HsvToRgb(CIColorHSV(m_huePosition * 360.0 / 255, m_saturationPosition / 255.0,
                                    m_valuePosition / 255.0, 255));
}

void CColorPickerModel::DragField(int x, int y) {
    m_saturationPosition = std::clamp(x, 0, 255);
    // Screen y grows downward, so the top row is value 255 and the bottom row is 0.
    m_valuePosition = 255 - std::clamp(y, 0, 255);
    SetFromPositions();
}

void CColorPickerModel::DragHueBar(int y) {
    // The marker's y is the hue position directly, with 0 at the top.
    m_huePosition = std::clamp(y, 0, 255);
    SetFromPositions();
}

CIImageRGBA CColorPickerModel::MakeField() const {
    CIImageRGBA field(kFieldSize, kFieldSize);
    // The fully saturated, full-value colour of the current hue position is the top-right end.
    const CIColorRGBA hue = HsvToRgb(CIColorHSV(m_huePosition * 360.0 / 255, 1, 1, 255));
    // Row ends run from white and the pure hue at the top to black at the bottom; each row runs
    // from its left end to its right one. Steps are added in single precision, as drawn.
    float left[3] = {255, 255, 255};
    float right[3] = {static_cast<float>(hue.r), static_cast<float>(hue.g), static_cast<float>(hue.b)};
    // The left end loses 255/256 per row, so the last of the 256 rows starts near 1, not 0.
    const float leftStep[3] = {-255.0f / 256, -255.0f / 256, -255.0f / 256};
    const float rightStep[3] = {-right[0] / 256, -right[1] / 256, -right[2] / 256};
    for (int y = 0; y < kFieldSize; ++y) {
        float pixel[3] = {left[0], left[1], left[2]};
        // Each row is split into 256 steps, so the rightmost pixel is one step short of the row's
        // right end.
        const float step[3] = {(right[0] - left[0]) / 256, (right[1] - left[1]) / 256, (right[2] - left[2]) / 256};
        CIColorRGBA* row = field.GetRow(y);
        for (int x = 0; x < kFieldSize; ++x) {
            // Pixel sums are truncated to bytes per channel, then snapped if web-only.
            CIColorRGBA rgba{ToChannel(pixel[0]), ToChannel(pixel[1]), ToChannel(pixel[2]), 255};
            row[x] = m_webOnly ? SnapToWebColor(rgba) : rgba;
            for (int c = 0; c < 3; ++c) pixel[c] += step[c];
        }
        for (int c = 0; c < 3; ++c) {
            left[c] += leftStep[c];
            right[c] += rightStep[c];
        }
    }
    return field;
}

CIImageRGBA CColorPickerModel::MakeHueBar() const {
    CIImageRGBA bar(kHueBarWidth, kFieldSize);
    for (int i = 0; i < kFieldSize; ++i) {
        // Row i shows hue i·360/256, so the top row is red and the bottom row is about 358.6°,
        // never 360.
        const CIColorRGBA rgba = HsvToRgb(CIColorHSV(i * 360.0 / 256, 1, 1, 255));
        const CIColorRGBA shown = m_webOnly ? SnapToWebColor(rgba) : rgba;
        CIColorRGBA* row = bar.GetRow(i);
        std::fill(row, row + kHueBarWidth, shown);
    }
    return bar;
}

CIImageRGBA CColorPickerModel::MakePreview() const {
    CIImageRGBA preview(kPreviewWidth, kPreviewHeight);
    CIColorRGBA top = m_webOnly ? SnapToWebColor(m_current) : m_current;
    CIColorRGBA bottom = m_start;
    // Both halves are drawn opaque whatever the colours' alpha.
    top.a = bottom.a = 255;
    for (int y = 0; y < kPreviewHeight; ++y) {
        CIColorRGBA* row = preview.GetRow(y);
        // With height 40, rows 0–19 show the current colour and rows 20–39 the starting one.
        std::fill(row, row + kPreviewWidth, y < kPreviewHeight / 2 ? top : bottom);
    }
    return preview;
}

// For example grey 128 gives (384+20)/3 = 134, which is black, while grey 120 gives 380/3 = 126,
// which is white.
bool CColorPickerModel::IsCrosshairBlack(const CIColorRGBA& under) { return (under.r + under.g + under.b + 20) / 3 > 128; }
