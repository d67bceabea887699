/*
 * Creates the preview browsers, turning off the engine's page scripts through symbols looked up at
 * run time, and shows page text in them.
 */
#include "styles/ui/PreviewBrowser.h"

#include <dlfcn.h>

#include "app/ui/WxText.h"

namespace {

// The browser engine's settings are reached by name: the window kit loads the engine, and its
// development headers are not needed for two calls.
void TurnPageScriptsOff(wxWebView* browser) {
    using GetSettings = void* (*)(void* view);
    using SetFlag = void (*)(void* settings, int enabled);
    // dlsym with RTLD_DEFAULT searches symbols already loaded into the process; a missing symbol
    // yields null, and each setter is called only when found.
    auto getSettings = reinterpret_cast<GetSettings>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_settings"));
    auto setScripts = reinterpret_cast<SetFlag>(dlsym(RTLD_DEFAULT, "webkit_settings_set_enable_javascript"));
    auto setScriptMarkup = reinterpret_cast<SetFlag>(dlsym(RTLD_DEFAULT, "webkit_settings_set_enable_javascript_markup"));
    void* view = browser->GetNativeBackend();
    void* settings = view && getSettings ? getSettings(view) : nullptr;
    // Without a native view or the settings getter, scripts stay as the engine set them.
    if (!settings) return;
    if (setScripts) setScripts(settings, 0);
    if (setScriptMarkup) setScriptMarkup(settings, 0);
}

}  // namespace

wxWebView* CreatePreviewBrowser(wxWindow* parent, int id, const wxSize& size) {
    // Without a usable web view backend there is no browser; callers must handle null.
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return nullptr;
    wxWebView* browser = wxWebView::New(parent, id, wxString(), wxDefaultPosition, size);
    if (!browser) return nullptr;
    TurnPageScriptsOff(browser);
    browser->EnableContextMenu(false);
    return browser;
}

void ShowPreviewPage(wxWebView* browser, const CString& page, const CString& baseFolder) {
    if (!browser) return;
    browser->SetPage(ToWx(page), baseFolder.IsEmpty() ? wxString() : "file://" + ToWx(baseFolder));
}
