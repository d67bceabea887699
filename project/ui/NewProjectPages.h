#pragma once
// The three pages of the new-project wizard: the template with the project's name and place, the
// colour scheme with its preview, and the description and contact texts that become the project's
// fields. RunNewProjectWizard runs them and hands back what the user chose.
#include <memory>
#include <vector>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayPropertyPage.h"
#include "imaging/ImageRGBA.h"
#include "project/NewProjectSetup.h"
#include "project/ProjectTemplateCatalog.h"
#include "styles/ColorSchemes.h"

class CImageViewCtrl;
class wxImageList;

// The page's caption in bold above its controls ("Step 1 of 3 - ...").
void AddWizardPageHeading(CGrayPropertyPage* page, wxSizer* sizer);

class CPageProjectNew1 : public CGrayPropertyPage {
public:
    enum { kPageId = 169, kIdCreatedIn = 2343, kIdLocation = 2418, kIdName = 2457, kIdPreviewCaption = 2527,
           kIdList = 2548, kIdPreview = 2579, kIdBrowse = 2072 };

    CPageProjectNew1();

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    // The chosen template, or null; the name as typed and the location, with a trailing '/'.
    const CProjectTemplateEntry* GetSelectedTemplate() const;
    CString GetProjectName() const;
    CString GetLocation() const;
    CString GetSafeName() const { return MakeTemplateSafeName(GetProjectName()); }
    // For tests and the folder browser.
    void SetLocation(const CString& location);
    wxListCtrl* GetList() const { return m_list; }
    wxTextCtrl* GetNameEdit() const { return m_name; }
    wxStaticText* GetTargetText() const { return m_target; }

private:
    static CString MakeTemplateSafeName(const CString& name);
    void FillTemplateList();
    void UpdatePreview();
    void OnNameChanged();
    void OnBrowse();
    void UpdateWizardButtons();

    CProjectTemplateList m_templates;
    CString m_templatesFolder;
    CString m_lastName;  // the name before the edit that made it too long
    CIImageRGBA m_frame;
    wxListCtrl* m_list = nullptr;
    std::unique_ptr<wxImageList> m_images;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_location = nullptr;
    wxStaticText* m_target = nullptr;
    wxStaticText* m_caption = nullptr;
    CImageViewCtrl* m_preview = nullptr;
    bool m_reverting = false;
};

class CPageProjectNew2 : public CGrayPropertyPage {
public:
    enum { kPageId = 170, kIdList = 2120, kIdPreview = 2579 };

    CPageProjectNew2();
    void CreateControls() override;
    bool OnSetActive() override;

    // The scheme chosen (the template's own colours first), or null.
    const CCDBProject* GetSelectedScheme() const { return m_selected; }
    // Takes the chosen scheme out of the page for the new project.
    std::unique_ptr<CCDBProject> TakeSelectedScheme();
    wxListBox* GetList() const { return m_list; }

private:
    void ShowSelection();

    CColorSchemeLayers m_layers;
    std::vector<CColorSchemeEntry> m_schemes;
    CCDBProject* m_selected = nullptr;
    CIImageRGBA m_background;
    wxListBox* m_list = nullptr;
    CImageViewCtrl* m_preview = nullptr;
};

class CPageProjectNew3 : public CGrayPropertyPage {
public:
    enum { kPageId = 171, kIdDescription = 2353 };
    // The edits of the eleven contact texts, in the order of the project fields.
    static const int kFieldIds[kNewProjectFieldCount];

    explicit CPageProjectNew3(const CNewProjectInfo& info);
    void CreateControls() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    const CNewProjectInfo& GetInfo() const { return m_info; }

private:
    CNewProjectInfo m_info;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_fields[kNewProjectFieldCount] = {};
};

struct CNewProjectChoice {
    CProjectTemplateEntry entry;
    CString name;      // as typed
    CString location;  // with a trailing '/'
    std::unique_ptr<CCDBProject> scheme;  // null: the template's colours stay
    CNewProjectInfo info;
};

// Runs the wizard (caption 14404); false when it was cancelled or no template was chosen.
bool RunNewProjectWizard(wxWindow* parent, CNewProjectChoice& choice);
