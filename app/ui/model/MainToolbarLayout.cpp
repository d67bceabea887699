/*
 * Holds the fixed toolbar table, whose separator rows carry command id 0, and derives each entry's
 * width and, from the widths, each button's left edge.
 */
#include "app/ui/model/MainToolbarLayout.h"

#include "app/ui/model/ShellIds.h"

namespace {

constexpr CMainToolbarEntry kEntries[] = {
    {ID_PROJECT_NEW_FROM_TEMPLATE, 0, false}, {ID_PROJECT_OPEN, 1, false}, {ID_PROJECT_SAVE, 2, false},
    {0, 0, true},
    {ID_PROJECT_PROPERTIES, 3, false},
    {0, 0, true},
    {ID_TEXT_STYLES, 4, false}, {ID_GRE_STYLES, 5, false}, {ID_PROJECT_COLORS, 6, false},
    {0, 0, true},
    {ID_ORGANIZE_RESOURCES, 7, false}, {ID_DOCUMENT_GROUPS, 8, false},
    {0, 0, true},
    {ID_UPLOAD_SMART, 9, false},
};

}  // namespace

std::span<const CMainToolbarEntry> GetMainToolbarEntries() { return kEntries; }

// Widths 42, 42 and 6 from left 10 with gap 5 give positions 10, 57 and 104.
std::vector<int> ComputeButtonPositions(std::span<const int> widths, int left, int gap) {
    std::vector<int> positions;
    positions.reserve(widths.size());
    int x = left;
    for (int width : widths) {
        positions.push_back(x);
        x += width + gap;
    }
    return positions;
}

std::vector<int> GetMainToolbarWidths() {
    std::vector<int> widths;
    // Widths follow the table's order, so they line up by index with GetMainToolbarEntries.
    for (const CMainToolbarEntry& entry : kEntries)
        widths.push_back(entry.separator ? kMainToolbarSepWidth : kMainToolbarCell);
    return widths;
}
