#pragma once
// Colour schemes and their preview: the catalogue's schemes read into scheme holders, the layer
// pictures of a preview, and the preview drawn in a scheme's colours. The new-project wizard's
// scheme page and the project colours' scheme dialog share these.
//
// A layer file is <scheme>_cs_<index>__bg#RRGGBB.png: a picture drawn in the base colour RRGGBB
// that takes the scheme's colour <index>.
#include <memory>
#include <vector>

#include "imaging/ImageRGBA.h"
#include "platform/CString.h"
#include "projectdb/CCDBProject.h"

struct CColorSchemeLayer {
    std::unique_ptr<CIImageRGBA> image;
    CIColorRGBA baseColor{0, 0, 0, 255};
    CIColorRGBA targetColor{0, 0, 0, 255};  // the base colour until a scheme is applied
    int colorIndex = 0;
};
using CColorSchemeLayers = std::vector<CColorSchemeLayer>;

// A scheme of the catalogue: its display name and the holder of its colours (a project object
// holding nothing but the colour list).
struct CColorSchemeEntry {
    CString name;
    std::unique_ptr<CCDBProject> scheme;
};

// The layers' folder when none is named: the colour-schemes folder + "wizard/" + the language.
CString GetDefaultColorSchemeLayerFolder();

// Replaces the layers by those of the scheme name ("default" when empty) in the folder (the
// default folder when empty). Files are taken in name order; a file without "__bg#" or whose
// picture does not load is left out.
void LoadColorSchemeLayers(const CString& folder, const CString& schemeName, CColorSchemeLayers& layers);

// Appends every "colorscheme" of the catalogue whose file (named by "src" in the colour-schemes
// folder) imports; nothing without a catalogue.
void LoadCatalogColorSchemes(std::vector<CColorSchemeEntry>& entries);

// The preview of the scheme: a picture of the first layer's size in the scheme's colour 0 (white
// without colours) with every layer recoloured onto it; each layer whose index is one of the
// scheme's colours takes that colour as its target. With a background the result is drawn onto a
// copy of it at (10, 10). False (nothing drawn) without a scheme or layers.
bool ComposeColorSchemePreview(const CCDBProject* scheme, CColorSchemeLayers& layers, const CIImageRGBA* background,
                               CIImageRGBA& out);
