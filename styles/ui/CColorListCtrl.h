#pragma once
// The project colours laid out in two columns, each row a swatch, its number and its name. A
// swatch's pick is written into the project colour at once (the project is changed in place;
// there is no working copy). Scrolls when the colours do not fit.
#include <memory>
#include <vector>
#include <wx/font.h>
#include <wx/scrolwin.h>

class CCDBProject;
class CColorBoxCtrl;

class CColorListCtrl : public wxScrolledCanvas {
public:
    explicit CColorListCtrl(CCDBProject* project);

    bool Create(wxWindow* parent, int id, int visibleRows);
    // Makes the swatches anew from the project's colours (after a scheme or an import).
    void Rebuild();
    CColorBoxCtrl* GetSwatch(int index) const;
    int GetSwatchCount() const { return static_cast<int>(m_swatches.size()); }
    // Something a swatch picked was stored.
    bool IsModified() const { return m_modified; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void PlaceSwatches();
    void OnColorPicked(wxCommandEvent& event);
    int GetNumberWidth() const;
    int GetColumnWidth() const;

    CCDBProject* m_project;
    wxFont m_numberFont;
    wxFont m_nameFont;
    std::vector<CColorBoxCtrl*> m_swatches;  // child windows, destroyed with the list
    int m_rowHeight = 25;
    bool m_modified = false;
};
