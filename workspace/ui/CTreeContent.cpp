/*
 * Mirrors a project's node tree in a wxTreeCtrl and turns the user's selection, renaming, context
 * clicks and drags into calls to its owner. Each item carries a CContentItemData naming its node,
 * and m_items maps node to item for the reverse lookup; an item's data removes its own map entry
 * when the item is deleted. The m_quiet counter suppresses selection reports while the tree is
 * rebuilt or selected from code. A drag uses the tree's own begin and end events. DragOver asks
 * EvaluateContentDrop what a drop would do, to set the cursor and insert line. Drop reports a copy
 * or move to the owner and leaves every change to the owner.
 */
#include "workspace/ui/CTreeContent.h"

#include <utility>
#include <vector>
#include <wx/imaglist.h>
#include <wx/textctrl.h>

#include "app/ui/ProgramIcons.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"
#include "workspace/ContentTreeRules.h"
#include "workspace/DocumentCommands.h"

namespace {

constexpr int kIconWidth = 18;
constexpr int kIconHeight = 16;

// Loads a cursor from the program's images with its hotspot at (1,1), or falls back to a stock
// cursor when the image is missing.
wxCursor LoadDragCursor(const char* name, wxStockCursor fallback) {
    wxImage image;
    if (!LoadResourceImage(name, image)) return wxCursor(fallback);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 1);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 1);
    return wxCursor(image);
}

}  // namespace

// Each item knows its node; the tree's map from node to item follows the items as they go.
class CContentItemData : public wxTreeItemData {
public:
    CContentItemData(CTreeContent& tree, CCDBBase* node) : m_tree(tree), m_node(node) {}
    // The entry is erased only while it still names this item, so deleting an older item cannot
    // drop the entry of a newer item made for the same node.
    ~CContentItemData() override {
        const auto found = m_tree.m_items.find(m_node);
        if (found != m_tree.m_items.end() && found->second == GetId()) m_tree.m_items.erase(found);
    }
    CCDBBase* GetNode() const { return m_node; }

private:
    // This reference is used from the destructor, which is why the tree deletes its items in its
    // own destructor.
    CTreeContent& m_tree;
    CCDBBase* m_node;
};

CTreeContent::CTreeContent() = default;

CTreeContent::~CTreeContent() {
    // The items go while the map they update still exists.
    ++m_quiet;
    // With the owner cleared and m_quiet raised, deleting the items sends nothing to the owner.
    m_owner = nullptr;
    DeleteAllItems();
}

bool CTreeContent::Create(wxWindow* parent, int id, CContentTreeOwner* owner, const wxRect& rect) {
    m_owner = owner;
    if (!wxTreeCtrl::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                            wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS | wxTR_SINGLE | wxBORDER_NONE))
        return false;
    // Icons are cut from the strip in 18×16 slices; without the strip the list stays empty.
    auto* icons = new wxImageList(kIconWidth, kIconHeight, true, 32);
    wxImage strip;
    if (LoadResourceImage("TREE_CONTENT_ICONS", strip)) {
        const wxBitmap bitmap(strip);
        for (int x = 0; x + kIconWidth <= bitmap.GetWidth(); x += kIconWidth)
            icons->Add(bitmap.GetSubBitmap(wxRect(x, 0, kIconWidth, kIconHeight)));
    }
    AssignImageList(icons);
    m_moveCursor = LoadDragCursor("CURSOR_DRAG_MOVE", wxCURSOR_HAND);
    m_copyCursor = LoadDragCursor("CURSOR_DRAG_COPY", wxCURSOR_HAND);
    m_noDropCursor = LoadDragCursor("CURSOR_DRAG_NONE", wxCURSOR_NO_ENTRY);
    // A 2-pixel black child window that marks where a Shift-drop puts the node; it stays hidden
    // until needed.
    m_insertLine = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(10, 2), wxBORDER_NONE);
    m_insertLine->SetBackgroundColour(*wxBLACK);
    m_insertLine->Hide();

    Bind(wxEVT_TREE_SEL_CHANGED, &CTreeContent::OnSelectionChanged, this);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CTreeContent::OnRightClick, this);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CTreeContent::OnBeginDrag, this);
    Bind(wxEVT_TREE_END_DRAG, &CTreeContent::OnEndDrag, this);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CTreeContent::OnBeginLabelEdit, this);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &CTreeContent::OnEndLabelEdit, this);
    Bind(wxEVT_TREE_KEY_DOWN, &CTreeContent::OnTreeKeyDown, this);
    Bind(wxEVT_MOTION, &CTreeContent::OnMouseMove, this);
    Bind(wxEVT_LEFT_UP, &CTreeContent::OnLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &CTreeContent::OnKey, this);
    Bind(wxEVT_KEY_UP, &CTreeContent::OnKey, this);
    return true;
}

