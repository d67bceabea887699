/*
 * Lays out the fast colour picker's cells in fixed popup pixels and keeps its pointer state. The
 * constructor works out the section heights from the options and the project, then BuildCells
 * places every cell at offsets derived from those heights. HitTest, Track and ClassifyClick work
 * on that cell list. After construction only Track and SetPickedFixed change the picked colour,
 * and only Track changes the hot index that GetHeaderText reads. The caption rectangles repeat
 * BuildCells' offsets, so a section's height has to change alike in the constructor, BuildCells
 * and both caption functions.
 */
#include "styles/FastColorPickerModel.h"

#include "app/StringTable.h"
#include "projectdb/CCDBProject.h"
#include "styles/ColorColumns.h"

namespace {

constexpr int kLargeRows = 6;
constexpr CIColorRGBA kFirstColumn[kLargeRows] = {{0, 0, 255, 255},   {0, 255, 255, 255}, {255, 0, 255, 255},
                                                  {0, 255, 0, 255},   {255, 255, 0, 255}, {255, 0, 0, 255}};
constexpr CIColorRGBA kSecondColumn[kLargeRows] = {{0, 0, 0, 255},       {51, 51, 51, 255},   {102, 102, 102, 255},
                                                   {153, 153, 153, 255}, {204, 204, 204, 255}, {255, 255, 255, 255}};

CRect CellAt(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

}  // namespace

CFastColorPickerModel::CFastColorPickerModel(const CCDBProject* project, int options, const CCDBColor& initial)
    : m_project(project), m_options(options), m_initial(initial), m_picked(initial) {
    // The palette rows, then Transparent unless it is left out.
    m_baseHeight = (kLargeRows + 1) * kLargePitch - 2;
    // With Transparent the base is 7 × 22 − 2 = 152 and without it 130; the −2 drops the gap after
    // the last 20-pixel cell.
    if (m_options & kColorOptionNoTransparent) m_baseHeight -= kLargePitch;
    int content = m_baseHeight;
    if (HasProjectSection()) {
        m_projectRows = GetColorColumnRows(m_project->GetSiteColorCount());
        // One large pitch holds the project caption above the link rows, which are 18 pixels
        // apart.
        content += kLargePitch + m_projectRows * kLinkRowPitch;
    }
    // A caption pitch plus one row holding both document cells.
    if (HasDocumentSection()) content += 2 * kLargePitch;
    // Palette and Transparent only: 22 + 152 + 3 = 177 pixels high.
    m_height = kHeaderHeight + content + kMargin;
    BuildCells();
}

bool CFastColorPickerModel::HasProjectSection() const {
    return (m_options & kColorOptionProjectColors) && m_project;
}

CRect CFastColorPickerModel::GetProjectCaptionRect() const {
    const int top = kHeaderHeight + m_baseHeight + 2;
    return {kMargin, top, kMargin + kContentWidth, top + kLargeCell};
}

CRect CFastColorPickerModel::GetDocumentCaptionRect() const {
    int cellsTop = kHeaderHeight + m_baseHeight + kLargePitch + 2;
    if (HasProjectSection()) cellsTop += kLargePitch + m_projectRows * kLinkRowPitch;
    return {kMargin + 2, cellsTop - 16, kMargin + kContentWidth - 1, cellsTop - 3};
}

void CFastColorPickerModel::BuildCells() {
    m_cells.clear();
    // The web palette: red outermost, blue innermost, in steps of 51.
    for (int i = 0; i < 216; ++i) {
        // Red steps every 36 cells, green every 6, blue every cell, each by 51: cell 43 is (51,
        // 51, 51) and cell 215 is white.
        const CIColorRGBA rgba{static_cast<uint8_t>(51 * (i / 36)), static_cast<uint8_t>(51 * ((i / 6) % 6)),
                               static_cast<uint8_t>(51 * (i % 6)), 255};
        // 18 columns by 12 rows at an 11-pixel pitch from x 47: cell 19 sits at (58, 33).
        m_cells.push_back({CellAt(47 + (i % 18) * kSmallPitch, kHeaderHeight + (i / 18) * kSmallPitch, kSmallCell,
                                  kSmallCell),
                           CCDBColor(rgba), CString()});
    }
    // The two large columns start at x 3 and 25 and end at 45, just left of the web palette at 47.
    for (int row = 0; row < kLargeRows; ++row)
        m_cells.push_back({CellAt(kMargin, kHeaderHeight + row * kLargePitch, kLargeCell, kLargeCell),
                           CCDBColor(kFirstColumn[row]), CString()});
    for (int row = 0; row < kLargeRows; ++row)
        m_cells.push_back({CellAt(kMargin + kLargePitch, kHeaderHeight + row * kLargePitch, kLargeCell, kLargeCell),
                           CCDBColor(kSecondColumn[row]), CString()});
    // The Transparent bar spans the content width below the six large rows, at y 22 + 132 = 154.
    if (!(m_options & kColorOptionNoTransparent))
        m_cells.push_back({CellAt(kMargin, kHeaderHeight + kLargeRows * kLargePitch, kContentWidth, kLargeCell),
                           CCDBColor(CCDBColor::kNone, CString(), {0, 0, 0, 255}), LoadStringById(10600)});

    // Link cells start one caption pitch below the base content; GetDocumentCaptionRect repeats
    // this sum.
    int linkTop = kHeaderHeight + m_baseHeight + kLargePitch + 2;
    if (HasProjectSection()) {
        const int count = m_project->GetSiteColorCount();
        for (int i = 0; i < count; ++i) {
            const CCDBSiteColor* site = m_project->GetSiteColor(i);
            if (!site) continue;
            // The slot depends on the colour's index, so a missing colour leaves its slot empty
            // instead of closing up the rest.
            const CColorColumnSlot slot = GetColorColumnSlot(i, count);
            m_cells.push_back({CellAt(kMargin + slot.column * kHalfWidth, linkTop + slot.row * kLinkRowPitch,
                                      kHalfWidth, kLargeCell),
                               CCDBColor(CCDBColor::kSiteColor, site->m_id, site->m_rgba),
                               CString::Formatted("%d: ", i + 1) + site->m_shortName});
        }
        linkTop += kLargePitch + m_projectRows * kLinkRowPitch;
    }
    if (HasDocumentSection()) {
        m_cells.push_back({CellAt(kMargin, linkTop, kHalfWidth, kLargeCell),
                           CCDBColor(CCDBColor::kDocPrimary, CString(), {0, 0, 0, 255}),
                           LoadStringById(10606) + ": " + LoadStringById(10601)});
        // x = 3 + 119 − 20 + 22 = 124, two pixels right of where the first document cell ends.
        m_cells.push_back({CellAt(kMargin + kHalfWidth - kLargeCell + kLargePitch, linkTop, kHalfWidth, kLargeCell),
                           CCDBColor(CCDBColor::kDocSecondary, CString(), {0, 0, 0, 255}),
                           LoadStringById(10607) + ": " + LoadStringById(10602)});
    }
}

int CFastColorPickerModel::HitTest(CPoint point) const {
    // Cells are tried in building order, so the earliest cell containing the point wins.
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].rect.PtInRect(point)) return static_cast<int>(i);
    return -1;
}

