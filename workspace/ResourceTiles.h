#pragma once
// The small pictures that the resource manager shows for the resources of a folder (tiles).
// A tile is made once from the resource's file and kept as a 24-bit bitmap, without its frame,
// in the project's cache folder ("_twkres_" + id + ".bmp"), so that a folder opens quickly the
// next time; the frame and the thumbnail mark are drawn after loading, so the mark always
// follows the image's current thumbnail flag. Only the image commands, a reimport and the undo
// of resource changes delete a cached tile.
#include "imaging/ImageRGBA.h"
#include "platform/CString.h"

class CCDBProject;
class CCDBResBase;

constexpr int kResourceTileWidth = 80;
constexpr int kResourceTileHeight = 60;

// Files whose last four characters are ".jpg", ".gif" or ".png" get a picture tile; all others
// (".jpeg" included) show the icon of their file type.
bool HasPictureTile(const CString& fileName);

// The tile picture of a file: a picture at least as large as the tile in both directions is laid
// on the background and cut to cover the tile exactly; a smaller one is scaled down only as far
// as it must be (never enlarged) and centred on the background. False when the file is no picture.
bool MakeThumbnailBitmap(CIImageRGBA& tile, const CString& source, int width, int height, const CIColorRGBA& background);

// A one-pixel black frame round the tile and, with `withMark`, the thumbnail mark at the top left.
bool DrawThumbnailFrame(CIImageRGBA& tile, bool withMark);
// The 11 x 11 mark of images that have a web thumbnail.
const CIImageRGBA& GetThumbnailMark();

// The cache file of a resource's tile; empty when the id could not be a file name.
CString GetCachedTilePath(const CCDBProject& project, const CCDBResBase& resource);
// A framed tile for the resource from the cache, or made from `source` and cached. Without a
// project and a resource the tile is made without cache file and without frame.
bool AddResourceThumbnail(CCDBProject* project, const CCDBResBase* resource, CIImageRGBA& tile, const CString& source,
                          int width, int height, const CIColorRGBA& background);
// Removes the resource's cached tile so that it is made again.
bool DeleteCachedThumbnail(const CCDBProject& project, const CCDBResBase& resource);
