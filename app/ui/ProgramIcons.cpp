#include "app/ui/ProgramIcons.h"

#include <wx/image.h>
#include <string>
#include <wx/mstream.h>

#include "app/ui/model/PngResources.h"

namespace {

// Decoded by the window kit straight from the PNG bytes, so that the icon keeps its transparency.
void AddIcon(wxIconBundle& icons, const char* name) {
    const std::string bytes = FindPngResource(name);
    if (bytes.empty()) return;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG)) return;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    icons.AddIcon(icon);
}

}  // namespace

wxIconBundle GetProgramIcons() {
    wxIconBundle icons;
    AddIcon(icons, "ICON_APP_32");
    AddIcon(icons, "ICON_APP_16");
    return icons;
}
