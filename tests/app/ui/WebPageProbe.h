#pragma once
// A browser (wxWebView on WebKitGTK) in a window of its own that loads a page, waits until the
// page's load handlers have run, and reports every script error the page raised, from a thrown
// exception to console.error. Needs the window kit's test environment (WxTestApp).
// Local files are served under "probe://local/<path>": file pages are opaque origins whose
// errors the browser reports only as "Script error.", without message or place.
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/webview.h>

class CWebPageProbe {
public:
    CWebPageProbe();
    ~CWebPageProbe();
    CWebPageProbe(const CWebPageProbe&) = delete;
    CWebPageProbe& operator=(const CWebPageProbe&) = delete;

    // False when the page did not finish loading (with its load handlers) in time.
    bool Load(const wxString& url);
    // The file at that absolute path, through the probe's own scheme.
    bool LoadFile(const std::string& path);
    static wxString FileAddress(const std::string& path);
    // The script's result as text; empty when it failed.
    wxString Run(const wxString& script);
    // Lets the page run its unload handlers, as when the user leaves it.
    void Unload();
    // The errors so far on the loaded page, each with its place.
    std::vector<std::string> GetScriptErrors();

    wxWebView* GetBrowser() const { return m_browser; }

private:
    wxFrame* m_frame = nullptr;
    wxWebView* m_browser = nullptr;
};
