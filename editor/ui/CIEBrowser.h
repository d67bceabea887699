#pragma once
// The hosted HTML control: a browser (wxWebView on WebKitGTK) through which the editing views
// show and edit pages. It carries the page-side module (injected into every page before the
// page's own scripts), sends it coarse commands (one script call each, JSON in and out), turns
// navigation, load and page events into calls on its owner, and switches the page between
// viewing and editing. The rule that matters: the owner is asked before every navigation of the
// top page, and only an answer of 1 stops it.
#include <wx/webview.h>

#include "editor/EditorJson.h"
#include "platform/CString.h"

// Where the pointer was in the page: the element under it as a path of tag names with their
// indices among the parent's elements ("html:0/body:1/p:2"), the page position in pixels.
struct CBrowserPointer {
    CString path;
    CString tag;   // lower case
    CString link;  // the address of the link around the element, as written; empty for none
    int x = 0;
    int y = 0;
    int button = 0;
    bool editing = false;
};

// The owner's side of the control's events, called on the UI thread in the order the page
// raised them. Page events (selection, mouse, context menu) arrive after the page handled them.
class CIEBrowserOwner {
public:
    virtual ~CIEBrowserOwner() = default;
    // Before the top page goes to `url`: 1 cancels; any other answer lets it go on.
    virtual int OnBrowserBeforeNavigate(const CString& url) = 0;
    virtual void OnBrowserDocumentComplete(const CString& url) { (void)url; }
    virtual void OnBrowserNavigationComplete(const CString& url) { (void)url; }
    virtual void OnBrowserSelectionChange() {}
    virtual void OnBrowserMouseDown(const CBrowserPointer& pointer) { (void)pointer; }
    // The browser's own menu never shows: the answer is kept for the owner's rules only.
    virtual int OnBrowserContextMenu(const CBrowserPointer& pointer) { (void)pointer; return 0; }
};

class CIEBrowser {
public:
    CIEBrowser() = default;
    CIEBrowser(const CIEBrowser&) = delete;
    CIEBrowser& operator=(const CIEBrowser&) = delete;
    ~CIEBrowser();

    // Makes the browser as a child of `parent` and loads "about:blank". False when the browser
    // cannot be made.
    bool Create(wxWindow* parent, const wxRect& rect, int id, CIEBrowserOwner* owner);
    // Destroys the browser window (its history with it); Create may follow.
    void Destroy();
    wxWebView* GetWindow() const { return m_view; }
    bool IsCreated() const { return m_view != nullptr; }

    // --- navigation ----------------------------------------------------------------------------
    // Leaves editing, then loads the address. False without a browser.
    bool Navigate(const CString& url);
    bool GoBack();
    bool GoForward();
    bool CanGoBack() const;
    bool CanGoForward() const;
    // Loads the page again, nothing taken from the cache.
    bool ReloadWithoutCache();
    // Shows `html` as the whole page.
    bool WriteDocument(const CString& html);
    // The address of the page the browser shows, and whether its load has finished.
    CString GetCurrentUrl() const;
    bool IsLoaded() const { return m_loaded; }
    // Runs the platform's print dialog for the page.
    void Print();

    // --- the page module ---------------------------------------------------------------------
    // Runs one command of the page module; false when the page did not answer with an object
    // (no page, the module not there, a script error), `answer` holding what was read.
    bool RunCommand(const char* name, const std::string& arguments, CJsonObjectReader& answer);
    // The page answers a ping: its module is loaded and listening.
    bool Ping();

    // --- editing -----------------------------------------------------------------------------
    // Switches editing on (on the element with `rootId`, or on the whole body for an empty id)
    // or off. Editing asked for before the page finished loading starts when it has.
    bool SetEditMode(bool on, const CString& rootId = CString());
    bool IsEditMode() const { return m_editing; }

    // --- the loaded document -----------------------------------------------------------------
    // The element's markup and text, UTF-8 as the page has them; false when it is missing.
    bool GetElementContent(const CString& id, std::string& html, std::string& text);
    bool FocusElement(const CString& id);
    bool SelectElement(const CString& id, bool collapseAtStart);
    // Inserts the fragment (program text) at the selection.
    bool InsertHtml(const CString& html);
    // Cuts the folder (and what stands before it) off the image sources and link targets that
    // hold it.
    bool MakeAddressesRelative(const CString& baseFolder);

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnNavigated(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void OnScriptMessage(wxWebViewEvent& event);
    bool ApplyEditMode();

    wxWebView* m_view = nullptr;
    CIEBrowserOwner* m_owner = nullptr;
    bool m_editing = false;
    CString m_editRootId;
    bool m_loaded = false;
    // The address whose load counts as the page's: the last one asked for or allowed.
    wxString m_pendingUrl;
};

// The text of the page module, as built into the program.
const char* GetEditorPageModule();
