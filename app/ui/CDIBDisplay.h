#pragma once
// A bitmap strip on screen: the strip itself (cells, current cell, pixels) is the imaging
// library's CDIB; this keeps an opaque screen bitmap of its pixels for fast blits. Displays
// here are never palette-based, so the palette flag of Draw changes nothing.
#include <wx/bitmap.h>
#include <wx/dc.h>

#include "imaging/DIB.h"
#include "imaging/ImageRGBA.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CDIBDisplay {
public:
    // Loads the picture resource of that name (see LoadPngResource); a missing one leaves the
    // strip without a bitmap, all sizes 0. Then SetCellSize(cellWidth, cellHeight).
    CDIBDisplay(const CString& resourceName, int cellWidth, int cellHeight);
    // A blank bitmap of that size filled with the colour; one cell of the whole size.
    CDIBDisplay(int width, int height, const wxColour& colour);
    CDIBDisplay(const CDIBDisplay&) = delete;
    CDIBDisplay& operator=(const CDIBDisplay&) = delete;

    // Columns and rows: ⌈width / cw⌉ × ⌈height / ch⌉, or one cell of the whole size for (0, 0);
    // none without a picture. The current cell goes back to (0, 0).
    CSize SetCellSize(int cellWidth, int cellHeight);
    void SetCurrentCell(int column, int row) { m_strip.SetCurrentCell(column, row); }
    CPoint GetCurrentCell() const { return {m_strip.GetCurrentColumn(), m_strip.GetCurrentRow()}; }
    CSize GetCellSize() const { return m_strip.GetCellSize(); }
    CSize GetGrid() const;
    int GetWidth() const { return HasBitmap() ? m_strip.GetWidth() : 0; }
    int GetHeight() const { return HasBitmap() ? m_strip.GetHeight() : 0; }
    bool HasBitmap() const { return m_bitmap.IsOk(); }

    // Copies the current cell to (x, y) of the target.
    void Draw(wxDC& target, int x, int y, bool usePalette = false) const;
    // Copies an image over the strip at (x, y), replacing the pixels (no blending, no alpha).
    void CopyImage(const CIImageRGBA& image, int x, int y);

private:
    CDIB m_strip;
    wxBitmap m_bitmap;
};

// The image as an opaque bitmap: the alpha channel is dropped, as drawing a plain bitmap does.
wxBitmap ImageToOpaqueBitmap(const CIImageRGBA& image);
