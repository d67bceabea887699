#pragma once
// The window base of the two-pane views: it divides its client area (below an optional header
// band) into two panes with a bar between them that the user drags, or clicks to collapse the
// sized pane and bring it back. Derived views place their children in LayoutPanes.
#include <wx/window.h>

#include "app/ui/WxGeometry.h"
#include "workspace/SplitterGeometry.h"

class wxDC;

class CViewSplitterBase2 : public wxWindow {
public:
    explicit CViewSplitterBase2(int orientation);
    ~CViewSplitterBase2() override;

    bool Create(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, long style = 0);

    // Computes both panes again and lets the derived view place its children.
    void RecalcLayout();
    // Places the children into the panes.
    virtual void LayoutPanes() = 0;
    // The area the panes share: the client area below the header band.
    virtual CRect GetPaneArea() const;

    CSplitterGeometry& GetSplitter() { return m_splitter; }
    const CSplitterGeometry& GetSplitter() const { return m_splitter; }

protected:
    // Painting after the bar: strips and frames of the derived view.
    virtual void PaintView(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void Relayout();

    CSplitterGeometry m_splitter;
};
