/*
 * Decodes embedded PNG resources into images and collects the program's 32- and 16-pixel icons in
 * one bundle. An icon whose resource is missing or fails to decode is simply left out, so the
 * bundle can end up empty.
 */
#include "app/ui/ProgramIcons.h"

#include <wx/image.h>
#include <string>
#include <wx/mstream.h>

#include "app/ui/model/PngResources.h"

namespace {

void AddIcon(wxIconBundle& icons, const char* name) {
    wxImage image;
    if (!LoadResourceImage(name, image)) return;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    icons.AddIcon(icon);
}

}  // namespace

bool LoadResourceImage(const char* name, wxImage& image) {
    const std::string bytes = FindPngResource(name);
    // An empty byte string means the resource was not found, so no decoding is tried.
    if (bytes.empty()) return false;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    // False when the bytes are not a PNG the kit can decode; `image` is then not usable.
    return image.LoadFile(stream, wxBITMAP_TYPE_PNG);
}

wxIconBundle GetProgramIcons() {
    wxIconBundle icons;
    AddIcon(icons, "ICON_APP_32");
    AddIcon(icons, "ICON_APP_16");
    return icons;
}
