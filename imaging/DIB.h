#pragma once
// An off-screen picture divided into equal cells of which one, the current cell, is drawn: the
// look strips of buttons and tabs (one cell per state) and plain drawing surfaces. Strips are
// loaded from picture files or from encoded bytes built into the program.
#include <cstddef>
#include <cstdint>

#include "imaging/ImageRGBA.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CDIB {
public:
    // Loads the picture named `resource` (a picture file); an empty name makes a strip without
    // a picture. Then SetCellSize(cellWidth, cellHeight).
    CDIB(const CString& resource, int cellWidth, int cellHeight);
    // Decodes a picture from encoded bytes (PNG and the other formats GdkPixbuf reads), noted
    // under `resource`. Then SetCellSize(cellWidth, cellHeight).
    CDIB(const CString& resource, const void* data, size_t size, int cellWidth, int cellHeight);
    // Takes a picture already decoded (pictures of language packs), noted under `resource`.
    // Then SetCellSize(cellWidth, cellHeight).
    CDIB(const CString& resource, CIImageRGBA picture, int cellWidth, int cellHeight);
    // A blank surface filled with the colour, one cell of the whole size. A size that cannot be
    // made (not positive or beyond what the program decodes) leaves it without a picture.
    CDIB(int width, int height, const CIColorRGBA& color);

    // Current cell (0, 0). Both 0: one cell of the whole picture. Otherwise cells of that size,
    // as many columns and rows as are needed to cover the picture (the last ones may reach
    // beyond it). Returns (columns, rows).
    CSize SetCellSize(int cellWidth, int cellHeight);

    // Copies the current cell as it is (alpha included, no blending) with its top-left corner
    // at (x, y) of the target. Parts outside the picture or the target are left out.
    void Draw(CIImageRGBA& target, int x, int y) const;

    void SetCurrentCell(int column, int row) { m_column = column, m_row = row; }
    int GetCurrentColumn() const { return m_column; }
    int GetCurrentRow() const { return m_row; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    CSize GetCellSize() const { return {m_cellWidth, m_cellHeight}; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool HasPicture() const { return !m_surface.IsEmpty(); }
    const CString& GetResourceName() const { return m_resource; }
    // The picture itself, for owners that draw into the strip.
    CIImageRGBA& GetSurface() { return m_surface; }
    const CIImageRGBA& GetSurface() const { return m_surface; }

private:
    void TakePicture(const CString& resource, CIImageRGBA& picture);

    CString m_resource;
    CIImageRGBA m_surface;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_column = 0;
    int32_t m_row = 0;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    int32_t m_cellWidth = 0;
    int32_t m_cellHeight = 0;
};
