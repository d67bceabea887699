#pragma once
// The page area of the workspace's Content tab: it shows the selected document's page as built
// into the site folder (built first when it needs a build) and edits the document's body in
// place. A link in the page to another document's page shows that document and tells the
// workspace; a link to a place outside opens in the desktop's browser. Saving reads the edited
// body back from the page into the project; nothing is stored from a body that cannot be read.
#include <functional>
#include <vector>

#include "app/ui/model/CGenericCmdUI.h"
#include "editor/ui/CViewBrowserBase.h"

class CCDBBase;
class CCDBProject;

class CViewDocument : public CViewBrowserBase, public CUpdateUIReceiver {
public:
    // The element of the editing page that holds the document's body.
    static constexpr const char* kBodyElementId = "sys_doctext_insert";

    CViewDocument();

    bool Create(wxWindow* parent, int id, const wxRect& rect);

    // The project or null; nothing is shown afterwards, and the browser starts without history.
    void SetProject(CCDBProject* project);
    // Shows the document's page, or a blank page for null; an edit in progress is saved first.
    // False, nothing changed, without a project, for a node that is not a document, or when the
    // edit in progress could not be saved.
    bool ShowDocument(CCDBBase* node);
    // Builds the shown document's page again (for editing, or as published) and shows it.
    void RefreshPage(bool editing);

    // The document shown; null for none.
    CCDBBase* GetEditedRecord() const override { return m_shown; }
    CCDBBase* GetResourceContext() const override { return m_shown; }
    bool IsDocumentView() const override { return true; }
    // The commands this view carries out (the workspace asks before it enables them).
    bool HandlesCommand(unsigned commandId) const;
    bool OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) override;

    // The workspace hears of a document shown through a link in the page.
    void SetNavigatedHandler(std::function<void()> handler) { m_onNavigated = std::move(handler); }

    // Edit, Save and Cancel; each answers whether it did what it was asked.
    bool EditDocument();
    bool SaveDocument();
    bool CancelDocument();

    bool OnBeforeNavigate(const CString& url) override;
    void OnDocumentComplete(const CString& url) override;

protected:
    std::vector<std::pair<unsigned, int>> GetModeButtons(bool editing) const override;

private:
    void OnCommand(wxCommandEvent& event);
    void OnShow(wxShowEvent& event);
    // Writes the document's page into the site folder; false when it could not be built.
    bool BuildPage(CCDBBase& document, bool withProgress);
    // Loads the page file; the navigation it starts is the view's own.
    void LoadPage(const CString& path);
    void ShowCaption();
    // A page of the site reached through a link: shows its document.
    void FollowLocalPage(const CString& path);

    CCDBProject* m_project = nullptr;
    CCDBBase* m_shown = nullptr;
    // The pages the view itself sent the browser to, oldest first, until the browser asks to go
    // there ("about:blank" for the blank page).
    std::vector<CString> m_ownNavigations;
    std::function<void()> m_onNavigated;
};
