#pragma once
// The base of the pages of property sheets and wizards. A page's window is made when the sheet is
// built, its controls only when it is first displayed (CreateControls, then OnInitDialog); only
// pages that were displayed take part in OK.
#include <wx/panel.h>

#include "app/DataExchange.h"
#include "platform/CString.h"

class CGrayPropertySheet;

class CGrayPropertyPage : public wxPanel {
public:
    // The caption is the string-table text with that id (empty: the caption set later).
    CGrayPropertyPage(int pageId, unsigned captionId);

    int GetPageId() const { return m_pageId; }
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(const CString& caption) { m_caption = caption; }
    bool IsInitialized() const { return m_initialized; }
    CGrayPropertySheet* GetSheet() const;

    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* dx);
    // The page's controls, made on its first display.
    virtual void CreateControls() {}
    // After CreateControls: the default transfers the variables to the controls.
    virtual bool OnInitDialog();
    virtual bool OnSetActive() { return true; }
    // Leaving the page (another page, OK, Next, Back, Finish): false keeps it shown.
    virtual bool OnKillActive() { return UpdateData(true); }
    virtual void OnOK() {}
    virtual void OnCancel() {}
    // Wizards: 0 goes to the neighbouring page, -1 stays, another value names the page id to show.
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    // False keeps the wizard open.
    virtual bool OnWizardFinish() { return true; }

    // Made by the sheet: the window, then (on first display) the controls.
    bool CreatePage(wxWindow* parent);
    void InitializeOnce();

private:
    int m_pageId;
    CString m_caption;
    bool m_initialized = false;
};
