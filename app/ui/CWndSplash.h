#pragma once
// The product picture shown centred on the screen, above all other windows, while the program
// starts. Where the desktop composites windows, the picture keeps its per-pixel transparency
// and blends with what lies behind it ("SPLASH"); elsewhere a picture without transparency is
// drawn in a plain bordered popup ("SPLASH_LEGACY"). The main window destroys the object (and
// with it the window) when its start-up timer fires.
#include <wx/frame.h>

#include "imaging/ImageRGBA.h"

class CWndSplash {
public:
    CWndSplash();
    ~CWndSplash();
    CWndSplash(const CWndSplash&) = delete;
    CWndSplash& operator=(const CWndSplash&) = delete;

    // Loads the picture, creates and shows the window; false when either cannot be made.
    virtual bool Show(wxWindow* parent);

    bool IsLayered() const { return m_layered; }
    wxFrame* GetWindow() const { return m_window; }
    const CIImageRGBA& GetImage() const { return m_image; }

private:
    CIImageRGBA m_image;  // premultiplied in the layered form
    bool m_layered = false;
    wxFrame* m_window = nullptr;
};
