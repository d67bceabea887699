/*
 * Keeps a CDIB strip and a wx bitmap copy of its pixels in step. Both constructors and CopyImage
 * rebuild the bitmap from the strip's surface, and Draw blits only the current cell from that
 * bitmap. Whether the bitmap is valid serves as the "has a picture" test in every size and draw
 * method.
 */
#include "app/ui/CDIBDisplay.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "app/ui/ShellColors.h"
#include "app/ui/model/PngResources.h"

namespace {

CIImageRGBA LoadResourcePicture(const CString& resourceName) {
    CIImageRGBA image;
    // A failed load resets the image to an empty one, so nothing partly loaded reaches the strip.
    if (!LoadPngResource(resourceName, image)) image = CIImageRGBA();
    return image;
}

}  // namespace

wxBitmap ImageToOpaqueBitmap(const CIImageRGBA& image) {
    if (image.IsEmpty()) return wxBitmap();
    // Three bytes per pixel, row by row, with no alpha: a 2×2 image fills 12 bytes in the order
    // (0,0), (1,0), (0,1), (1,1).
    wxImage rgb(image.GetWidth(), image.GetHeight(), false);
    unsigned char* out = rgb.GetData();
    for (int y = 0; y < image.GetHeight(); ++y) {
        const CIColorRGBA* row = image.GetRow(y);
        for (int x = 0; x < image.GetWidth(); ++x, out += 3) {
            out[0] = row[x].r;
            out[1] = row[x].g;
            out[2] = row[x].b;
        }
    }
    return wxBitmap(rgb);
}

CDIBDisplay::CDIBDisplay(const CString& resourceName, int cellWidth, int cellHeight)
    : m_strip(resourceName, LoadResourcePicture(resourceName), cellWidth, cellHeight) {
    m_bitmap = ImageToOpaqueBitmap(m_strip.GetSurface());
}

CDIBDisplay::CDIBDisplay(int width, int height, const wxColour& colour)
    : m_strip(width, height, ToColorRGBA(colour)) {
    m_bitmap = ImageToOpaqueBitmap(m_strip.GetSurface());
}

CSize CDIBDisplay::SetCellSize(int cellWidth, int cellHeight) {
    m_strip.SetCellSize(cellWidth, cellHeight);
    return GetGrid();
}

CSize CDIBDisplay::GetGrid() const {
    if (!HasBitmap()) return {0, 0};
    return {m_strip.GetColumns(), m_strip.GetRows()};
}

void CDIBDisplay::Draw(wxDC& target, int x, int y, bool /*usePalette*/) const {
    const CSize cell = m_strip.GetCellSize();
    // Nothing is drawn until the cell size is positive on both axes.
    if (!HasBitmap() || cell.cx <= 0 || cell.cy <= 0) return;
    wxMemoryDC source;
    source.SelectObjectAsSource(m_bitmap);
    // The source offset is column × cell width and row × cell height: column 2 of 32-wide cells
    // starts at x = 64.
    target.Blit(x, y, cell.cx, cell.cy, &source, m_strip.GetCurrentColumn() * cell.cx,
                m_strip.GetCurrentRow() * cell.cy);
}

void CDIBDisplay::CopyImage(const CIImageRGBA& image, int x, int y) {
    if (!HasBitmap() || image.IsEmpty()) return;
    // The pixels go into the strip as they are (the screen copy is opaque anyway).
    CDIB picture(CString(), CIImageRGBA(image), 0, 0);
    picture.Draw(m_strip.GetSurface(), x, y);
    // The bitmap is rebuilt after each copy; without this, Draw would keep blitting the old
    // pixels.
    m_bitmap = ImageToOpaqueBitmap(m_strip.GetSurface());
}
