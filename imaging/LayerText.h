#pragma once
// Layers and effects composed onto a generated picture: the text layer (text drawn white on
// black, its brightness turned into the alpha of an image in the text colour) and the drop
// shadow derived from it.
#include <cstdint>
#include <vector>

#include "imaging/ImageRGBA.h"
#include "platform/Geometry.h"
#include "platform/TextRun.h"

class CILayerBase {
public:
    virtual ~CILayerBase() = default;
    virtual bool Render(CIImageRGBA& target) = 0;
    virtual bool Composite(CIImageRGBA& target, int opacity) = 0;
};

class CILayerText : public CILayerBase {
public:
    enum { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };
    enum { ALIGN_TOP = 0, ALIGN_MIDDLE = 1, ALIGN_BOTTOM = 2 };

    bool Render(CIImageRGBA& target) override;
    bool Composite(CIImageRGBA& target, int opacity) override;
    // The pixel size all runs need side by side, plus one pixel in each direction.
    virtual CSize& Measure(CSize& size);

    CIImageRGBA m_image;
    int32_t m_horizontalAlign = ALIGN_LEFT;
    int32_t m_verticalAlign = ALIGN_TOP;
    CRect m_margins;  // left, top, right, bottom in pixels
    bool m_smooth = true;
    bool m_upperCase = false;
    bool m_lowerCase = false;
    std::vector<CITextRun> m_runs;

private:
    CString CaseText(const CString& text) const;
};

class CIEffectBase {
public:
    virtual ~CIEffectBase() = default;
    virtual bool Render(const CIImageRGBA& source) = 0;
    virtual bool Composite(CIImageRGBA& target) = 0;
};

class CIEffectDropShadow : public CIEffectBase {
public:
    CIEffectDropShadow(const CIColorRGBA& color, int angle, int distance, int strength, int size)
        : m_color(color), m_angle(angle), m_distance(distance), m_strength(strength), m_size(size) {}

    // The source's alpha × 5 / 9 in the shadow colour, moved by the angle and distance.
    bool Render(const CIImageRGBA& source) override;
    bool Composite(CIImageRGBA& target) override { return target.Blend(m_image, 255); }

    CIColorRGBA m_color;
    int32_t m_angle;
    int32_t m_distance;
    // Kept with the style and compared by it; they do not change the drawing.
    int32_t m_strength;
    int32_t m_size;
    CIImageRGBA m_image;
};
