#pragma once
// The borderless palette that opens under a colour swatch: basic colours, the web palette,
// Transparent, and optionally links to the project's colours and to the document's primary and
// secondary colour. The cell under the pointer is tracked; the first click ends it (inside: the
// tracked colour, outside: cancel; "More Colors" opens the full colour dialog). DoModal runs a
// local event loop while the popup holds the mouse (a transient popup: the window kit grabs the
// pointer for it, also over a modal dialog), so callers pick synchronously.
#include <memory>
#include <wx/evtloop.h>
#include <wx/font.h>
#include <wx/popupwin.h>

#include "projectdb/CCDBColor.h"
#include "styles/FastColorPickerModel.h"

class CCDBProject;

class CDlgFastColorPicker : public wxPopupTransientWindow {
public:
    // `anchor` is the popup's top-left corner in screen coordinates before it is moved onto the
    // screen that holds it.
    CDlgFastColorPicker(const CCDBProject* project, int options, wxWindow* parent, wxPoint anchor);
    ~CDlgFastColorPicker() override;

    void SetInitialColor(const CCDBColor& color) { m_initial = color; }
    // wxID_OK or wxID_CANCEL.
    int DoModal();
    // The picked colour; meaningful after wxID_OK.
    CCDBColor GetColor() const { return m_model ? m_model->GetPickedColor() : m_initial; }
    const CFastColorPickerModel* GetModel() const { return m_model.get(); }
    // Ends a running popup with the result (wxID_OK or wxID_CANCEL).
    void EndModal(int result);
    // A key while the popup runs: Escape cancels, F1 cancels and opens the palette's help.
    void OnKey(int keyCode);
    bool IsRunning() const { return m_loop != nullptr; }
    // The popup whose DoModal runs, or null.
    static CDlgFastColorPicker* GetActive();

    // Every left click while the popup is up, inside or outside it, in its client coordinates.
    bool ProcessLeftDown(wxMouseEvent& event) override;

protected:
    // Dismissed by the window kit (the program lost the mouse or the focus): cancel.
    void OnDismiss() override;

private:
    class CKeyFilter;
    static int OnGtkKeyPress(struct _GtkWidget* widget, struct _GdkEventKey* event, CDlgFastColorPicker* picker);
    void Place();
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void RunMoreColors();
    void PaintHeader(wxDC& dc);
    void PaintCell(wxDC& dc, int index);

    const CCDBProject* m_project;
    int m_options;
    wxPoint m_anchor;
    CCDBColor m_initial;
    std::unique_ptr<CFastColorPickerModel> m_model;
    wxFont m_labelFont;
    wxGUIEventLoop* m_loop = nullptr;
    int m_result = wxID_CANCEL;
    bool m_inColorDialog = false;
};
