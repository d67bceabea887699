/*
 * Lays out the two-column colour list and writes a picked colour or a whole scheme into the
 * project's site colours. It also keeps the last scheme folder in one per-user setting, which
 * GetColorSchemeStartFolder reads and StoreColorSchemeFolder writes.
 */
#include "styles/SiteColorsModel.h"

#include "app/Paths.h"
#include "app/Settings.h"
#include "projectdb/CCDBProject.h"
#include "styles/ColorColumns.h"

namespace {

constexpr const char* kLastPathSetting = "ImportColorSchemeLastPath";

}  // namespace

namespace sitecolorlist {

// Take width 300, numberWidth 20, rowHeight 25 and a slot in row 2 of column 1: row {150, 50, 300,
// 75}, swatch {152, 52, 172, 72} centred by (25 - 20) / 2 = 2, number {182, 52, 202, 73}, name
// {206, 52, 292, 73}.
CRowPlace GetRowPlace(int index, int count, int width, int numberWidth, int rowHeight) {
    const CColorColumnSlot slot = GetColorColumnSlot(index, count);
    const int half = width / 2;
    const int left = slot.column == 0 ? 0 : half;
    const int right = slot.column == 0 ? half : width;
    const int top = slot.row * rowHeight;
    const int bottom = top + rowHeight;
    const int x = left + kTextStart;
    const int swatchTop = top + (rowHeight - kSwatchSize) / 2;
    CRowPlace place;
    place.swatch = {left + 2, swatchTop, left + 2 + kSwatchSize, swatchTop + kSwatchSize};
    place.number = {x + 8, top + 2, x + 8 + numberWidth, bottom - 2};
    place.name = {x + 8 + numberWidth + 4, top + 2, right - 8, bottom - 2};
    place.row = {left, top, right, bottom};
    return place;
}

int GetListHeight(int count, int rowHeight) { return GetColorColumnRows(count) * rowHeight; }

}  // namespace sitecolorlist

bool StorePickedSiteColor(CCDBProject& project, int index, const CCDBColor& picked) {
    // An index out of range, a missing colour, a colour of no value and an unchanged value all
    // return false without writing anything.
    if (index < 0 || index >= project.GetSiteColorCount() || !project.GetSiteColor(index)) return false;
    if (picked.m_kind == CCDBColor::kNone) return false;
    CCDBSiteColor& site = *project.GetSiteColor(index);
    if (site.m_rgba == picked.GetRGBA()) return false;
    site.m_rgba = picked.GetRGBA();
    return true;
}

int ApplyColorScheme(CCDBProject& project, const CCDBProject& scheme) {
    int changed = 0;
    for (int i = 0; i < project.GetSiteColorCount() && i < scheme.GetSiteColorCount(); ++i) {
        CCDBSiteColor* target = project.GetSiteColor(i);
        const CCDBSiteColor* source = scheme.GetSiteColor(i);
        if (!target || !source) continue;
        // Only real differences are counted, though equal colours are written too; a null entry on
        // either side skips that index.
        if (target->m_rgba != source->m_rgba) ++changed;
        target->m_rgba = source->m_rgba;
    }
    return changed;
}

CString GetColorSchemeStartFolder() {
    CString folder;
    GetSettingString(kLastPathSetting, folder, HKEY_CURRENT_USER);
    return folder.IsEmpty() ? GetDocumentsFolder() : folder;
}

void StoreColorSchemeFolder(const CString& chosenPath) {
    // The folder is stored, not the file, so the next dialog opens where this one ended.
    SetSettingString(kLastPathSetting, GetFolderOfPath(chosenPath), HKEY_CURRENT_USER);
}

CString WithColorSchemeExtension(const CString& path) {
    const int slash = path.ReverseFind('/');
    const CString name = path.Mid(slash + 1);
    // Only the part after the last '/' is checked: "a.b/scheme" gets the extension, while
    // "dir/scheme.txt" and a path ending in '/' stay as they are.
    if (name.IsEmpty() || name.Find('.') >= 0) return path;
    return path + ".twkcolor";
}
