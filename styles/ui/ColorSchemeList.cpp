/*
 * Connects the colour-scheme catalogue and preview composition to list boxes and image views, with
 * a busy cursor while loading or rendering.
 */
#include "styles/ui/ColorSchemeList.h"

#include <wx/utils.h>

#include "app/ui/CImageViewCtrl.h"
#include "app/ui/WxText.h"

void FillColorSchemeList(wxListBox* list, std::vector<CColorSchemeEntry>& entries) {
    wxBusyCursor busy;
    // Only entries appended by this call are listed, so earlier entries are not added twice; each
    // item's data points at its entry's scheme, which the entry keeps holding.
    const size_t first = entries.size();
    LoadCatalogColorSchemes(entries);
    for (size_t i = first; i < entries.size(); ++i)
        list->Append(ToWx(entries[i].name), static_cast<void*>(entries[i].scheme.get()));
}

CCDBProject* GetSelectedColorScheme(const wxListBox* list) {
    const int selection = list->GetSelection();
    if (selection == wxNOT_FOUND) return nullptr;
    return static_cast<CCDBProject*>(list->GetClientData(static_cast<unsigned>(selection)));
}

bool RenderColorSchemePreview(CImageViewCtrl* view, const CCDBProject* scheme, CColorSchemeLayers& layers,
                              const CIImageRGBA* background) {
    wxBusyCursor busy;
    CIImageRGBA preview;
    // When composing fails, the view is left as it was.
    if (!ComposeColorSchemePreview(scheme, layers, background, preview)) return false;
    return view->SetImage(preview);
}
