#pragma once
// The page area of the workspace's Layout tab: it shows a layout as a finished sample page (the
// default document rendered into the layout's preview file in the site folder), read-only until the
// layout editor arrives. Links in the sample page lead nowhere.
#include "app/ui/model/CGenericCmdUI.h"
#include "workspace/ui/CPagePreview.h"

class CCDBPageTemplate;
class CCDBProject;

class CViewTemplate : public CPagePreview, public CUpdateUIReceiver {
public:
    CViewTemplate();

    bool Create(wxWindow* parent, int id, const wxRect& rect);

    // The project or null; editing ends. A layout stays shown until ShowLayout replaces it.
    void SetProject(CCDBProject* project);
    // Renders the layout's sample page and shows it; false, the previous layout still shown, when
    // the page could not be written.
    bool ShowLayout(CCDBProject* project, CCDBPageTemplate* layout);
    // The shown layout's sample page rendered again.
    bool RenderPreview(bool editing);
    // The layout is about to be deleted: the view shows nothing rather than a layout that is gone.
    void ForgetLayout(const CCDBPageTemplate* layout);

    CCDBPageTemplate* GetShownLayout() const { return m_layout; }
    bool IsEditing() const { return false; }
    bool HandlesCommand(unsigned commandId) const;
    bool OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) override;

protected:
    bool AllowNavigation(const wxString& url, const CString& path) override;

private:
    void OnCommand(wxCommandEvent& event);
    bool RenderSample(CCDBProject* project, CCDBPageTemplate& layout, const CString& path);

    CCDBProject* m_project = nullptr;
    CCDBPageTemplate* m_layout = nullptr;
    CString m_previewPath;
};
