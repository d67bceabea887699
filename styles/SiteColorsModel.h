#pragma once
// The rules of the project colours dialog without its window: the list's geometry, what a pick
// and a scheme do to the project's colours, and where the colour-scheme file dialogs start.
#include "platform/CString.h"
#include "platform/Geometry.h"
#include "projectdb/CCDBColor.h"

class CCDBProject;

// The list: two columns of rows at least 25 pixels high, a 20 × 20 swatch at the start of each
// row, the number and the name after it. Swatch i has the id kFirstSwatchId + i.
namespace sitecolorlist {
constexpr int kRowHeight = 25;
constexpr int kSwatchSize = 20;
constexpr int kTextStart = 24;
constexpr int kFirstSwatchId = 4711;

struct CRowPlace {
    CRect swatch;  // in the list's client area
    CRect number;  // "N: ", right-aligned
    CRect name;    // left-aligned, up to the column's end
    CRect row;     // the whole row of the column
};
constexpr int kNumberWidth = 20;

// Colour `index` of `count` in a list `width` pixels wide (the client width); the number takes
// `numberWidth` pixels and a row `rowHeight` (more when the font needs it).
CRowPlace GetRowPlace(int index, int count, int width, int numberWidth = kNumberWidth, int rowHeight = kRowHeight);
// Client height that shows every row.
int GetListHeight(int count, int rowHeight = kRowHeight);
}  // namespace sitecolorlist

// A swatch of the list picked a colour: project colour `index` takes its R, G, B and A (id and
// names stay). A colour of no value (the "Transparent" kind) is not taken. False when nothing
// changed.
bool StorePickedSiteColor(CCDBProject& project, int index, const CCDBColor& picked);

// Project colour i takes the scheme's colour i for every i below both counts; names and ids stay.
// Returns the number of colours changed.
int ApplyColorScheme(CCDBProject& project, const CCDBProject& scheme);

// Where the import and export dialogs start: the folder of the last file (per-user setting
// "ImportColorSchemeLastPath"), else the Documents folder.
CString GetColorSchemeStartFolder();
void StoreColorSchemeFolder(const CString& chosenPath);
// A chosen name without an extension gets ".twkcolor".
CString WithColorSchemeExtension(const CString& path);