bool CFastColorPickerModel::Track(CPoint point, int* previousHot) {
    // The previous hot index is written even when nothing changes.
    if (previousHot) *previousHot = m_hot;
    const int index = HitTest(point);
    // Outside every cell the hot cell and picked colour stay as they were, so leaving the cells
    // keeps the last colour pointed at.
    if (index < 0 || index == m_hot) return false;
    m_picked = m_cells[static_cast<size_t>(index)].color;
    m_hot = index;
    return true;
}

CFastColorPickerModel::Click CFastColorPickerModel::ClassifyClick(CPoint point) const {
    // More Colors is tested first because its rectangle lies inside the popup, where any other
    // point, gaps included, means Ok.
    if (GetMoreColorsRect().PtInRect(point)) return Click::MoreColors;
    if (CRect{0, 0, kWidth, m_height}.PtInRect(point)) return Click::Ok;
    return Click::Cancel;
}

bool CFastColorPickerModel::IsSelected(int index) const {
    if (index < 0 || index >= static_cast<int>(m_cells.size())) return false;
    // Compared with the starting colour, not the picked one, so the ring stays put while the
    // pointer moves.
    return m_cells[static_cast<size_t>(index)].color == m_initial;
}

CString CFastColorPickerModel::GetHeaderText() const {
    // Only Transparent and the link cells carry text; a hot palette cell falls through to the hex
    // value.
    if (m_hot >= 0 && !m_cells[static_cast<size_t>(m_hot)].text.IsEmpty()) return m_cells[static_cast<size_t>(m_hot)].text;
    const CIColorRGBA rgba = m_picked.GetRGBA();
    // (51, 0, 255) gives "#3300FF".
    return CString::Formatted("#%02X%02X%02X", rgba.r, rgba.g, rgba.b);
}

CIColorRGBA CFastColorPickerModel::GetInitialDisplayColor() const {
    // A link keeps the value its colour had when it was made; the palette may have changed since.
    if (m_initial.m_kind == CCDBColor::kSiteColor && m_project && m_project->FindColor(m_initial.m_ref))
        return m_initial.Resolve(m_project, nullptr);
    // No project, or a link whose colour the project no longer holds, shows the value stored in
    // the link.
    return m_initial.GetRGBA();
}

bool CFastColorPickerModel::IsCellTextBlack(const CCDBColor& color) {
    if (color.m_kind == CCDBColor::kNone || color.m_kind == CCDBColor::kDocPrimary ||
        color.m_kind == CCDBColor::kDocSecondary)
        return true;
    const CIColorRGBA rgba = color.GetRGBA();
    // A sum above 384 means a mean above 128: yellow (510) gets black text and pure red (255)
    // white.
    return rgba.r + rgba.g + rgba.b > 384;
}

void SplitLinkCellText(const CString& text, CString& number, CString& name) {
    // Only the first ": " splits, so a name containing ": " stays whole.
    const int split = text.Find(": ");
    if (split < 0) {
        number.Empty();
        name = text;
        return;
    }
    number = text.Left(split);
    name = text.Mid(split + 2);
}

CRect PlaceOnScreen(const CRect& window, const CRect& screen) {
    CRect placed = window;
    auto shift = [&placed](int dx, int dy) {
        placed.left += dx;
        placed.right += dx;
        placed.top += dy;
        placed.bottom += dy;
    };
    // Bottom before top and right before left: a window taller than the screen ends flush with the
    // top, and one wider ends flush with the left.
    if (placed.bottom > screen.bottom) shift(0, screen.bottom - placed.bottom);
    if (placed.top < screen.top) shift(0, screen.top - placed.top);
    if (placed.right > screen.right) shift(screen.right - placed.right, 0);
    if (placed.left < screen.left) shift(screen.left - placed.left, 0);
    return placed;
}
