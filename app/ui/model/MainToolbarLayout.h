#pragma once
// The main toolbar's buttons, left to right, and where they sit.
#include <span>
#include <vector>

struct CMainToolbarEntry {
    unsigned commandId;  // 0 for a separator
    int cell;            // icon cell in the main strip; the separator strip's cell for a separator
    bool separator;
};

// The fourteen entries: New from template, Open, Save | Properties | Text styles, Graphic styles,
// Colours | Resources, Document groups | Upload.
std::span<const CMainToolbarEntry> GetMainToolbarEntries();

constexpr int kMainToolbarCell = 42;       // button cell: 42 × 42
constexpr int kMainToolbarSepWidth = 6;    // separator cell: 6 × 42
constexpr int kMainToolbarHotCell = 12;    // hover frame in the main strip
constexpr int kMainToolbarPressedCell = 13;
constexpr int kMainToolbarLeft = 10;
constexpr int kMainToolbarTop = 2;
constexpr int kMainToolbarGap = 5;

// The x position of each button, from `left`, each advancing by its width and the gap.
std::vector<int> ComputeButtonPositions(std::span<const int> widths, int left, int gap);
// The cell width of each entry of the main toolbar.
std::vector<int> GetMainToolbarWidths();
