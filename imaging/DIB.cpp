/*
 * Holds an RGBA picture, loaded from a file or from bytes, taken from a given image, or filled
 * with one colour, and divides it into a grid of equal cells; Draw copies the current cell onto a
 * target. Each constructor ends in SetCellSize, so each one leaves a grid in place. When loading
 * fails, no picture is taken.
 */
#include "imaging/DIB.h"

#include <algorithm>

#include "imaging/ImageFiles.h"

CDIB::CDIB(const CString& resource, int cellWidth, int cellHeight) {
    CIImageRGBA picture;
    if (!resource.IsEmpty() && LoadImageFile(resource, picture)) TakePicture(resource, picture);
    SetCellSize(cellWidth, cellHeight);
}

CDIB::CDIB(const CString& resource, const void* data, size_t size, int cellWidth, int cellHeight) {
    CIImageRGBA picture;
    if (LoadImageBytes(data, size, picture)) TakePicture(resource, picture);
    SetCellSize(cellWidth, cellHeight);
}

CDIB::CDIB(const CString& resource, CIImageRGBA picture, int cellWidth, int cellHeight) {
    if (!picture.IsEmpty()) TakePicture(resource, picture);
    SetCellSize(cellWidth, cellHeight);
}

// The stated size is kept even when no surface is made, as for a side of 0 or less or for more
// pixels than kMaxImagePixels; the product is taken in long long so it cannot overflow int.
CDIB::CDIB(int width, int height, const CIColorRGBA& color) : m_width(width), m_height(height) {
    if (width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxImagePixels) {
        m_surface.SetSize(width, height);
        m_surface.Fill(color);
    }
    SetCellSize(0, 0);
}

void CDIB::TakePicture(const CString& resource, CIImageRGBA& picture) {
    m_surface = std::move(picture);
    m_width = m_surface.GetWidth();
    m_height = m_surface.GetHeight();
    m_resource = resource;
}

CSize CDIB::SetCellSize(int cellWidth, int cellHeight) {
    // A new grid resets the current cell to the first one.
    m_column = m_row = 0;
    if (cellWidth <= 0 || cellHeight <= 0) {
        // Both 0 asks for one cell; a cell without area could not be drawn anyway.
        m_columns = m_rows = 1;
        m_cellWidth = m_width;
        m_cellHeight = m_height;
    } else {
        // Cells cover the picture, rounded up: a 100-pixel-wide picture with 32-pixel cells gives
        // (100 + 31) / 32 = 4 columns, the last one partly empty.
        auto cover = [](long long size, long long cell) { return static_cast<int32_t>(size <= 0 ? 0 : (size + cell - 1) / cell); };
        m_columns = cover(m_width, cellWidth);
        m_rows = cover(m_height, cellHeight);
        m_cellWidth = cellWidth;
        m_cellHeight = cellHeight;
    }
    return {m_columns, m_rows};
}

void CDIB::Draw(CIImageRGBA& target, int x, int y) const {
    const long long left = static_cast<long long>(m_column) * m_cellWidth;
    const long long top = static_cast<long long>(m_row) * m_cellHeight;
    // The cell as far as it lies on the picture, then as far as it lands on the target.
    const long long x0 = std::max(left, 0LL), y0 = std::max(top, 0LL);
    const long long x1 = std::min<long long>(left + m_cellWidth, m_surface.GetWidth());
    const long long y1 = std::min<long long>(top + m_cellHeight, m_surface.GetHeight());
    const long long dx = x - left, dy = y - top;
    const long long tx0 = std::max(x0 + dx, 0LL), ty0 = std::max(y0 + dy, 0LL);
    const long long tx1 = std::min<long long>(x1 + dx, target.GetWidth());
    const long long ty1 = std::min<long long>(y1 + dy, target.GetHeight());
    for (long long ty = ty0; ty < ty1; ++ty) {
        // Each row's clipped span is copied straight over the target, with no blending of alpha.
        const CIColorRGBA* from = m_surface.GetRow(static_cast<int>(ty - dy)) + (tx0 - dx);
        std::copy(from, from + (tx1 - tx0), target.GetRow(static_cast<int>(ty)) + tx0);
    }
}
