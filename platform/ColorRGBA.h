#pragma once
// Colour values shared by the project model and the graphics code: four-byte RGBA and HSV.
#include <cstdint>

// Red, green, blue, alpha in that order. Alpha 255 is opaque; the project's colours use alpha 0
// to mark that no colour is set.
struct CIColorRGBA {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend bool operator==(const CIColorRGBA&, const CIColorRGBA&) = default;
};

// Hue in degrees (-1: no hue, a grey), saturation and value 0-1, alpha carried along unchanged.
struct CIColorHSV {
    CIColorHSV(double hue, double saturation, double value, int alpha);

    double m_hue;
    double m_saturation;
    double m_value;
    int m_alpha;
    friend bool operator==(const CIColorHSV&, const CIColorHSV&) = default;
};

// Six-sector conversion, each channel truncated after the product with 255. Hue 360 is the
// same as hue 0; hues outside 0-360 wrap around. The alpha is copied (cut to a byte).
CIColorRGBA HsvToRgb(const CIColorHSV& hsv);

// Hue in (0, 360] (pure red is 360), -1 with saturation 0 for a grey; the alpha is copied.
CIColorHSV RgbToHsv(const CIColorRGBA& rgb);
