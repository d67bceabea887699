/*
 * Makes the resource manager's tile pictures and keeps them in the project's cache folder.
 * MakeThumbnailBitmap turns a source file into an unframed tile. AddResourceThumbnail first tries
 * the cache file named by GetCachedTilePath; otherwise it makes the tile and saves it there. In
 * both cases the frame and mark are drawn only afterwards, so the stored bitmap never holds them.
 * DeleteCachedThumbnail removes the file, so a later call makes the tile anew.
 */
#include "workspace/ResourceTiles.h"

#include <unistd.h>

#include <algorithm>

#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"

namespace {

// The outer ring (0 and 10) gets the frame colour and the ring inside it (1 and 9) the paper
// colour; the edge test comes first, so corners stay frame. Inside, the hill starts at row 5 up to
// x = 6 and at row 6 for x 7 and 8, e.g. x = 8 gives 6 + 3 / 2 - 1 = 6 in integer division.
CIImageRGBA DrawMark() {
    // A small framed picture: sky over a green hill, so that it reads as "has a picture".
    CIImageRGBA mark(11, 11);
    const CIColorRGBA frame{64, 64, 64, 255}, sky{120, 170, 230, 255}, hill{70, 150, 60, 255}, paper{255, 255, 255, 255};
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool edge = x == 0 || y == 0 || x == 10 || y == 10;
            const bool margin = x == 1 || y == 1 || x == 9 || y == 9;
            mark.SetPixel(x, y, edge ? frame : margin ? paper : (y >= 6 + (x < 5 ? 0 : (x - 5) / 2) - 1 ? hill : sky));
        }
    return mark;
}

// Sets only the alpha of every pixel to 255 and leaves the colours as they are.
void MakeOpaque(CIImageRGBA& image) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        CIColorRGBA* row = image.GetRow(y);
        for (int x = 0; x < image.GetWidth(); ++x) row[x].a = 255;
    }
}

}  // namespace

// A name shorter than four characters can never match, and the lowercasing lets "PHOTO.PNG" match.
bool HasPictureTile(const CString& fileName) {
    CString last = fileName.Right(4);
    last.MakeLower();
    return last == ".jpg" || last == ".gif" || last == ".png";
}

bool MakeThumbnailBitmap(CIImageRGBA& tile, const CString& source, int width, int height, const CIColorRGBA& background) {
    if (width <= 0 || height <= 0) return false;
    CIImageRGBA picture;
    if (!LoadImageFile(source, picture) || picture.IsEmpty()) return false;
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    if (w >= width && h >= height) {
        picture.FlattenOnto(background);
        picture.FitInto(width, height);
        tile = std::move(picture);
        return true;
    }
    // Scale factor for a picture smaller than the tile in some direction: the larger side ratio,
    // raised to at least 1 so nothing is enlarged. A 200 x 30 picture for 80 x 60 gives 2.5, hence
    // 80 x 12 placed at (0, 24); 40 x 30 gives 0.5, raised to 1, no resize, placed at (20, 15).
    float r = std::max(static_cast<float>(w) / static_cast<float>(width), static_cast<float>(h) / static_cast<float>(height));
    if (r == 0) return false;
    r = std::max(r, 1.0f);
    const int newWidth = std::max(1, static_cast<int>(static_cast<float>(w) / r));
    const int newHeight = std::max(1, static_cast<int>(static_cast<float>(h) / r));
    if (newWidth != w || newHeight != h) picture.Resize(newWidth, newHeight);
    tile = CIImageRGBA(width, height);
    tile.Fill(background);
    // Copied as it is: the tile is a 24-bit bitmap, so the picture's alpha is simply dropped.
    tile.DrawImage({(width - newWidth) / 2, (height - newHeight) / 2}, picture);
    MakeOpaque(tile);
    return true;
}

const CIImageRGBA& GetThumbnailMark() {
    static const CIImageRGBA mark = DrawMark();
    return mark;
}

bool DrawThumbnailFrame(CIImageRGBA& tile, bool withMark) {
    if (tile.IsEmpty()) return false;
    const CIColorRGBA black{0, 0, 0, 255};
    const int w = tile.GetWidth(), h = tile.GetHeight();
    for (int x = 0; x < w; ++x) tile.SetPixel(x, 0, black), tile.SetPixel(x, h - 1, black);
    for (int y = 0; y < h; ++y) tile.SetPixel(0, y, black), tile.SetPixel(w - 1, y, black);
    if (withMark) tile.DrawImage({0, 0}, GetThumbnailMark());
    return true;
}

CString GetCachedTilePath(const CCDBProject& project, const CCDBResBase& resource) {
    // The id comes from the project file: it must not lead out of the cache folder.
    const CString name = "_twkres_" + resource.GetId() + ".bmp";
    return pathutil::IsSafePathSegment(name) ? project.GetCacheFolder() + name : CString();
}

bool AddResourceThumbnail(CCDBProject* project, const CCDBResBase* resource, CIImageRGBA& tile, const CString& source,
                          int width, int height, const CIColorRGBA& background) {
    const CString cache = project && resource ? GetCachedTilePath(*project, *resource) : CString();
    const auto* image = dynamic_cast<const CCDBResImage*>(resource);
    // The mark is shown only for image resources whose thumbnail flag is set; it is decided on
    // each call and never stored.
    const bool withMark = image && resource->GetType() == CCDBResBase::kImage && image->m_hasThumbnail;
    // A cached file is used only if it loads and has exactly the requested size; otherwise the
    // tile is made again and the file is overwritten.
    if (!cache.IsEmpty() && pathutil::FileExists(cache) && LoadImageFile(cache, tile) &&
        tile.GetWidth() == width && tile.GetHeight() == height) {
        MakeOpaque(tile);
        return DrawThumbnailFrame(tile, withMark);
    }
    if (!MakeThumbnailBitmap(tile, source, width, height, background)) return false;
    // Without a cache path the tile is returned unframed; this also covers an id that fails the
    // segment check.
    if (cache.IsEmpty()) return true;
    // A tile that cannot be cached is still shown; it is simply made again next time.
    if (pathutil::MakeFolderNoLink(project->GetCacheFolder())) SaveImageFile(cache, tile);
    // Framed only after saving, so the cache file holds the bare tile.
    return DrawThumbnailFrame(tile, withMark);
}

bool DeleteCachedThumbnail(const CCDBProject& project, const CCDBResBase& resource) {
    const CString cache = GetCachedTilePath(project, resource);
    return !cache.IsEmpty() && ::unlink(pathutil::ToFs(cache).c_str()) == 0;
}
