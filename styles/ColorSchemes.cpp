/*
 * Loads the layer pictures of a colour-scheme preview from a folder, reads the catalogue's schemes
 * into project holders, and composes a preview by recolouring each layer from its base colour to a
 * scheme's colour. LoadColorSchemeLayers fills the layer list that ComposeColorSchemePreview then
 * changes in place by writing each matching layer's targetColor. A layer whose index the next
 * scheme lacks therefore keeps the target of an earlier scheme until the layers are loaded again.
 * The catalogue loader works apart from the layers.
 */
#include "styles/ColorSchemes.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>

#include "app/StringTable.h"
#include "app/XmlCatalogs.h"
#include "imaging/GreRenderer.h"
#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBImage.h"

namespace {

// The file names in the folder that start with the prefix and end with ".png" (any case), sorted.
std::vector<CString> ListLayerFiles(const CString& folder, const CString& prefix) {
    std::vector<CString> names;
    DIR* dir = opendir(pathutil::ToFs(folder).c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const CString name = pathutil::FromFs(entry->d_name);
        // A name must be longer than the prefix plus ".png", so a bare prefix + ".png" is skipped;
        // with "default_cs_" (11 characters) a name needs at least 16.
        if (name.GetLength() <= prefix.GetLength() + 4 || name.Left(prefix.GetLength()) != prefix) continue;
        CString extension = name.Mid(name.GetLength() - 4);
        extension.MakeLower();
        if (extension == ".png") names.push_back(name);
    }
    closedir(dir);
    // readdir returns entries in no set order, so sorting fixes the layer order and with it the
    // order in which layers are composed.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

CString GetDefaultColorSchemeLayerFolder() { return GetColorSchemesFolder() + "wizard/" + GetLanguageFolderName(); }

void LoadColorSchemeLayers(const CString& folder, const CString& schemeName, CColorSchemeLayers& layers) {
    layers.clear();
    // The trailing separator lets `from + name` below form the file's path.
    const CString from = pathutil::WithTrailingSeparator(folder.IsEmpty() ? GetDefaultColorSchemeLayerFolder() : folder);
    const CString prefix = (schemeName.IsEmpty() ? CString("default") : schemeName) + "_cs_";
    for (const CString& name : ListLayerFiles(from, prefix)) {
        CColorSchemeLayer layer;
        layer.baseColor = {0, 0, 0, 255};
        // A name the background parse rejects is dropped before its picture is read.
        if (!ParseFilenameBackground(name, layer.baseColor)) continue;
        layer.targetColor = layer.baseColor;
        // atoi reads the digits right after the prefix and stops at the first non-digit:
        // "default_cs_3__bg#..." gives 3, and a name with no digits there gives 0.
        layer.colorIndex = std::atoi(name.Mid(prefix.GetLength()).c_str());
        layer.image = std::make_unique<CIImageRGBA>();
        // A picture that fails to load drops the whole layer, so no kept layer has an unloaded
        // image.
        if (!LoadImageFile(from + name, *layer.image)) continue;
        layers.push_back(std::move(layer));
    }
}

void LoadCatalogColorSchemes(std::vector<CColorSchemeEntry>& entries) {
    CXValidator* catalog = GetColorSchemeCatalog();
    // With no catalogue or no root tag, `entries` is left as it was.
    CXTag* root = catalog ? catalog->GetRoot().FindTag("twkcolorschemes") : nullptr;
    if (!root) return;
    std::vector<CXTag*> schemes;
    root->FindChildTags("colorscheme", schemes);
    for (const CXTag* tag : schemes) {
        const CString source = tag->GetAttribute("src");
        // The catalogue names a file of its own folder, nothing outside it.
        if (!pathutil::IsSafePathSegment(source)) continue;
        CColorSchemeEntry entry{tag->GetAttribute("name"), std::make_unique<CCDBProject>(CString())};
        entry.scheme->m_name = entry.name;
        // Only a scheme whose file imports is appended; otherwise the entry and its holder are
        // destroyed at the end of the iteration.
        if (entry.scheme->ImportColorSchema(GetColorSchemesFolder() + source)) entries.push_back(std::move(entry));
    }
}

bool ComposeColorSchemePreview(const CCDBProject* scheme, CColorSchemeLayers& layers, const CIImageRGBA* background,
                               CIImageRGBA& out) {
    // The first layer's image is required because its size sets the size of the whole picture.
    if (!scheme || layers.empty() || !layers.front().image) return false;
    const int count = scheme->GetSiteColorCount();
    for (CColorSchemeLayer& layer : layers)
        if (layer.colorIndex >= 0 && layer.colorIndex < count && scheme->GetSiteColor(layer.colorIndex))
            layer.targetColor = scheme->GetSiteColor(layer.colorIndex)->m_rgba;
    CIColorRGBA ground{255, 255, 255, 255};
    if (count > 0 && scheme->GetSiteColor(0)) ground = scheme->GetSiteColor(0)->m_rgba;
    CIImageRGBA picture(layers.front().image->GetSize());
    picture.Fill(ground);
    std::vector<CIColorizedLayer> colorized;
    for (const CColorSchemeLayer& layer : layers)
        if (layer.image) colorized.push_back({layer.image.get(), layer.baseColor, layer.targetColor});
    ComposeColorizedImages(picture, colorized);
    if (!background) {
        out = std::move(picture);
        return true;
    }
    out = *background;
    // The preview sits 10 pixels in from the background copy's top-left corner.
    out.DrawImage({10, 10}, picture);
    return true;
}
