#pragma once
// The base of the four pages of the text style sheet. Each page edits the sheet's working copy of
// one style (every change written at once) and shows, in a browser of its own, a sample paragraph
// formatted with the CSS the site's stylesheet would get for the copy. A page writes its controls
// into the copy again whenever it becomes active, so its preview includes the other pages' work.
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include "app/ui/CGrayPropertyPage.h"
#include "styles/TextStyleChoices.h"

class CCDBProject;
class CCDBStyle;
class CColorBoxCtrl;

class CStylePropertyPage : public CGrayPropertyPage {
public:
    static constexpr int kIdBrowser = 4711;

    CStylePropertyPage(int pageId, const char* caption, CCDBProject* project, CCDBStyle* style);

    // The preview page of the working copy, shown in the browser.
    void UpdatePreview(wxWebView* browser);
    // Writes the controls into the working copy.
    virtual void ApplyToStyle() = 0;
    // ApplyToStyle, then the page's own preview.
    void RefreshPreview();

    bool OnSetActive() override;
    void OnOK() override { ApplyToStyle(); }

    CCDBStyle* GetStyle() const { return m_style; }
    wxWebView* GetBrowser() const { return m_browser; }
    // The page text last given to the browser (the preview as built, for checks).
    const CString& GetPreviewPage() const { return m_previewPage; }

protected:
    // The browser inside a frame with the placeholder's id, added to the sizer.
    void AddPreview(wxSizer* sizer, int placeholderId);
    // A drop-down list of the choices (each entry's number as its data) selecting the value;
    // nothing is selected for a value the list does not hold.
    wxChoice* AddChoice(int id, const StyleChoices& choices, int value);
    wxChoice* AddUnitList(int id, bool withPercent, bool withLines, int unit);
    wxStaticText* AddLabel(int id, const char* text);
    CColorBoxCtrl* AddSwatch(int id, int options);
    // Grows the sheet when this page needs more room than the page shown first.
    void FitSheet();

    CCDBProject* m_project;
    CCDBStyle* m_style;
    wxWebView* m_browser = nullptr;

private:
    CString m_previewPage;
};

// The number of the selected entry, or `fallback` without a selection.
int GetChoiceValue(const wxChoice* list, int fallback);
// Selects the entry holding the value (none when no entry holds it).
void SelectChoiceValue(wxChoice* list, int value);