// --- items ---------------------------------------------------------------------------------------

int CTreeContent::ImageOf(const CCDBBase& node) const { return GetContentNodeImage(m_project, node); }

CCDBBase* CTreeContent::GetNode(const wxTreeItemId& item) const {
    if (!item.IsOk()) return nullptr;
    // The cast yields null for items with no data or other data.
    const auto* data = dynamic_cast<CContentItemData*>(GetItemData(item));
    return data ? data->GetNode() : nullptr;
}

wxTreeItemId CTreeContent::FindItem(const CCDBBase* node) const {
    const auto found = m_items.find(node);
    return found == m_items.end() ? wxTreeItemId() : found->second;
}

wxTreeItemId CTreeContent::InsertSubtree(CCDBBase* top, const wxTreeItemId& parent) {
    // Depth first with an explicit stack: a deep project must not exhaust the call stack.
    std::vector<std::pair<CCDBBase*, wxTreeItemId>> stack{{top, parent}};
    wxTreeItemId topItem;
    while (!stack.empty()) {
        // Children are pushed in reverse, so they pop and are appended in stored order: A, B, C
        // are pushed as C, B, A, and A is appended first.
        auto [node, parentItem] = stack.back();
        stack.pop_back();
        const wxString title = ToWx(node->GetTitle());
        const int image = ImageOf(*node);
        auto* data = new CContentItemData(*this, node);
        // Only the top item can have no parent item, and only then does it become the root.
        const wxTreeItemId item = parentItem.IsOk() ? AppendItem(parentItem, title, image, image, data)
                                                    : AddRoot(title, image, image, data);
        m_items[node] = item;
        // The first item made belongs to `top` and is returned.
        if (!topItem.IsOk()) topItem = item;
        for (int i = node->GetChildCount() - 1; i >= 0; --i) stack.emplace_back(node->GetChild(i), item);
    }
    return topItem;
}

void CTreeContent::SetProject(CCDBProject* project) {
    m_project = project;
    Fill(project ? &project->m_root : nullptr);
}

void CTreeContent::Fill(CCDBBase* node) {
    ++m_quiet;
    Freeze();
    DeleteAllItems();
    // Item deletion has already erased most entries; the clear drops any that remain.
    m_items.clear();
    if (node) {
        const wxTreeItemId top = InsertSubtree(node, wxTreeItemId());
        // Only the top item is expanded; its descendants start collapsed.
        Expand(top);
    }
    Thaw();
    --m_quiet;
}

bool CTreeContent::UpdateItem(const CCDBBase* node) {
    const wxTreeItemId item = FindItem(node);
    if (!item.IsOk()) return false;
    SetItemText(item, ToWx(node->GetTitle()));
    SetItemImage(item, ImageOf(*node), wxTreeItemIcon_Normal);
    SetItemImage(item, ImageOf(*node), wxTreeItemIcon_Selected);
    return true;
}

bool CTreeContent::RefreshSubtree(const CCDBBase* node) {
    const wxTreeItemId item = FindItem(node);
    if (!item.IsOk()) return false;
    ++m_quiet;
    Freeze();
    // The expanded state is read before the children are deleted, and restored only when there are
    // children to show.
    const bool expanded = IsExpanded(item);
    DeleteChildren(item);
    for (int i = 0; i < node->GetChildCount(); ++i) InsertSubtree(node->GetChild(i), item);
    if (expanded && node->GetChildCount() > 0) Expand(item);
    Thaw();
    --m_quiet;
    return true;
}

bool CTreeContent::SelectNode(const CCDBBase* node) {
    const wxTreeItemId item = FindItem(node);
    // An item that is already selected is neither selected again nor reported again.
    if (!item.IsOk() || item == GetSelection()) return false;
    EnsureVisible(item);
    SelectItem(item);
    return true;
}

void CTreeContent::SelectNodeQuietly(const CCDBBase* node) {
    const wxTreeItemId item = FindItem(node);
    // This also returns when the node has no item and nothing is selected; otherwise a node with
    // no item clears the selection.
    if (item == GetSelection()) return;
    ++m_quiet;
    if (item.IsOk()) {
        EnsureVisible(item);
        SelectItem(item);
    } else {
        UnselectAll();
    }
    --m_quiet;
}

