/*
 * Shows the start-up picture in a frame of its own and hides it on a click or when any modal
 * dialog is about to open. Show first probes whether the desktop can blend transparent windows and
 * picks the matching picture. It then either paints that picture premultiplied through cairo with
 * the SOURCE operator, or draws it as an opaque bitmap. Dismiss only hides the window and calls
 * the handler. The frame itself is destroyed with the object, after the modal watch is dropped.
 */
#include "app/ui/CWndSplash.h"

#include <cairo.h>
#include <vector>
#include <wx/dcclient.h>
#include <wx/gdicmn.h>

#include "app/ui/CDIBDisplay.h"
#include "app/ui/ModalDialogWatch.h"
#include "app/ui/model/ButtonImages.h"
#include "app/ui/model/PngResources.h"
#include "app/ui/model/ShellGeometry.h"

namespace {

// The picture with its transparency, composited over the desktop by cairo.
void PaintLayered(wxDC& dc, const CIImageRGBA& premultiplied) {
    // The paint context's native handle is used as a cairo context; when it has none, nothing is
    // drawn.
    auto* cr = static_cast<cairo_t*>(dc.GetHandle());
    if (!cr) return;
    const int width = premultiplied.GetWidth(), height = premultiplied.GetHeight();
    // Cairo may pad rows, so each row starts at a multiple of this stride and not at 4 × width.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    std::vector<unsigned char> data(static_cast<size_t>(stride) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(data.data() + static_cast<size_t>(y) * static_cast<size_t>(stride));
        const CIColorRGBA* in = premultiplied.GetRow(y);
        for (int x = 0; x < width; ++x)
            out[x] = (uint32_t{in[x].a} << 24) | (uint32_t{in[x].r} << 16) | (uint32_t{in[x].g} << 8) | in[x].b;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_ARGB32, width, height, stride);
    cairo_save(cr);
    // SOURCE replaces the window's pixels, alpha included, instead of blending over them, so
    // transparent parts of the picture stay transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // The surface only borrows `data`, so it is destroyed here, before the vector is freed at the
    // end of the function.
    cairo_surface_destroy(surface);
}

// Per-pixel transparency needs a compositing desktop; the window kit can tell only for a window
// that exists, so a hidden probe asks.
bool CanBlendWithDesktop() {
    auto* probe = new wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(1, 1),
                              wxFRAME_NO_TASKBAR | wxBORDER_NONE);
    const bool supported = probe->IsTransparentBackgroundSupported();
    // Destroy lets the kit remove the probe frame in its own time instead of deleting it at once.
    probe->Destroy();
    return supported;
}

}  // namespace

CWndSplash::CWndSplash() = default;

CWndSplash::~CWndSplash() {
    // The watch goes first, so a modal dialog opening while the frame is torn down cannot call
    // Dismiss on a half-destroyed splash.
    m_modalWatch.reset();
    if (m_window) m_window->Destroy();
}

void CWndSplash::Raise() {
    if (m_window && m_window->IsShown()) m_window->Raise();
}

void CWndSplash::Dismiss() {
    // A second dismissal, such as a click after a dialog has already hidden the window, does
    // nothing, so the handler runs at most once per showing.
    if (!m_window || !m_window->IsShown()) return;
    m_window->Hide();
    if (m_onDismiss) m_onDismiss();
}

bool CWndSplash::Show(wxWindow* parent) {
    m_layered = CanBlendWithDesktop();
    auto* window = new wxFrame;
    if (!LoadPngResource(m_layered ? "SPLASH" : "SPLASH_LEGACY", m_image)) {
        // The frame was only constructed, not created, so a plain delete is enough here.
        delete window;
        return false;
    }
    if (m_layered) {
        // Premultiplied once here, so that each paint can copy the pixels straight into the cairo
        // surface.
        PremultiplyAlpha(m_image);
        window->SetBackgroundStyle(wxBG_STYLE_TRANSPARENT);
    } else {
        window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
    const wxSize screen = wxGetDisplaySize();
    const CRect r = GetSplashRect({screen.x, screen.y}, m_image.GetSize());
    // With a parent the frame floats over that parent only; without one it is a free-standing tool
    // window.
    const long style = (parent ? wxFRAME_FLOAT_ON_PARENT : 0) | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW |
                       (m_layered ? wxBORDER_NONE : wxBORDER_SIMPLE);
    if (!window->Create(parent, wxID_ANY, "Tarnwick - Corvane", wxPoint(r.left, r.top),
                        wxSize(r.Width(), r.Height()), style)) {
        delete window;
        return false;
    }
    m_window = window;
    window->SetSize(r.left, r.top, r.Width(), r.Height());
    // The opaque bitmap is made once and captured by value; the layered form instead converts
    // m_image again on every paint.
    const wxBitmap plain = m_layered ? wxBitmap() : ImageToOpaqueBitmap(m_image);
    // The handler captures `this`; the destructor destroys the frame, so the handler never
    // outlives the splash.
    window->Bind(wxEVT_PAINT, [this, window, plain](wxPaintEvent&) {
        wxPaintDC dc(window);
        if (m_layered)
            PaintLayered(dc, m_image);
        else
            dc.DrawBitmap(plain, 0, 0, false);
    });
    window->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Dismiss(); });
    window->Show();
    // Refresh and Update repaint at once, so the picture appears before the caller goes on with
    // its start-up work.
    window->Refresh();
    window->Update();
    // Every modal dialog passes here before it shows.
    m_modalWatch = std::make_unique<CModalDialogWatch>([this] { Dismiss(); });
    return true;
}
