#pragma once
// The help window's bar: Back, Forward, Start of Help, a search field and Go. Its buttons steer the
// help window's browser; the search opens the help set's search page with the words.
#include <vector>
#include <wx/combobox.h>
#include <wx/webview.h>
#include <wx/window.h>

#include "app/ui/CDibButton.h"
#include "platform/CString.h"

constexpr unsigned ID_HELP_BACK = 33082;
constexpr unsigned ID_HELP_FORWARD = 33083;
constexpr unsigned ID_HELP_GO = 33084;
constexpr unsigned ID_HELP_START = 33085;

class CHelpToolBar : public wxWindow {
public:
    CHelpToolBar();
    ~CHelpToolBar() override;

    // False when the bar or its button pictures cannot be made: the bar then has neither buttons
    // nor search field, and the help window still works.
    bool Create(wxWindow* parent, wxWebView* browser);
    // Back and Forward follow the browser's history.
    void UpdateButtons();

    wxComboBox* GetSearchBox() const { return m_searchBox; }
    CDibButton* FindButton(unsigned commandId) const;

    static constexpr int kHeight = 32;
    static constexpr int kLabelWidth = 60;
    // Where "Search:" is painted.
    const wxRect& GetLabelRect() const { return m_labelRect; }
    // The label as painted and its width in the bar's bold font.
    static CString GetLabelText();
    int GetLabelExtent();

private:
    void OnPaint(wxPaintEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnBack();
    void OnForward();
    void OnGo();
    void OnStart();

    wxWindow* m_parent = nullptr;
    wxFont m_normalFont;
    wxFont m_boldFont;
    wxComboBox* m_searchBox = nullptr;
    wxWebView* m_browser = nullptr;
    wxRect m_labelRect;
    std::vector<CDibButton*> m_buttons;  // child windows: destroyed with the bar
    wxColour m_background;
};
