#pragma once
// The base of the program's property sheets and wizards: pages on tabs with OK and Cancel (no
// Apply button), or, in wizard mode, one page at a time with Back, Next, Finish and Cancel. The
// standard buttons take their texts from the string table (OK keeps the system's). A page builds
// its controls when first displayed, and only pages that were displayed take part in OK.
#include <vector>
#include <wx/bookctrl.h>
#include <wx/dialog.h>

#include "app/ui/CGrayPropertyPage.h"
#include "platform/CString.h"

class CGrayPropertySheet : public wxDialog {
public:
    CGrayPropertySheet(const CString& caption, wxWindow* parent, int selectPage = 0);

    // Before the first page is added.
    void SetWizardMode();
    bool IsWizard() const { return m_wizard; }
    // The sheet owns the page (a child window from now on).
    void AddPage(CGrayPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CGrayPropertyPage* GetPage(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    CGrayPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Leaves the current page (which may refuse) and shows that one; false when refused.
    bool SetActivePage(int index);
    // Wizards: which of Back, Next and Finish are offered (PSWIZB_ flags).
    void SetWizardButtons(unsigned flags);

    int DoModal();
    // Texts of the standard buttons from the string table.
    virtual bool OnInitDialog();

private:
    void EnsureBook();
    void ShowStartPage();
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnOkButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnWizardStep(wxCommandEvent& event);
    void OnFinishButton(wxCommandEvent& event);
    void ActivateCurrent();
    int FindPageIndex(int pageId) const;

    bool m_wizard = false;
    int m_startPage;
    wxBookCtrlBase* m_book = nullptr;
    std::vector<CGrayPropertyPage*> m_pages;  // child windows of the book
};
