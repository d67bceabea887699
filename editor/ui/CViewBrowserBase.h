#pragma once
// The editing view shared by the document and layout views: a header band (the location
// caption and the view's mode buttons) above the hosted browser. It turns the browser's events
// into the view's virtual operations, keeps the editing flag, and carries the operations the
// derived views answer. The rule that matters: editing is one flag, switched only through
// SetEditMode, which moves the browser and the header along with it.
#include <utility>
#include <vector>
#include <wx/button.h>
#include <wx/window.h>

#include "editor/ui/CIEBrowser.h"
#include "platform/CString.h"

class CCDBBase;
class CCDBProject;

class CViewBrowserBase : public wxWindow, public CIEBrowserOwner {
public:
    static constexpr int kHeaderHeight = 66;
    static constexpr int kBrowserId = 4711;

    CViewBrowserBase() = default;
    ~CViewBrowserBase() override;

    bool Create(wxWindow* parent, int id, const wxRect& rect);

    CIEBrowser& GetHost() { return m_browser; }
    wxWebView* GetBrowser() const { return m_browser.GetWindow(); }
    bool RunPageScript(const CString& script);
    // The browser has finished loading the page last asked for.
    bool IsPageLoaded() const { return m_browser.IsLoaded(); }

    bool IsEditing() const { return m_editing; }
    // Editing on (on the element `rootId`, or the body for none) or off: the browser, the header
    // buttons, then OnEditModeChanged.
    void SetEditMode(bool on, const CString& rootId = CString());

    // The location caption: the prefix drawn in grey, the text after it, cut with an ellipsis.
    void SetCaption(const CString& prefix, const CString& text);
    const CString& GetCaptionPrefix() const { return m_captionPrefix; }
    const CString& GetCaptionText() const { return m_captionText; }
    // The client rectangle below the header.
    wxRect GetContentRect() const;

    // The last right click in the page (tests and the context menu read it).
    const CBrowserPointer& GetLastContextMenu() const { return m_lastContextMenu; }
    int GetContextMenuCount() const { return m_contextMenuCount; }

    // --- operations the derived views answer --------------------------------------------------
    // Before the top page goes to `url`: false cancels.
    virtual bool OnBeforeNavigate(const CString& url) { (void)url; return true; }
    virtual void OnDocumentComplete(const CString& url) { (void)url; }
    virtual void OnNavigationComplete(const CString& url) { (void)url; }
    virtual void OnSelectionChanged() {}
    virtual void OnEditModeChanged() {}
    virtual bool IsDocumentView() const { return false; }
    virtual bool IsTemplateView() const { return false; }
    virtual CCDBBase* GetEditedRecord() const { return nullptr; }
    virtual CCDBBase* GetResourceContext() const { return nullptr; }

protected:
    // The header's buttons in the given mode: (command, stock id giving the label).
    virtual std::vector<std::pair<unsigned, int>> GetModeButtons(bool editing) const { (void)editing; return {}; }
    // Makes the browser anew (its history goes with the old one).
    void RecreateBrowser();
    void LayoutChildren();

private:
    int OnBrowserBeforeNavigate(const CString& url) override { return OnBeforeNavigate(url) ? 0 : 1; }
    void OnBrowserDocumentComplete(const CString& url) override { OnDocumentComplete(url); }
    void OnBrowserNavigationComplete(const CString& url) override { OnNavigationComplete(url); }
    void OnBrowserSelectionChange() override { OnSelectionChanged(); }
    int OnBrowserContextMenu(const CBrowserPointer& pointer) override;
    void FillModeButtons();
    void OnPaint(wxPaintEvent& event);

    CIEBrowser m_browser;
    bool m_editing = false;
    CString m_captionPrefix;
    CString m_captionText;
    std::vector<wxButton*> m_buttons;
    CBrowserPointer m_lastContextMenu;
    int m_contextMenuCount = 0;
};
