#pragma once
// The fast colour picker's palette without its window: the cells and where they lie, which cell
// the pointer tracks, what a click yields, the header text and where the popup goes on the
// screen. All coordinates are the popup's client pixels; the palette is drawn to these exact
// positions, so they do not follow the font.
#include <vector>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "projectdb/CCDBColor.h"

class CCDBProject;

// Option bits of the colour pickers and swatches.
enum : int {
    kColorOptionProjectColors = 1,   // link to a project colour
    kColorOptionDocumentColors = 2,  // link to the document's primary or secondary colour
    kColorOptionNoTransparent = 4,   // no "Transparent" bar (the project's own colours need a value)
};

struct CFastPickerCell {
    CRect rect;
    CCDBColor color;
    CString text;  // empty for the plain palette cells
};

class CFastColorPickerModel {
public:
    static constexpr int kWidth = 246;
    static constexpr int kMargin = 3;
    static constexpr int kHeaderHeight = 22;
    static constexpr int kContentWidth = 240;
    static constexpr int kHalfWidth = 119;
    static constexpr int kLargePitch = 22;
    static constexpr int kSmallPitch = 11;
    static constexpr int kLargeCell = 20;
    static constexpr int kSmallCell = 9;
    static constexpr int kSwatch = 16;       // the swatch inside a project-colour cell
    static constexpr int kLinkRowPitch = 18;

    // The project may be null (no project section then, whatever the options).
    CFastColorPickerModel(const CCDBProject* project, int options, const CCDBColor& initial);

    CSize GetWindowSize() const { return {kWidth, m_height}; }
    const std::vector<CFastPickerCell>& GetCells() const { return m_cells; }
    int GetOptions() const { return m_options; }
    bool HasProjectSection() const;
    bool HasDocumentSection() const { return (m_options & kColorOptionDocumentColors) != 0; }
    // The captions above the two link sections.
    CRect GetProjectCaptionRect() const;
    CRect GetDocumentCaptionRect() const;
    // "More Colors" at the right end of the header.
    static CRect GetMoreColorsRect() { return {227, 0, 243, kHeaderHeight}; }

    // The first cell containing the point, or -1.
    int HitTest(CPoint point) const;
    // Pointer movement: a cell other than the hot one becomes hot and its colour the picked one.
    // Returns true when the hot cell changed; `previousHot` gets the one before (-1 for none).
    bool Track(CPoint point, int* previousHot = nullptr);

    enum class Click { Ok, Cancel, MoreColors };
    // What a click at the point ends the popup with.
    Click ClassifyClick(CPoint point) const;

    int GetHotIndex() const { return m_hot; }
    const CCDBColor& GetInitialColor() const { return m_initial; }
    const CCDBColor& GetPickedColor() const { return m_picked; }
    // After "More Colors": a fixed colour with the full colour dialog's value.
    void SetPickedFixed(const CIColorRGBA& rgba) { m_picked = CCDBColor(rgba); }
    // The cell's colour equals the starting colour (it gets the red ring).
    bool IsSelected(int index) const;
    // The hot cell's text, or "#RRGGBB" of the picked colour's stored value.
    CString GetHeaderText() const;
    // The starting colour as the header shows it and the full colour dialog starts with it: a
    // link to a project colour as the project holds that colour now.
    CIColorRGBA GetInitialDisplayColor() const;
    // Text on a non-link cell is black on light colours and on checkers, white otherwise.
    static bool IsCellTextBlack(const CCDBColor& color);

private:
    void BuildCells();

    const CCDBProject* m_project;
    int m_options;
    int m_height = 0;
    int m_baseHeight = 0;  // palette and Transparent, header excluded
    int m_projectRows = 0;
    CCDBColor m_initial;
    CCDBColor m_picked;
    int m_hot = -1;
    std::vector<CFastPickerCell> m_cells;
};

// A project-colour cell's text "N: Name" split at its first ": " (no ": " leaves all in `name`).
void SplitLinkCellText(const CString& text, CString& number, CString& name);

// Moves a window rectangle onto the screen area in this order: up past the bottom edge, down to
// the top edge, left past the right edge, right to the left edge.
CRect PlaceOnScreen(const CRect& window, const CRect& screen);
