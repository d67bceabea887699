#pragma once
// The window side of the colour-scheme helpers: the catalogue's schemes into a list box (the
// entry's data is the scheme holder) and a scheme's preview into an image view.
#include <vector>
#include <wx/listbox.h>

#include "imaging/ImageRGBA.h"
#include "styles/ColorSchemes.h"

class CImageViewCtrl;

// Appends the catalogue's schemes to `entries` and lists each with its holder as the item data.
void FillColorSchemeList(wxListBox* list, std::vector<CColorSchemeEntry>& entries);
// The scheme whose line is selected, or null.
CCDBProject* GetSelectedColorScheme(const wxListBox* list);
// Draws the preview of the scheme and shows it; false (the view unchanged) without a scheme or
// layers.
bool RenderColorSchemePreview(CImageViewCtrl* view, const CCDBProject* scheme, CColorSchemeLayers& layers,
                              const CIImageRGBA* background);
