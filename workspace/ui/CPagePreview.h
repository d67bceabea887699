#pragma once
// A read-only view of one built page: a caption above a browser that shows the page file from the
// site folder. The document view and the layout view start from it; editing comes with the editor.
// The rule that matters: the browser only goes where the view sends it or where the view's own
// rule allows, so that what it shows always matches the view's state.
#include <wx/webview.h>
#include <wx/window.h>

#include "platform/CString.h"

class CPagePreview : public wxWindow {
public:
    CPagePreview();

    bool Create(wxWindow* parent, int id, const wxRect& rect);

    // Shows the file, or "about:blank" for an empty path.
    void ShowFile(const CString& path);
    // "Document: Title": the prefix is drawn in grey before the text.
    void SetCaption(const CString& prefix, const CString& text);
    const CString& GetCaptionText() const { return m_captionText; }
    // The file last sent to the browser; empty for a blank page.
    const CString& GetShownFile() const { return m_shownFile; }
    wxWebView* GetBrowser() const { return m_browser; }
    // The browser has finished loading the page last sent to it (pages load in the background).
    bool IsPageLoaded() const { return !m_loadedUrl.empty() && m_loadedUrl == m_expectedUrl; }
    // Runs a script in the shown page (a page patch); false without a browser.
    bool RunPageScript(const CString& script);

    static constexpr int kCaptionHeight = 24;

protected:
    // A navigation the view did not start: true lets it go on. `path` is the local file of a
    // file: address (empty for other addresses); query and fragment are cut off.
    virtual bool AllowNavigation(const wxString& url, const CString& path);

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnNavigating(wxWebViewEvent& event);

    wxWebView* m_browser = nullptr;
    CString m_shownFile;
    wxString m_expectedUrl;
    wxString m_loadedUrl;
    CString m_captionPrefix;
    CString m_captionText;
};

// The local file a file: address names, its query and fragment cut off (as far as they follow the
// last path separator); empty for other addresses.
CString FilePathOfUrl(const wxString& url);
// The file: address of a local file.
wxString UrlOfFile(const CString& path);
