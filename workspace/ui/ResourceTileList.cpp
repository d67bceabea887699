/*
 * Makes the resource tiles of a folder for a wxImageList, one per child, so a list index matches a
 * child index. A picture file gets a thumbnail from AddResourceThumbnail, composed on the
 * background colour. Any other file, or a picture whose thumbnail fails, gets MakeFileIconTile.
 * That icon comes from the desktop's file-type registry through wxTheMimeTypesManager, scaled to
 * 32 x 32, with the art provider's generic file icon as the fallback.
 */
#include "workspace/ui/ResourceTileList.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/iconloc.h>
#include <wx/mimetype.h>
#include <wx/utils.h>

#include "app/ui/CDIBDisplay.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "workspace/ResourceTiles.h"

namespace {

constexpr int kIconSize = 32;

// The desktop's icon for files of that extension, or the generic file icon.
wxBitmap FileTypeIcon(const CString& fileName) {
    const int dot = fileName.ReverseFind('.');
    // A name without a dot, or no MIME manager, goes straight to the generic icon.
    if (dot >= 0 && wxTheMimeTypesManager) {
        // The unique_ptr owns the wxFileType the manager allocates; it is null for an unknown
        // extension.
        std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(ToWx(fileName.Mid(dot + 1))));
        wxIconLocation location;
        if (type && type->GetIcon(&location) && location.IsOk()) {
            wxIcon icon(location);
            if (icon.IsOk()) {
                wxBitmap bitmap(icon);
                // Icons of other sizes are rescaled so that centring in MakeFileIconTile stays
                // exact.
                if (bitmap.GetWidth() != kIconSize || bitmap.GetHeight() != kIconSize)
                    bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(kIconSize, kIconSize, wxIMAGE_QUALITY_HIGH));
                return bitmap;
            }
        }
    }
    return wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(kIconSize, kIconSize));
}

}  // namespace

wxBitmap MakeFileIconTile(const CString& fileName, const wxColour& background) {
    // 24 bits deep with no alpha; the cleared background fills every pixel.
    wxBitmap tile(kResourceTileWidth, kResourceTileHeight, 24);
    wxMemoryDC dc(tile);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    const wxBitmap icon = FileTypeIcon(fileName);
    if (icon.IsOk())
        dc.DrawBitmap(icon, (kResourceTileWidth - kIconSize) / 2, (kResourceTileHeight - kIconSize) / 2, true);
    // Releases the bitmap from the memory DC before it is returned and used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return tile;
}

std::unique_ptr<wxImageList> BuildThumbnailList(CCDBProject& project, CCDBResFolder* folder, const wxColour& background) {
    wxBusyCursor wait;
    // No masks; 50 is only the starting capacity.
    auto list = std::make_unique<wxImageList>(kResourceTileWidth, kResourceTileHeight, false, 50);
    // A null folder yields an empty list.
    if (!folder) return list;
    // Alpha 255 makes the background the thumbnails are composed on opaque.
    const CIColorRGBA colour{background.Red(), background.Green(), background.Blue(), 255};
    for (int i = 0; i < folder->GetCount(); ++i) {
        CCDBResBase* resource = folder->GetChild(i);
        CIImageRGBA tile;
        // Exactly one image is added per child on either path, which keeps the indices aligned
        // with the folder.
        if (HasPictureTile(resource->GetFilename()) &&
            AddResourceThumbnail(&project, resource, tile, project.GetResourceFilePath(folder, resource),
                                 kResourceTileWidth, kResourceTileHeight, colour)) {
            list->Add(ImageToOpaqueBitmap(tile));
            continue;
        }
        list->Add(MakeFileIconTile(resource->GetFilename(), background));
    }
    return list;
}
