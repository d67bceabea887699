#pragma once
// The status line and progress bar of the main window as long operations see them: class-level
// operations that anybody may call without holding the window, addressed to the one registered
// display. The window kit's status bar is that display; before it exists, and after it is gone,
// the operations do nothing.
#include "platform/CString.h"

class CStatusDisplay {
public:
    CStatusDisplay(const CStatusDisplay&) = delete;
    CStatusDisplay& operator=(const CStatusDisplay&) = delete;

    // Shows the text at once, also while the caller keeps the user-interface thread busy.
    static void SetText(const CString& text);
    static void ShowProgress(bool show);
    static void SetProgressRange(int maximum);
    static void SetProgressPos(int pos);
    // The text, then the bar shown only while pos < max, then range 0..max and the position:
    // a call with pos equal to (or beyond) max hides the bar and leaves the final text.
    static void SetProgress(int pos, int maximum, const CString& text);

    static CStatusDisplay* GetInstance();

protected:
    // The first display constructed becomes the process-wide one; it unregisters when destroyed.
    CStatusDisplay();
    virtual ~CStatusDisplay();

    virtual void DisplayText(const CString& text) = 0;
    virtual void DisplayProgressBar(bool show) = 0;
    virtual void SetProgressBarRange(int maximum) = 0;
    virtual void SetProgressBarPos(int pos) = 0;
};
