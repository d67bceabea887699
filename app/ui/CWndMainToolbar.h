#pragma once
// The row of large image buttons at the top of the main window: new from template, open, save |
// properties | text styles, graphic styles, colours | resources, document groups | upload. Its
// commands are posted to the main window; their enabled states follow the update-UI answers.
#include <vector>
#include <wx/window.h>

#include "app/ui/CDibButton.h"

class CWndMainToolbar : public wxWindow {
public:
    CWndMainToolbar();
    ~CWndMainToolbar() override;

    // The main window sizes the bar to its full width and 50 pixels. False when the bar or its
    // pictures cannot be made; the bar then stays empty.
    bool Create(wxWindow* parent);
    virtual void ForwardToParent(unsigned commandId);
    // Asks the update-UI query for every button (separators too, with id 0).
    int OnIdleUpdateCmdUI();

    const std::vector<CDibButton*>& GetButtons() const { return m_buttons; }

    static constexpr int kHeight = 50;

private:
    void OnIdle(wxIdleEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxWindow* m_parent = nullptr;
    std::vector<CDibButton*> m_buttons;  // child windows, destroyed with the bar; null: no picture
    wxColour m_background;
};
