#pragma once
// The base of the graphic style sheet's pages: the project, the style the sheet edits (a working
// copy, see GreStyleSheet.h) and the preview that shows it drawn with "Sample Text" for the
// defaults of new documents. A page writes a field only when the user changed its control, so
// opening and leaving a page changes nothing; every write re-renders the preview.
#include <vector>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "app/ui/CGrayPropertyPage.h"
#include "platform/CString.h"
#include "styles/GreStylePageModel.h"

class CCDBColor;
class CCDBGREStyle;
class CCDBProject;
class CColorBoxCtrl;
class CImageViewCtrl;
class CNumberEditCtrl;
class wxCheckBox;
class wxStaticText;

class CGREStylePropertyPage : public CGrayPropertyPage {
public:
    CGREStylePropertyPage(int pageId, const CString& caption, CCDBProject* project, CCDBGREStyle* style);

    bool OnSetActive() override;
    // Draws the style and shows it; false (the old picture stays) when the renderer refuses it.
    bool UpdatePreview();
    CImageViewCtrl* GetPreview() const { return m_preview; }

protected:
    // The page's controls above the preview (id 2579), laid out by the page.
    void SetPageSizer(wxSizer* controls);
    wxChoice* AddChoice(int id, const std::vector<CGreChoice>& choices, int value);
    // The number of the selected entry; false without a selection.
    static bool GetChoiceValue(const wxChoice* list, const std::vector<CGreChoice>& choices, int& value);
    CColorBoxCtrl* AddSwatch(int id, const CCDBColor& color);
    wxCheckBox* AddCheck(int id, const char* label, bool checked);
    // A labelled numeric edit of `chars` characters in a row sizer; attach it after the sizers
    // are set (AttachNumberEdits).
    void AddNumberEdit(wxSizer* row, int id, const char* label, int chars);
    void AttachNumberEdit(CNumberEditCtrl& edit, int id, int chars, int minimum, int maximum, int value);
    // Writes a field the user changed (`write`), then previews; nothing before the page is ready
    // (setting up its controls sends change events too).
    template <class Write>
    void Change(Write write) {
        if (!m_ready) return;
        write();
        UpdatePreview();
    }
    // The end of OnInitDialog: from now on changes are the user's.
    void SetReady() { m_ready = true; }
    bool IsReady() const { return m_ready; }

    CCDBProject* m_project;
    CCDBGREStyle* m_style;
    CImageViewCtrl* m_preview = nullptr;

private:
    bool m_ready = false;
};
