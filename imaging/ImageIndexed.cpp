/*
 * Quantises an RGBA image with an octree: each opaque colour descends eight levels, taking one bit
 * of red, green and blue per level, and ends in a leaf holding colour sums and a count. Whenever
 * more than 256 leaves exist, Reduce folds the parent of the deepest, least-used leaf into one
 * leaf and the result is marked lossy. Build then gives each leaf a palette entry with its average
 * colour and maps every pixel to its entry through LookUp. The tree lives only during Build and is
 * freed at its end.
 */
#include "imaging/ImageIndexed.h"

#include <algorithm>

namespace {

// Takes bit 7 minus level of each channel: at level 0 the colour (0x80, 0x00, 0x80) gives 1 + 0 +
// 4 = 5.
int ChildIndex(uint8_t r, uint8_t g, uint8_t b, int level) {
    const int bit = 0x80 >> level;
    return ((b & bit) ? 4 : 0) + ((g & bit) ? 2 : 0) + ((r & bit) ? 1 : 0);
}

// Folds every descendant of `node` into its sums; the children are deleted.
void Merge(CIOctreeItem& node) {
    for (auto& child : node.m_children) {
        if (!child) continue;
        Merge(*child);
        node.m_sumR += child->m_sumR;
        node.m_sumG += child->m_sumG;
        node.m_sumB += child->m_sumB;
        node.m_count += child->m_count;
        child.reset();
    }
    node.m_leaf = true;
}

}  // namespace

void CIImageIndexed::ResetTree() {
    // Freeing the root's subtrees invalidates every pointer in m_leaves, so the list is cleared
    // with them.
    for (auto& child : m_root.m_children) child.reset();
    m_root.m_leaf = false;
    m_root.m_sumR = m_root.m_sumG = m_root.m_sumB = m_root.m_count = 0;
    m_leaves.clear();
}

void CIImageIndexed::AddColor(uint8_t r, uint8_t g, uint8_t b) {
    CIOctreeItem* node = &m_root;
    for (int level = 0; level < 8; ++level) {
        auto& slot = node->m_children[static_cast<size_t>(ChildIndex(r, g, b, level))];
        if (slot) {
            node = slot.get();
            // A merged node is a leaf above level 8; colours reaching it are added to its sums
            // instead of growing a new branch.
            if (node->m_leaf) {
                node->m_sumR += r;
                node->m_sumG += g;
                node->m_sumB += b;
                node->m_count += 1;
                break;
            }
            continue;
        }
        slot = std::make_unique<CIOctreeItem>(level + 1, node, level == 7);
        node = slot.get();
        if (level == 7) {
            node->m_sumR = r;
            node->m_sumG = g;
            node->m_sumB = b;
            node->m_count = 1;
            m_leaves.push_back(node);
        }
    }
    // Keeps the tree at 256 leaves or fewer after every colour added.
    while (m_leaves.size() > 256) {
        Reduce();
        m_lossy = true;
    }
}

// The deepest leaf is chosen, and among equally deep ones the one with the smallest count.
void CIImageIndexed::Reduce() {
    if (m_leaves.empty()) return;
    CIOctreeItem* best = m_leaves.front();
    for (CIOctreeItem* leaf : m_leaves)
        if (leaf->m_level > best->m_level || (leaf->m_level == best->m_level && leaf->m_count < best->m_count)) best = leaf;
    CIOctreeItem* parent = best->m_parent;
    if (!parent) return;
    // Every leaf below the parent leaves the list (with the deepest leaf chosen these are its
    // direct children, but no pointer may outlive the merge).
    std::erase_if(m_leaves, [parent](const CIOctreeItem* leaf) {
        for (const CIOctreeItem* up = leaf->m_parent; up; up = up->m_parent)
            if (up == parent) return true;
        return false;
    });
    Merge(*parent);
    m_leaves.push_back(parent);
}

uint8_t CIImageIndexed::LookUp(const CIColorRGBA& c) const {
    const CIOctreeItem* node = &m_root;
    // Stops at the first leaf on the colour's path, which may be a merged node above level 8.
    for (int level = 0; level < 8 && !node->m_leaf; ++level) {
        node = node->m_children[static_cast<size_t>(ChildIndex(c.r, c.g, c.b, level))].get();
        if (!node) return 0;
    }
    return static_cast<uint8_t>(node->m_paletteIndex);
}

int CIImageIndexed::Build(const CIImageRGBA& image) {
    m_lossy = false;
    m_transparentCount = 0;
    m_palette.clear();
    m_indices.clear();
    ResetTree();
    m_width = image.GetWidth();
    m_height = image.GetHeight();

    const std::vector<CIColorRGBA>& pixels = image.Pixels();
    for (const CIColorRGBA& p : pixels) {
        if (p.a < m_alphaThreshold) ++m_transparentCount;
        else AddColor(p.r, p.g, p.b);
    }
    int next = 0;
    if (m_transparentCount != 0) {
        // With transparent pixels present, reduction goes on until fewer than 255 leaves remain
        // beside the reserved entry 0.
        while (m_leaves.size() >= 255) {
            Reduce();
            m_lossy = true;
        }
        m_palette.push_back({0, 0, 0});
        next = 1;
    }
    // Palette order follows m_leaves, so a leaf's index is its position in m_palette.
    for (CIOctreeItem* leaf : m_leaves) {
        leaf->m_paletteIndex = next++;
        if (leaf->m_count == 0) m_palette.push_back({0, 0, 0});
        else
            m_palette.push_back({static_cast<uint8_t>(leaf->m_sumR / leaf->m_count),
                                 static_cast<uint8_t>(leaf->m_sumG / leaf->m_count),
                                 static_cast<uint8_t>(leaf->m_sumB / leaf->m_count)});
    }
    m_indices.resize(pixels.size());
    // Transparent pixels always map to 0; each opaque one to the index of the leaf its colour
    // reaches.
    for (size_t i = 0; i < pixels.size(); ++i) m_indices[i] = pixels[i].a < m_alphaThreshold ? 0 : LookUp(pixels[i]);
    ResetTree();
    return static_cast<int>(m_palette.size());
}
