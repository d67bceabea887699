/*
 * Implements the list of project colours. Create works out the row height and a two-column minimum
 * size and then calls Rebuild, which makes one CColorBoxCtrl child per project colour with the id
 * kFirstSwatchId plus its index. Row geometry comes from GetRowPlace in every step (creating,
 * moving on resize and painting), so the swatches and the painted numbers and names stay aligned.
 * A swatch's pick reaches OnColorPicked as EVT_TWK_COLOR_PICKED, which maps the id back to the
 * index, writes the colour into the project and sets m_modified.
 */
#include "styles/ui/CColorListCtrl.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "app/ui/WxText.h"
#include "projectdb/CCDBProject.h"
#include "styles/ColorColumns.h"
#include "styles/FastColorPickerModel.h"
#include "styles/SiteColorsModel.h"
#include "styles/ui/CColorBoxCtrl.h"
#include "styles/ui/SwatchPainting.h"

using namespace sitecolorlist;

CColorListCtrl::CColorListCtrl(CCDBProject* project)
    : m_project(project),
      m_numberFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
      m_nameFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold()) {}

bool CColorListCtrl::Create(wxWindow* parent, int id, int visibleRows) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxScrolledCanvas::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxVSCROLL)) return false;
    int textHeight = 0;
    GetTextExtent("Ag", nullptr, &textHeight, nullptr, nullptr, &m_nameFont);
    // The row is never lower than kRowHeight, and it grows when the bold name font needs more than
    // its height plus 8 pixels.
    m_rowHeight = std::max(kRowHeight, textHeight + 8);
    // At least one row is shown even with no colours, and never more than the left column holds,
    // so a short list gets no empty space.
    const int rows = std::max(1, std::min(visibleRows, GetColorColumnRows(m_project ? m_project->GetSiteColorCount() : 0)));
    SetMinClientSize(wxSize(2 * GetColumnWidth(), rows * m_rowHeight));
    SetClientSize(GetMinClientSize());
    // One vertical scroll step is one row; there is no horizontal scrolling.
    SetScrollRate(0, m_rowHeight);
    Bind(wxEVT_PAINT, &CColorListCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &CColorListCtrl::OnSize, this);
    Bind(EVT_TWK_COLOR_PICKED, &CColorListCtrl::OnColorPicked, this);
    Rebuild();
    return true;
}

int CColorListCtrl::GetNumberWidth() const {
    const int count = m_project ? m_project->GetSiteColorCount() : 0;
    int width = 0;
    // The colour count is measured as the widest number: for 28 colours the text "28: " is
    // measured, and with no colours "1: " is.
    GetTextExtent(ToWx(CString::Formatted("%d: ", std::max(count, 1))), &width, nullptr, nullptr, nullptr, &m_numberFont);
    return std::max(kNumberWidth, width + 2);
}

int CColorListCtrl::GetColumnWidth() const {
    int widest = 0;
    // Colours the project does not return are skipped; the widest remaining name sets the column
    // width.
    for (int i = 0; m_project && i < m_project->GetSiteColorCount(); ++i) {
        if (!m_project->GetSiteColor(i)) continue;
        int width = 0;
        GetTextExtent(ToWx(m_project->GetSiteColor(i)->m_name), &width, nullptr, nullptr, nullptr, &m_nameFont);
        widest = std::max(widest, width);
    }
    // Spacing before the number, between number and name, and after the name; a column is never
    // narrower than 170 pixels.
    return std::max(170, kTextStart + 8 + GetNumberWidth() + 4 + widest + 16);
}

