#pragma once
// Colour reduction to at most 256 palette entries with an octree. When no colours had to be
// merged the indexed form reproduces every opaque colour exactly and the image can be stored
// paletted; otherwise (lossy) it is stored in full colour.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/ImageRGBA.h"

class CIImageBase {
public:
    virtual ~CIImageBase() = default;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_bitsPerPixel = 0;
};

class CIOctreeItem {
public:
    CIOctreeItem(int level, CIOctreeItem* parent, bool leaf) : m_level(level), m_parent(parent), m_leaf(leaf) {}
    virtual ~CIOctreeItem() = default;

    int32_t m_level;
    CIOctreeItem* m_parent;
    bool m_leaf;
    // 64-bit so that large single-colour areas cannot overflow the sums.
    int64_t m_sumR = 0;
    int64_t m_sumG = 0;
    int64_t m_sumB = 0;
    int64_t m_count = 0;
    std::array<std::unique_ptr<CIOctreeItem>, 8> m_children;
    int32_t m_paletteIndex = 0;
};

struct CIPaletteEntry {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const CIPaletteEntry&, const CIPaletteEntry&) = default;
};

class CIImageIndexed : public CIImageBase {
public:
    CIImageIndexed() { m_bitsPerPixel = 8; }

    // Quantises `image`; returns the number of palette entries. Pixels with an alpha below the
    // threshold are transparent and take entry 0, which is then (0, 0, 0).
    int Build(const CIImageRGBA& image);

    std::vector<CIPaletteEntry> m_palette;
    std::vector<uint8_t> m_indices;
    bool m_lossy = false;
    uint8_t m_alphaThreshold = 128;
    int32_t m_transparentCount = 0;

private:
    void AddColor(uint8_t r, uint8_t g, uint8_t b);
    void Reduce();
    void ResetTree();
    uint8_t LookUp(const CIColorRGBA& c) const;

    CIOctreeItem m_root{0, nullptr, false};
    std::vector<CIOctreeItem*> m_leaves;
};
