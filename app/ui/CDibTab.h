#pragma once
// A tab drawn from a three-look strip (normal, selected, hot). A click selects it and fires its
// command at the parent, also when it was selected already.
#include <memory>
#include <wx/timer.h>
#include <wx/window.h>

#include "app/ui/CDIBDisplay.h"
#include "app/ui/model/DibButtonState.h"

class CDibTab : public wxWindow {
public:
    CDibTab();
    ~CDibTab() override;

    // The picture resource holds the three looks side by side.
    bool Create(const wxPoint& position, wxWindow* parent, unsigned commandId, const CString& resourceName);
    void SetSelected(bool selected);
    bool IsSelected() const { return m_state.IsSelected(); }
    // A text written centred over the picture (the pictures carry no words, so that every
    // language can name its tabs).
    void SetCaption(const wxString& caption);
    const wxString& GetCaption() const { return m_caption; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void DrawChanged();

    wxWindow* m_parent = nullptr;
    unsigned m_commandId = 0;
    std::unique_ptr<CDIBDisplay> m_image;
    CDibTabState m_state;
    int m_shownCell = -1;
    wxTimer m_hoverTimer;
    wxString m_caption;
};
