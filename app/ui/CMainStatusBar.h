#pragma once
// The main window's status bar: a text line over the menu colour under a thin grey line, and a
// progress bar at its right end while an operation runs. Long operations reach it through the
// class-level operations of CStatusDisplay (CMainStatusBar::SetProgress and the rest), without a
// pointer to the window; the first bar made is the one they address, until it is destroyed.
#include <wx/gauge.h>
#include <wx/window.h>

#include "app/ui/model/CStatusDisplay.h"

class CMainStatusBar : public wxWindow, public CStatusDisplay {
public:
    CMainStatusBar();
    ~CMainStatusBar() override;

    // `style`: window-kit style flags added to a borderless child. The main window uses id 4713 and
    // a height of 24 pixels.
    virtual bool Create(long style, const wxRect& rect, wxWindow* parent, int id);

    const CString& GetText() const { return m_strText; }
    wxGauge* GetProgressBar() const { return m_progress; }

    static constexpr int kHeight = 24;

protected:
    void DisplayText(const CString& text) override;
    void DisplayProgressBar(bool show) override;
    void SetProgressBarRange(int maximum) override;
    void SetProgressBarPos(int pos) override;

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxFont m_font;
    wxGauge* m_progress = nullptr;
    CString m_strText;
};
