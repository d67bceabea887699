/*
 * Wraps a one-column report list with no header that shows a project's layouts. Fill rebuilds
 * every row from the project's layout list and stores each layout's pointer as the row's data;
 * GetLayout and GetSelectedLayout read that pointer back. Selection events reach the click handler
 * only when Fill is not running, which the m_filling flag ensures. Right clicks are resolved to a
 * layout and passed on with a screen point.
 */
#include "workspace/ui/CListLayout.h"

#include <wx/imaglist.h>

#include "app/StringTable.h"
#include "app/ui/ProgramIcons.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBProject.h"

namespace {

constexpr int kIconWidth = 18;
constexpr int kIconHeight = 16;

}  // namespace

CListLayout::CListLayout() = default;

bool CListLayout::Create(wxWindow* parent, int id, const wxRect& rect) {
    if (!wxListCtrl::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxBORDER_NONE))
        return false;
    Bind(wxEVT_LIST_ITEM_SELECTED, &CListLayout::OnItemSelected, this);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CListLayout::OnRightClick, this);
    return true;
}

bool CListLayout::SetUpColumnAndIcons() {
    InsertColumn(0, ToWx(LoadStringById(14100)), wxLIST_FORMAT_LEFT, 100);
    wxImage strip;
    if (!LoadResourceImage("LAYOUT_LIST_ICONS", strip)) return false;
    // Icons are cut left to right in 18×16 slices; a trailing slice narrower than 18 is dropped,
    // e.g. a 40-pixel strip gives slices at x=0 and x=18 only.
    auto* icons = new wxImageList(kIconWidth, kIconHeight, true, 10);
    const wxBitmap bitmap(strip);
    for (int x = 0; x + kIconWidth <= bitmap.GetWidth(); x += kIconWidth)
        icons->Add(bitmap.GetSubBitmap(wxRect(x, 0, kIconWidth, kIconHeight)));
    AssignImageList(icons, wxIMAGE_LIST_SMALL);
    return true;
}

void CListLayout::Fill(const CCDBProject* project, const CCDBPageTemplate* selected) {
    // While this is set, the selection made below does not fire the click handler.
    m_filling = true;
    DeleteAllItems();
    if (project) {
        long selectedItem = 0;
        long index = 0;
        for (const auto& layout : project->m_layouts) {
            if (!layout) continue;
            // Null layouts are skipped and index counts only real rows, so rows stay contiguous;
            // icon 0 marks system layouts, icon 1 the others.
            const long item = InsertItem(index, ToWx(layout->m_name), layout->m_system ? 0 : 1);
            SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(layout.get()));
            if (layout.get() == selected) selectedItem = item;
            ++index;
        }
        if (index > 0) {
            // selectedItem stays 0 when `selected` is not in the list, so the first row is
            // selected then.
            SetItemState(selectedItem, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            EnsureVisible(selectedItem);
        }
    }
    m_filling = false;
}

CCDBPageTemplate* CListLayout::GetLayout(long item) const {
    if (item < 0 || item >= GetItemCount()) return nullptr;
    // The pointer was stored by Fill from the project's layouts, so the list must be filled again
    // when they change.
    return reinterpret_cast<CCDBPageTemplate*>(GetItemData(item));
}

CCDBPageTemplate* CListLayout::GetSelectedLayout() const {
    // GetNextItem gives -1 when nothing is selected, which GetLayout turns into null.
    return GetLayout(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CListLayout::FitColumn() {
    // Kept at least 20 pixels wide even while the client area is still tiny or empty.
    if (GetColumnCount() > 0) SetColumnWidth(0, std::max(20, GetClientSize().x));
}

void CListLayout::OnItemSelected(wxListEvent& event) {
    event.Skip();
    if (!m_filling && m_onClick) m_onClick();
}

void CListLayout::OnRightClick(wxListEvent& event) {
    CCDBPageTemplate* layout = GetLayout(event.GetIndex());
    if (layout && m_onContext) m_onContext(ClientToScreen(event.GetPoint()), layout);
}