CCDBBase* CTreeContent::GetSelectedNode() const { return GetNode(GetSelection()); }

// --- notifications -------------------------------------------------------------------------------

void CTreeContent::OnSelectionChanged(wxTreeEvent& event) {
    // Reports are skipped during quiet changes and after the destructor has cleared the owner.
    if (m_quiet > 0 || !m_owner) return;
    m_owner->OnContentSelect(GetNode(event.GetItem()));
}

void CTreeContent::OnRightClick(wxTreeEvent& event) {
    CCDBBase* node = GetNode(event.GetItem());
    if (node && m_owner) m_owner->OnContentContextMenu(ClientToScreen(event.GetPoint()), node);
}

// --- renaming ------------------------------------------------------------------------------------

void CTreeContent::EditSelectedLabel() {
    // No in-place edit starts during a drag or with nothing selected.
    if (IsDragging() || !GetSelection().IsOk()) return;
    SetFocus();
    EditLabel(GetSelection());
}

void CTreeContent::OnTreeKeyDown(wxTreeEvent& event) {
    // F2 is consumed; other keys are skipped so the tree still handles navigation.
    if (event.GetKeyCode() == WXK_F2) {
        EditSelectedLabel();
        return;
    }
    event.Skip();
}

void CTreeContent::OnBeginLabelEdit(wxTreeEvent& event) {
    // A build walks the tree while it pumps messages: nothing may change under it.
    if (!CanEditContentLabel(GetNode(event.GetItem())) || IsSiteBuildRunning() || IsDragging()) {
        event.Veto();
        return;
    }
    // The field comes as wide as the old title: give the new one the rest of the row.
    CallAfter([this] {
        // This runs after the edit field exists. It only widens the field: with a client width of
        // 300 and a field at x=40, 80 pixels wide, the field becomes 300 − 40 − 4 = 256.
        wxTextCtrl* edit = GetEditControl();
        if (!edit) return;
        const wxRect field = edit->GetRect();
        const int width = GetClientSize().x - field.x - 4;
        if (width > field.width) edit->SetSize(field.x, field.y, width, field.height);
    });
}

void CTreeContent::OnEndLabelEdit(wxTreeEvent& event) {
    CCDBBase* node = GetNode(event.GetItem());
    // RenameDocument is called only for an edit that was not cancelled and has a non-empty label;
    // when it fails, the veto keeps the old text.
    const bool renamed = node && m_project && !event.IsEditCancelled() && !event.GetLabel().empty() &&
                         RenameDocument(*m_project, *node, FromWx(event.GetLabel()));
    if (renamed) {
        UpdateItem(node);
    } else {
        // The item keeps its text.
        event.Veto();
    }
    // The owner hears of every end of an edit, even a cancelled one or one whose item has no node.
    if (m_owner) m_owner->OnContentRenamed(node);
}

// --- drag and drop -------------------------------------------------------------------------------

void CTreeContent::SetDragCursor(DragCursor cursor) {
    // Stored so GetDragCursor can report it.
    m_dragCursor = cursor;
    switch (cursor) {
    case DragCursor::kMove: SetCursor(m_moveCursor); break;
    case DragCursor::kCopy: SetCursor(m_copyCursor); break;
    case DragCursor::kNoDrop: SetCursor(m_noDropCursor); break;
    case DragCursor::kNone: SetCursor(wxNullCursor); break;
    }
}

bool CTreeContent::IsInsertLineShown() const { return m_insertLine && m_insertLine->IsShown(); }

void CTreeContent::ShowInsertLine(const wxTreeItemId& before) {
    wxRect row;
    // The row is the label's rectangle. The line goes 1 pixel above it, starting 4 pixels left of
    // the label, and is at least 20 pixels wide.
    if (!m_insertLine || !GetBoundingRect(before, row, true)) return;
    const int left = std::max(0, row.x - 4);
    m_insertLine->SetSize(left, std::max(0, row.y - 1), std::max(20, GetClientSize().x - left - 4), 2);
    m_insertLine->Show();
    m_insertLine->Raise();
}

void CTreeContent::HideInsertLine() {
    if (m_insertLine) m_insertLine->Hide();
}

void CTreeContent::OnBeginDrag(wxTreeEvent& event) {
    // Without Allow the tree does not start its drag, so no drag begins without a project, during
    // a build, or on an item without a node.
    if (!m_project || IsSiteBuildRunning() || !GetNode(event.GetItem())) return;
    // The tree's own drag keeps the mouse and highlights the item under it; the cursor and the
    // insert line are ours.
    event.Allow();
    BeginDrag(event.GetItem(), event.GetPoint());
}

