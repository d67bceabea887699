#pragma once
// The colour swatch of every dialog that edits a colour: a small window showing one CCDBColor
// (optionally after a caption). A click opens the fast colour picker right below the swatch; a
// confirmed pick is stored, shown, and announced to the parent with EVT_TWK_COLOR_PICKED (sent,
// not posted, with the swatch's id), after which the parent reads the value with GetColor.
#include <wx/event.h>
#include <wx/font.h>
#include <wx/window.h>

#include "platform/CString.h"
#include "projectdb/CCDBColor.h"
#include "styles/FastColorPickerModel.h"

class CCDBProject;

// 0x0B00: a swatch picked a colour; the event's id is the swatch's id.
wxDECLARE_EVENT(EVT_TWK_COLOR_PICKED, wxCommandEvent);

class CColorBoxCtrl : public wxWindow {
public:
    // The project resolves links to its colours and fills the picker's project section; it must
    // outlive the control. A new control holds fixed white.
    explicit CColorBoxCtrl(CCDBProject* project);

    // A visible child at the rectangle. With a caption, the swatch of `swatchSize` sits at the
    // right; without one it fills the window. `options` are the picker's (kColorOption*).
    bool Create(const wxRect& rect, wxWindow* parent, int id, const CString& caption, wxSize swatchSize, int options);
    // Over a placeholder control, with its id and position, square on its height. In a sizer the
    // swatch takes the placeholder's place and the placeholder is hidden.
    bool CreateOver(wxWindow* placeholder, int options);

    void SetColor(const CCDBColor& color);
    CCDBColor GetColor() const { return m_color; }
    wxRect GetSwatchRect() const;
    int GetOptions() const { return m_options; }

    // The click's work: the picker at the swatch's bottom-left corner; true when a colour was
    // picked (stored, shown and announced).
    bool PickColor();

protected:
    // The frame follows the enabled state.
    void DoEnable(bool enable) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    CCDBProject* m_project;
    CCDBColor m_color{CIColorRGBA{255, 255, 255, 255}};
    CString m_caption;
    wxSize m_swatchSize{0, 0};
    int m_options = 0;
    wxFont m_normalFont;
    wxFont m_labelFont;
};
