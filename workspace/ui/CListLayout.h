#pragma once
// The list of the workspace's Layout tab: one line per layout of the project with its name and an
// icon that marks the default layout. A click shows the layout; a right click on a line asks the
// owner for the layout's context menu.
#include <functional>
#include <wx/listctrl.h>

#include "platform/CString.h"

class CCDBPageTemplate;
class CCDBProject;

class CListLayout : public wxListCtrl {
public:
    CListLayout();

    bool Create(wxWindow* parent, int id, const wxRect& rect);
    // The column and the icons; false when the icon strip is missing (the list still works).
    bool SetUpColumnAndIcons();

    // Every layout of the project in list order; the entry of `selected` is selected when the list
    // holds it, else the first. Empty without a project.
    void Fill(const CCDBProject* project, const CCDBPageTemplate* selected);
    CCDBPageTemplate* GetLayout(long item) const;
    // The layout of the selected line, or null.
    CCDBPageTemplate* GetSelectedLayout() const;
    // The column takes the list's whole width.
    void FitColumn();

    // A line was clicked (or chosen with the keys).
    void SetClickHandler(std::function<void()> handler) { m_onClick = std::move(handler); }
    // A right click on a line: the screen point and the layout.
    void SetContextHandler(std::function<void(const wxPoint&, CCDBPageTemplate*)> handler) {
        m_onContext = std::move(handler);
    }

private:
    void OnItemSelected(wxListEvent& event);
    void OnRightClick(wxListEvent& event);

    bool m_filling = false;
    std::function<void()> m_onClick;
    std::function<void(const wxPoint&, CCDBPageTemplate*)> m_onContext;
};
