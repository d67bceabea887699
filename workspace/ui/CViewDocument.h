#pragma once
// The page area of the workspace's Content tab: it shows the selected document's page as built
// into the site folder (built first when it needs a build), read-only until the editor arrives.
// A link in the page to another document's page shows that document and tells the workspace.
#include <functional>

#include "app/ui/model/CGenericCmdUI.h"
#include "workspace/ui/CPagePreview.h"

class CCDBBase;
class CCDBProject;

class CViewDocument : public CPagePreview, public CUpdateUIReceiver {
public:
    CViewDocument();

    bool Create(wxWindow* parent, int id, const wxRect& rect);

    // The project or null; nothing is shown afterwards.
    void SetProject(CCDBProject* project);
    // Shows the document's page, or a blank page for null. False, nothing changed, without a
    // project or for a node that is not a document.
    bool ShowDocument(CCDBBase* node);
    // Builds the shown document's page again and shows it. `editing` is for the editor: this view
    // only shows pages.
    void RefreshPage(bool editing);

    // The document shown; null for none.
    CCDBBase* GetEditedRecord() const { return m_shown; }
    bool IsEditing() const { return false; }
    // The commands this view carries out (the workspace asks before it enables them).
    bool HandlesCommand(unsigned commandId) const;
    bool OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) override;

    // The workspace hears of a document shown through a link in the page.
    void SetNavigatedHandler(std::function<void()> handler) { m_onNavigated = std::move(handler); }

protected:
    bool AllowNavigation(const wxString& url, const CString& path) override;

private:
    void OnCommand(wxCommandEvent& event);
    void OnShow(wxShowEvent& event);
    // Writes the document's page into the site folder; false when it could not be built.
    bool BuildPage(CCDBBase& document, bool withProgress);
    void ShowCaption();

    CCDBProject* m_project = nullptr;
    CCDBBase* m_shown = nullptr;
    std::function<void()> m_onNavigated;
};