void CColorListCtrl::Rebuild() {
    // Destroy removes each old child window; the pointers are dropped right after so none is used
    // again.
    for (CColorBoxCtrl* swatch : m_swatches) swatch->Destroy();
    m_swatches.clear();
    // Back to the top so the unscrolled positions from GetRowPlace are also the window positions
    // the new children get.
    Scroll(0, 0);
    const int count = m_project ? m_project->GetSiteColorCount() : 0;
    SetVirtualSize(GetClientSize().x, GetListHeight(count, m_rowHeight));
    const int width = GetClientSize().x;
    for (int i = 0; i < count; ++i) {
        const CCDBSiteColor* site = m_project->GetSiteColor(i);
        auto* swatch = new CColorBoxCtrl(m_project);
        // A missing project colour gives a black swatch, so every index still has a swatch and an
        // id.
        swatch->SetColor(CCDBColor(site ? site->m_rgba : CIColorRGBA{0, 0, 0, 255}));
        // The project's own colours always hold a value: no "Transparent" in their picker.
        swatch->Create(ToWxRect(GetRowPlace(i, count, width, GetNumberWidth(), m_rowHeight).swatch), this, kFirstSwatchId + i,
                       CString(), wxSize(kSwatchSize, kSwatchSize), kColorOptionNoTransparent);
        m_swatches.push_back(swatch);
    }
    Refresh();
}

void CColorListCtrl::PlaceSwatches() {
    const int count = static_cast<int>(m_swatches.size());
    const int width = GetClientSize().x;
    SetVirtualSize(width, GetListHeight(count, m_rowHeight));
    for (int i = 0; i < count; ++i) {
        const CRect swatch = GetRowPlace(i, count, width, GetNumberWidth(), m_rowHeight).swatch;
        // GetRowPlace gives positions in the unscrolled list; CalcScrolledPosition turns them into
        // window positions for the current scroll offset.
        m_swatches[static_cast<size_t>(i)]->Move(CalcScrolledPosition(wxPoint(swatch.left, swatch.top)));
    }
}

void CColorListCtrl::OnSize(wxSizeEvent& event) {
    // The right column starts at half the width.
    PlaceSwatches();
    Refresh();
    // Skipped so the scrolled window's own size handling still runs.
    event.Skip();
}

CColorBoxCtrl* CColorListCtrl::GetSwatch(int index) const {
    // Out-of-range indexes, including negative ones, give nullptr instead of reading the vector.
    return index >= 0 && index < GetSwatchCount() ? m_swatches[static_cast<size_t>(index)] : nullptr;
}

void CColorListCtrl::OnColorPicked(wxCommandEvent& event) {
    const int index = event.GetId() - kFirstSwatchId;
    CColorBoxCtrl* swatch = GetSwatch(index);
    if (!swatch || !m_project) return;
    // m_modified only ever turns on; a failed or unchanged store leaves it as it was.
    if (StorePickedSiteColor(*m_project, index, swatch->GetColor())) m_modified = true;
}

void CColorListCtrl::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // From here on the drawing uses list coordinates; the DC applies the scroll offset.
    DoPrepareDC(dc);
    const int width = GetClientSize().x;
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const int count = m_project ? m_project->GetSiteColorCount() : 0;
    const int rows = GetColorColumnRows(count);
    const int numberWidth = GetNumberWidth();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (int i = 0; i < count; ++i) {
        const CCDBSiteColor* site = m_project->GetSiteColor(i);
        const CRowPlace place = GetRowPlace(i, count, width, numberWidth, m_rowHeight);
        // Only left-column rows get the dotted line, and it spans the full width, so one line
        // separates the rows of both columns.
        if (i < rows) {
            dc.SetPen(wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_DOT));
            dc.DrawLine(2, place.row.bottom - 1, width - 2, place.row.bottom - 1);
        }
        dc.SetFont(m_numberFont);
        dc.SetTextForeground(wxColour(128, 128, 128));
        // Numbers are shown 1-based: index 0 is drawn as "1: ".
        DrawTextLine(dc, ToWx(CString::Formatted("%d: ", i + 1)), place.number, wxALIGN_RIGHT);
        dc.SetFont(m_nameFont);
        dc.SetTextForeground(*wxBLACK);
        if (site) DrawTextLine(dc, ToWx(site->m_name), place.name, wxALIGN_LEFT);
    }
}
