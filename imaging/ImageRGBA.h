#pragma once
// The program's 32-bit image: width × height RGBA pixels, row-major, top row first. Every
// generated graphic, imported picture and preview is built, composited and converted in it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ColorRGBA.h"
#include "platform/Geometry.h"

// A 4×4 matrix in row order; maps (x, y, z) through its first three rows.
struct CIMatrix {
    // 1: the identity; anything else: all zero.
    explicit CIMatrix(int init = 1);

    double m[4][4];

    void Apply(double x, double y, double z, double& ox, double& oy, double& oz) const;
};

class CIImageRGBA {
public:
    CIImageRGBA() = default;
    CIImageRGBA(int width, int height);
    explicit CIImageRGBA(CSize size) : CIImageRGBA(size.cx, size.cy) {}
    CIImageRGBA(const CIImageRGBA&) = default;
    CIImageRGBA& operator=(const CIImageRGBA&) = default;
    CIImageRGBA(CIImageRGBA&&) noexcept = default;
    CIImageRGBA& operator=(CIImageRGBA&&) noexcept = default;
    virtual ~CIImageRGBA() = default;

    static constexpr CIColorRGBA kOpaqueBlack{0, 0, 0, 255};

    CIImageRGBA& CopyFrom(const CIImageRGBA& other) { return *this = other; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    CSize GetSize() const { return {m_width, m_height}; }
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }

    // Keeps the leading pixels when the size changes and appends opaque black ones; callers then
    // overwrite every pixel.
    void SetSize(int width, int height);
    void SetSize(CSize size) { SetSize(size.cx, size.cy); }
    void Clear();
    void Fill(const CIColorRGBA& color);

    // Coordinates must lie inside the image.
    CIColorRGBA& GetPixel(int x, int y) { return m_pixels[Index(x, y)]; }
    const CIColorRGBA& GetPixel(int x, int y) const { return m_pixels[Index(x, y)]; }
    CIColorRGBA& GetPixel(CPoint p) { return GetPixel(p.x, p.y); }
    void SetPixel(int x, int y, const CIColorRGBA& color) { m_pixels[Index(x, y)] = color; }
    CIColorRGBA* GetRow(int y) { return m_pixels.data() + Index(0, y); }
    const CIColorRGBA* GetRow(int y) const { return m_pixels.data() + Index(0, y); }
    const std::vector<CIColorRGBA>& Pixels() const { return m_pixels; }

    bool HasTransparency() const;
    void SwapRedBlue();

    // Blends `color` by its alpha over the pixel; the pixel keeps the larger alpha.
    void BlendPixel(int x, int y, const CIColorRGBA& color);
    // Composites a same-size image at an opacity 0-255; false (nothing changed) when sizes differ.
    bool Blend(const CIImageRGBA& source, int opacity);
    bool MakeGray();
    bool FlattenOnto(const CIColorRGBA& color);
    bool DrawImage(CPoint at, const CIImageRGBA& source);
    bool DrawImage(CPoint at, const CIImageRGBA& source, CRect sourceRect);
    bool DrawImageScaled(CRect dest, const CIImageRGBA& source, CRect sourceRect);
    CIColorRGBA SampleBilinear(double x, double y) const;
    CIColorRGBA AreaAverage(double x0, double y0, double x1, double y1) const;
    bool TransformFrom(CRect rect, const CIImageRGBA& source, const CIMatrix& matrix);
    bool DrawGradient4(CRect rect, const CIColorRGBA& c1, const CIColorRGBA& c2, const CIColorRGBA& c3,
                       const CIColorRGBA& c4);
    bool DrawFrame(CRect rect, const CIColorRGBA& light, const CIColorRGBA& dark);
    bool ShiftHsv(const CIColorHSV& from, const CIColorHSV& to);
    bool Rotate90(bool clockwise);
    bool FlipHorizontal();
    bool FlipVertical();
    bool Resize(int width, int height);
    bool Resize(CSize size) { return Resize(size.cx, size.cy); }
    bool FitInto(int width, int height);
    bool FitInto(CSize size) { return FitInto(size.cx, size.cy); }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width);
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    CRect Bounds() const { return {0, 0, m_width, m_height}; }

    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<CIColorRGBA> m_pixels;
};

// The intersection of two rectangles; empty (all zero) when they do not meet.
CRect IntersectRects(const CRect& a, const CRect& b);
