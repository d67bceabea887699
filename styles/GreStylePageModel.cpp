/*
 * Supplies the data behind the graphic style pages: choice lists that pair a string-table id with
 * a stored number, the font size box's texts and their conversion to and from the stored negative
 * height, and the sorted family list that keeps the stored face selectable. The picture helpers
 * work as a pair: GreImageStartColor finds the colour for a newly chosen picture, and
 * SetGreImageStartColors writes it through the pointers that GreBackgroundFields or
 * GreOverlayFields return.
 */
#include "styles/GreStylePageModel.h"

#include <algorithm>

#include "app/DataExchange.h"
#include "app/StringTable.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBImage.h"

namespace {

constexpr unsigned kDefaultSizeText = 9500;
constexpr int kFontSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72};
constexpr int kMaxFaceLength = 31;
constexpr int kMaxFontSize = 2048;
constexpr CIColorRGBA kMidGrey{128, 128, 128, 255};

}  // namespace

const std::vector<CGreChoice>& GreHorizontalAlignments() {
    static const std::vector<CGreChoice> choices{{9201, 0}, {9202, 1}, {9203, 2}};
    return choices;
}

const std::vector<CGreChoice>& GreVerticalAlignments() {
    static const std::vector<CGreChoice> choices{{9211, 0}, {9212, 1}, {9213, 2}};
    return choices;
}

const std::vector<CGreChoice>& GreGradientKinds() {
    static const std::vector<CGreChoice> choices{{9900, 0}, {9901, 1}, {9902, 2}, {9903, 3}, {9904, 4}, {9905, 5}};
    return choices;
}

const std::vector<CGreChoice>& GreImagePlacements() {
    // Built once, on the first call: twelve entries with values 0 to 11, each with text id 9920
    // plus its value.
    static const std::vector<CGreChoice> choices = [] {
        std::vector<CGreChoice> list;
        for (int value = 0; value <= 11; ++value) list.push_back({9920u + static_cast<unsigned>(value), value});
        return list;
    }();
    return choices;
}

int FindGreChoice(const std::vector<CGreChoice>& choices, int value) {
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].value == value) return static_cast<int>(i);
    return -1;
}

std::vector<CString> GreFontSizeTexts() {
    // Index 0 is the string-table text, so kFontSizes[i] sits at index i + 1, twenty entries in
    // all.
    std::vector<CString> texts{LoadStringById(kDefaultSizeText)};
    for (int size : kFontSizes) texts.push_back(CString::Formatted("%d", size));
    return texts;
}

CString FormatGreFontSize(int fontHeight) {
    // In 64 bits: the most negative height has no positive int.
    const long long size = fontHeight < 0 ? -static_cast<long long>(fontHeight) : fontHeight;
    // For example, -12 gives "12", and a positive 12 also gives "12".
    return CString::Formatted("%lld", size);
}

int ParseGreFontSize(const CString& text) {
    CString trimmed = text;
    // Bounded like every other size of a generated graphic.
    const int size = std::clamp(ParseIntText(trimmed.Trim()), -kMaxFontSize, kMaxFontSize);
    return -size;
}

CGreFamilyList MakeGreFamilyList(std::vector<CString> installed, const CString& storedFace) {
    CGreFamilyList list;
    // Both sorting and dropping duplicates ignore case, so "Arial" and "arial" leave a single
    // entry.
    std::sort(installed.begin(), installed.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    installed.erase(std::unique(installed.begin(), installed.end(),
                                [](const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }),
                    installed.end());
    auto found = std::find_if(installed.begin(), installed.end(),
                              [&](const CString& name) { return name.CompareNoCase(storedFace) == 0; });
    // An empty stored face is never added. upper_bound uses the same case-free order, so a missing
    // face lands where sorting would put it: installed {"Verdana", "Arial"} with stored "Tahoma"
    // gives {"Arial", "Tahoma", "Verdana"} and selects 1.
    if (found == installed.end() && !storedFace.IsEmpty()) {
        found = std::upper_bound(installed.begin(), installed.end(), storedFace,
                                 [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
        found = installed.insert(found, storedFace);
    }
    // found is still at end only when the stored face is empty and not installed; then the first
    // entry is selected, or -1 for an empty list.
    list.selected = found != installed.end() ? static_cast<int>(found - installed.begin()) : (installed.empty() ? -1 : 0);
    list.names = std::move(installed);
    return list;
}

CString LimitGreFaceName(const CString& face) { return face.Left(kMaxFaceLength); }

// The pointers point into the style, so they stay valid only as long as the style does.
CGreImageFields GreBackgroundFields(CCDBGREStyle& style) {
    return {&style.m_backImage,      &style.m_backPlacement,   &style.m_backPadding, &style.m_backTransform,
            &style.m_backResetColor, &style.m_backSourceColor, &style.m_backNewColor};
}

CGreImageFields GreOverlayFields(CCDBGREStyle& style) {
    return {&style.m_overlayImage,      &style.m_overlayPlacement,   &style.m_overlayPadding, &style.m_overlayTransform,
            &style.m_overlayResetColor, &style.m_overlaySourceColor, &style.m_overlayNewColor};
}

CIColorRGBA GreImageStartColor(const CCDBProject* project, const CCDBImage& image, bool* hasHint) {
    CIColorRGBA color = kMidGrey;
    // There is no document here, so document icons carry no hint.
    const bool hint = image.m_kind != CCDBImage::kNone && image.GetFileBackgroundColor(project, nullptr, color);
    // The hint's own alpha is dropped, so a found colour is always opaque.
    if (hint) color.a = 255;
    if (hasHint) *hasHint = hint;
    // Without a hint the grey is returned, even if the failed lookup wrote into color.
    return hint ? color : kMidGrey;
}

void SetGreImageStartColors(const CGreImageFields& fields, const CIColorRGBA& color) {
    *fields.resetColor = CCDBColor(color);
    *fields.sourceColor = CCDBColor(color);
    *fields.newColor = CCDBColor(color);
}
