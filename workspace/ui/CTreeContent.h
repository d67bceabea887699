#pragma once
// The tree of the workspace's Content tab: the content root and, below it, the documents in their
// stored order, each with its title and an icon for documents, the start page and switched-off
// pages. The user selects a document, renames it in place (F2), drags it elsewhere (Ctrl copies,
// Shift puts it before the node dropped on) and opens its context menu. The tree never changes the
// structure itself: it reports drops and menu requests to its owner, which changes the project and
// tells the tree which parts to rebuild.
#include <unordered_map>
#include <wx/cursor.h>
#include <wx/treectrl.h>

#include "platform/CString.h"

class CCDBBase;
class CCDBProject;

// A drop: the node goes below `target`, before its child at `index`, or last for -1.
struct CContentDropRecord {
    CCDBBase* source = nullptr;
    CCDBBase* target = nullptr;
    int index = -1;
};

// The workspace hears of the tree through this; every call is made synchronously.
class CContentTreeOwner {
public:
    // The selection changed (not while the tree selects quietly); null when nothing is selected.
    virtual void OnContentSelect(CCDBBase* node) = 0;
    // Every end of an in-place edit, accepted or cancelled.
    virtual void OnContentRenamed(CCDBBase* node) = 0;
    virtual void OnContentContextMenu(const wxPoint& screenPoint, CCDBBase* node) = 0;
    virtual void OnContentCopy(const CContentDropRecord& drop) = 0;
    virtual void OnContentMove(const CContentDropRecord& drop) = 0;

protected:
    ~CContentTreeOwner() = default;
};

class CTreeContent : public wxTreeCtrl {
public:
    enum class DragCursor { kNone, kMove, kCopy, kNoDrop };

    CTreeContent();
    ~CTreeContent() override;

    bool Create(wxWindow* parent, int id, CContentTreeOwner* owner, const wxRect& rect);

    // Empties the tree and fills it from the project's content root (empty for null).
    void SetProject(CCDBProject* project);
    // Empties the tree; with a node, shows it as the top item with its whole subtree, expanded.
    void Fill(CCDBBase* node);
    // Title and icon of the node's item again; false when the node has no item.
    bool UpdateItem(const CCDBBase* node);
    // The items below the node's item made anew from its children (collapsed); the node's item keeps
    // its expanded state. No selection is reported meanwhile. False when the node has no item.
    bool RefreshSubtree(const CCDBBase* node);
    wxTreeItemId FindItem(const CCDBBase* node) const;
    // Selects the node's item (made visible) and reports it; false when it has none or is selected.
    bool SelectNode(const CCDBBase* node);
    // Selects the node's item, or nothing for null, without reporting it.
    void SelectNodeQuietly(const CCDBBase* node);
    CCDBBase* GetSelectedNode() const;
    CCDBBase* GetNode(const wxTreeItemId& item) const;

    // Drag and drop as the mouse drives it (points in client coordinates).
    void BeginDrag(const wxTreeItemId& item, const wxPoint& point);
    void DragOver(const wxPoint& point, bool ctrl, bool shift);
    void Drop(const wxPoint& point, bool ctrl, bool shift);
    bool IsDragging() const { return m_dragItem.IsOk(); }
    DragCursor GetDragCursor() const { return m_dragCursor; }
    // The line that shows where a Shift-drop puts the node.
    bool IsInsertLineShown() const;

    // F2: edits the selected item's title.
    void EditSelectedLabel();

private:
    friend class CContentItemData;

    wxTreeItemId InsertSubtree(CCDBBase* node, const wxTreeItemId& parent);
    int ImageOf(const CCDBBase& node) const;
    void SetDragCursor(DragCursor cursor);
    void ShowInsertLine(const wxTreeItemId& before);
    void HideInsertLine();

    void OnSelectionChanged(wxTreeEvent& event);
    void OnRightClick(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnTreeKeyDown(wxTreeEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);

    CContentTreeOwner* m_owner = nullptr;
    CCDBProject* m_project = nullptr;
    int m_quiet = 0;
    std::unordered_map<const CCDBBase*, wxTreeItemId> m_items;
    wxTreeItemId m_dragItem;
    DragCursor m_dragCursor = DragCursor::kNone;
    wxPoint m_lastDragPoint;
    bool m_dropCtrl = false;
    bool m_dropShift = false;
    wxCursor m_moveCursor;
    wxCursor m_copyCursor;
    wxCursor m_noDropCursor;
    wxWindow* m_insertLine = nullptr;
};
