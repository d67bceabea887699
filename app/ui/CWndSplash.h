#pragma once
// The product picture shown centred on the screen while the program starts. Where the desktop
// composites windows, the picture keeps its per-pixel transparency and blends with what lies
// behind it ("SPLASH"); elsewhere a picture without transparency is drawn in a plain bordered
// popup ("SPLASH_LEGACY"). It floats above its parent (the main window) only, never above the
// user's other windows, and it gives way at once when the user clicks it or a modal dialog
// opens: it must never hide a question. The main window destroys the object (and with it the
// window) when its start-up timer fires or the splash is dismissed.
#include <functional>
#include <memory>
#include <wx/frame.h>

#include "app/ui/ModalDialogWatch.h"
#include "imaging/ImageRGBA.h"

class CWndSplash {
public:
    CWndSplash();
    virtual ~CWndSplash();
    CWndSplash(const CWndSplash&) = delete;
    CWndSplash& operator=(const CWndSplash&) = delete;

    // Loads the picture, creates and shows the window; false when either cannot be made.
    virtual bool Show(wxWindow* parent);
    // Puts the window on top of its parent again; without a window manager nothing else keeps it
    // above a parent shown after it.
    void Raise();
    // Called when the splash was clicked or a modal dialog opens, with the window already
    // hidden; the handler must not delete the splash there and then (it is inside its events).
    void SetDismissHandler(std::function<void()> handler) { m_onDismiss = std::move(handler); }

    bool IsLayered() const { return m_layered; }
    wxFrame* GetWindow() const { return m_window; }
    const CIImageRGBA& GetImage() const { return m_image; }

private:
    void Dismiss();

    CIImageRGBA m_image;  // premultiplied in the layered form
    bool m_layered = false;
    wxFrame* m_window = nullptr;
    std::function<void()> m_onDismiss;
    std::unique_ptr<CModalDialogWatch> m_modalWatch;
};
