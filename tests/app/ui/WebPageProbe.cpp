/*
 * Gives the tests a browser in its own frame that loads a page and reports the script errors it
 * raised. The constructor registers a handler for a private scheme that serves local files,
 * creates the browser, and injects a collector script that runs before every page's own scripts.
 * The handler must be registered before the browser is created. Load waits first for the browser's
 * loaded event, then for a flag the collector sets after the page's onload handlers have run.
 * GetScriptErrors reads back what the collector stored, one entry per RunScript call.
 */
#include "tests/app/ui/WebPageProbe.h"

#include <chrono>
#include <wx/filesys.h>
#include <wx/uri.h>
#include <wx/wfstream.h>

#include "tests/app/ui/WxTestApp.h"

namespace {

// Runs before the page's own scripts: collects what the console would report as errors, and
// marks the end of the load handlers (the page's own onload runs after this listener).
constexpr const char* kCollector = R"(
window.__probeErrors = [];
window.addEventListener('error', function (e) {
  window.__probeErrors.push((e.message || 'error') + ' (' + (e.filename || '') + ':' + (e.lineno || 0) + ')');
});
window.addEventListener('unhandledrejection', function (e) {
  window.__probeErrors.push('unhandled rejection: ' + e.reason);
});
(function () {
  var original = console.error;
  console.error = function () {
    window.__probeErrors.push('console.error: ' + Array.prototype.join.call(arguments, ' '));
    if (original) original.apply(console, arguments);
  };
})();
window.addEventListener('load', function () { setTimeout(function () { window.__probeLoaded = true; }, 0); });
)";

// One deadline covers both waiting phases of Load together.
constexpr auto kLoadTimeout = std::chrono::seconds(20);
constexpr const char* kScheme = "probe";
// FileAddress puts this prefix in front of the path, and the handler strips it off again.
constexpr const char* kPrefix = "probe://local";

class CLocalFileHandler : public wxWebViewHandler {
public:
    CLocalFileHandler() : wxWebViewHandler(kScheme) {}
    wxFSFile* GetFile(const wxString& uri) override {
        wxString path = uri.Mid(wxString(kPrefix).length()).BeforeFirst('#').BeforeFirst('?');
        path = wxURI::Unescape(path);
        auto* stream = new wxFFileInputStream(path);
        // A file that cannot be opened gives no wxFSFile, so the browser gets a failed load
        // instead of an empty page.
        if (!stream->IsOk()) {
            delete stream;
            return nullptr;
        }
        // The MIME type is chosen from the lowercased extension. Any other extension is served as
        // application/octet-stream.
        const wxString extension = path.AfterLast('.').Lower();
        wxString mime = "application/octet-stream";
        if (extension == "htm" || extension == "html") mime = "text/html";
        else if (extension == "css") mime = "text/css";
        else if (extension == "js") mime = "text/javascript";
        else if (extension == "png") mime = "image/png";
        // The wxFSFile takes the stream, and the URI's fragment is passed as its anchor.
        return new wxFSFile(stream, uri, mime, uri.AfterFirst('#'), wxDateTime::Now());
    }
};

}  // namespace

CWebPageProbe::CWebPageProbe() {
    m_frame = new wxFrame(nullptr, wxID_ANY, "page probe", wxPoint(0, 0), wxSize(800, 600));
    // The scheme must be known before the browser shows its first page.
    m_browser = wxWebView::New();
    // If there is no browser backend, m_browser stays null. Load then returns false and Run
    // returns empty text.
    if (m_browser) {
        m_browser->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new CLocalFileHandler));
        // A failed Create drops the pointer, and every later method treats that like a missing
        // browser.
        if (!m_browser->Create(m_frame, wxID_ANY)) m_browser = nullptr;
    }
    // Injected at document start, so the listeners exist before any of the page's scripts can
    // throw.
    if (m_browser) m_browser->AddUserScript(kCollector, wxWEBVIEW_INJECT_AT_DOCUMENT_START);
    m_frame->Show();
    PumpEvents(3);
}

CWebPageProbe::~CWebPageProbe() {
    // The frame owns the browser, so destroying the frame also ends the browser. Pumping lets the
    // deferred deletion finish.
    m_frame->Destroy();
    PumpEvents(3);
}

bool CWebPageProbe::Load(const wxString& url) {
    if (!m_browser) return false;
    bool finished = false;
    // The handler calls Skip so other handlers of the loaded event still see it.
    const auto onLoaded = [&finished](wxWebViewEvent& event) {
        finished = true;
        event.Skip();
    };
    m_browser->Bind(wxEVT_WEBVIEW_LOADED, onLoaded);
    m_browser->LoadURL(url);
    const auto deadline = std::chrono::steady_clock::now() + kLoadTimeout;
    while (!finished && std::chrono::steady_clock::now() < deadline) PumpEvents(1);
    // The handler is unbound before the lambda's captured finished goes out of scope.
    m_browser->Unbind(wxEVT_WEBVIEW_LOADED, onLoaded);
    // The loaded event may come before the page's onload has run. Polling the flag, which the
    // collector sets in a zero-delay timeout after load, waits for onload as well.
    while (finished && std::chrono::steady_clock::now() < deadline) {
        if (Run("String(window.__probeLoaded === true)") == "true") return true;
        PumpEvents(1);
    }
    // Reached on a timeout, whether the loaded event never came or the flag was never set.
    return false;
}

wxString CWebPageProbe::FileAddress(const std::string& path) {
    return wxString(kPrefix) + wxURI(wxString::FromUTF8(path)).BuildURI();
}

bool CWebPageProbe::LoadFile(const std::string& path) { return Load(FileAddress(path)); }

wxString CWebPageProbe::Run(const wxString& script) {
    wxString result;
    // A failed script and a script that returns empty text look the same to the caller.
    if (!m_browser || !m_browser->RunScript(script, &result)) return wxString();
    return result;
}

// The trailing 'done' gives the script a value to return. Only the page's unload listeners run,
// and the page is not left.
void CWebPageProbe::Unload() { Run("window.dispatchEvent(new Event('unload')); 'done'"); }

std::vector<std::string> CWebPageProbe::GetScriptErrors() {
    std::vector<std::string> errors;
    const wxString count = Run("String(window.__probeErrors ? window.__probeErrors.length : -1)");
    long n = -1;
    // A missing collector is reported as one entry, so it cannot be mistaken for a page with no
    // errors.
    if (!count.ToLong(&n) || n < 0) return {"the error collector did not run on this page"};
    for (long i = 0; i < n; ++i)
        errors.push_back(Run(wxString::Format("window.__probeErrors[%ld]", i)).utf8_string());
    return errors;
}
