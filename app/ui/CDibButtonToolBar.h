#pragma once
// A row of image buttons that hands their commands to its owner and keeps their enabled states
// current in idle time through the update-UI query.
#include <memory>
#include <vector>
#include <wx/window.h>

#include "app/ui/CDibButton.h"

class CDibButtonToolBar : public wxWindow {
public:
    CDibButtonToolBar();
    ~CDibButtonToolBar() override;

    bool Create(wxWindow* parent, const wxRect& rect);
    // Appends a button at the next position; the next one follows after its width and the gap.
    bool AddButton(unsigned commandId, std::unique_ptr<CDIBDisplay> image);
    void SetBackgroundColor(const wxColour& colour);
    // Posts the command to the owner.
    virtual void ForwardCommand(unsigned commandId);

    const std::vector<CDibButton*>& GetButtons() const { return m_buttons; }

    static constexpr int kGap = 2;
    static constexpr int kSeparatorWidth = 5;

private:
    void OnIdle(wxIdleEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxWindow* m_parent = nullptr;
    std::vector<CDibButton*> m_buttons;  // child windows: destroyed with the bar
    wxPoint m_next{0, 0};
    wxColour m_background{*wxWHITE};
};

// Enables each button by the answer to the update-UI query for its command.
void UpdateButtonStates(const std::vector<CDibButton*>& buttons);
// The tooltip of a button: the string-table text of its command id.
void SetButtonToolTip(CDibButton& button);
