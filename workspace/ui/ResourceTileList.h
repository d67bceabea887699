#pragma once
// The tiles of the resource list: one 80 x 60 picture per resource of a folder, in folder order.
// Pictures (.jpg, .gif, .png) show their cached tile; every other file, and a picture that cannot
// be read, shows the icon of its file type in the middle of the tile.
#include <memory>

#include <wx/colour.h>
#include <wx/imaglist.h>

#include "platform/CString.h"

class CCDBProject;
class CCDBResFolder;

std::unique_ptr<wxImageList> BuildThumbnailList(CCDBProject& project, CCDBResFolder* folder, const wxColour& background);
// The file type's 32 x 32 icon centred (at 24, 14) on a tile of the background colour.
wxBitmap MakeFileIconTile(const CString& fileName, const wxColour& background);