void CTreeContent::BeginDrag(const wxTreeItemId& item, const wxPoint& point) {
    m_dragItem = item;
    SetFocus();
    // The cursor is set from the current key state right away, before the mouse moves.
    DragOver(point, wxGetKeyState(WXK_CONTROL), wxGetKeyState(WXK_SHIFT));
}

void CTreeContent::DragOver(const wxPoint& point, bool ctrl, bool shift) {
    if (!IsDragging() || !m_project) return;
    // Kept so a Ctrl or Shift change can re-evaluate the drop without moving the mouse.
    m_lastDragPoint = point;
    int flags = 0;
    const wxTreeItemId hovered = HitTest(point, flags);
    if (!hovered.IsOk()) {
        HideInsertLine();
        SetDragCursor(DragCursor::kNoDrop);
        return;
    }
    const CContentDrop drop = EvaluateContentDrop(m_project->m_root, GetNode(m_dragItem), GetNode(hovered), ctrl, shift);
    switch (drop.effect) {
    case CContentDrop::Effect::kNone: SetDragCursor(DragCursor::kNoDrop); break;
    case CContentDrop::Effect::kMove: SetDragCursor(DragCursor::kMove); break;
    case CContentDrop::Effect::kCopy: SetDragCursor(DragCursor::kCopy); break;
    }
    // The insert line follows Shift alone and is shown even when the drop would be refused.
    if (shift)
        ShowInsertLine(hovered);
    else
        HideInsertLine();
}

void CTreeContent::Drop(const wxPoint& point, bool ctrl, bool shift) {
    // The drag state is cleared before any early return, so a drop that counts for nothing still
    // ends the drag.
    HideInsertLine();
    if (!IsDragging()) return;
    const wxTreeItemId dragged = m_dragItem;
    m_dragItem = wxTreeItemId();
    SetDragCursor(DragCursor::kNone);
    if (!m_project || !m_owner) return;
    int flags = 0;
    const wxTreeItemId hovered = HitTest(point, flags);
    // Only a drop on an item's icon or title counts, not beside it.
    if (!hovered.IsOk() || !(flags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL |
                                      wxTREE_HITTEST_ONITEMSTATEICON)))
        return;
    const CContentDrop drop = EvaluateContentDrop(m_project->m_root, GetNode(dragged), GetNode(hovered), ctrl, shift);
    if (drop.effect == CContentDrop::Effect::kNone) return;
    // The record takes the target and index the evaluation chose, which need not be the hovered
    // node.
    const CContentDropRecord record{GetNode(dragged), drop.target, drop.index};
    if (drop.effect == CContentDrop::Effect::kCopy)
        m_owner->OnContentCopy(record);
    else
        m_owner->OnContentMove(record);
}

void CTreeContent::OnMouseMove(wxMouseEvent& event) {
    // Skipped so the tree's own drag tracking also sees the motion.
    if (IsDragging()) DragOver(event.GetPosition(), event.ControlDown(), event.ShiftDown());
    event.Skip();
}

void CTreeContent::OnLeftUp(wxMouseEvent& event) {
    // The tree's own end-of-drag notice carries no keys: they are taken here, just before it.
    m_dropCtrl = event.ControlDown();
    m_dropShift = event.ShiftDown();
    event.Skip();
}

// The keys come from OnLeftUp, which runs just before this.
void CTreeContent::OnEndDrag(wxTreeEvent& event) { Drop(event.GetPoint(), m_dropCtrl, m_dropShift); }

void CTreeContent::OnKey(wxKeyEvent& event) {
    // Pressing or letting go of Ctrl or Shift changes what the drop would do at once.
    if (IsDragging() && (event.GetKeyCode() == WXK_CONTROL || event.GetKeyCode() == WXK_SHIFT)) {
        // For the key that changed, its flag is set from whether this is a press or a release
        // instead of from the event's modifier state.
        const bool down = event.GetEventType() == wxEVT_KEY_DOWN;
        bool ctrl = event.ControlDown();
        bool shift = event.ShiftDown();
        if (event.GetKeyCode() == WXK_CONTROL) ctrl = down;
        if (event.GetKeyCode() == WXK_SHIFT) shift = down;
        DragOver(m_lastDragPoint, ctrl, shift);
    }
    event.Skip();
}
