/*
 * These are the five pages of the project properties sheet, all working on one CCDBProject pointer
 * given to their constructors. Each page builds its controls in CreateControls and fills them in
 * OnInitDialog. Pages 1 and 4 convert between their controls and a ProjectInfoRecord or
 * DeploymentRecord through ReadControls. Page 4 also exposes flags that tell the caller, after
 * OnOK, whether the deployment or the start name changed. kPageId runs from 164 to 168, and the
 * enum values are the ids of each page's controls.
 */
#pragma once
// The pages of the project properties sheet: Info, Fields, Keywords, Deployment and Advanced.
// Each page reads the project when it is first shown and writes back only in its OnOK, which the
// sheet calls only for pages that were shown; the rules live in project/ProjectProperties.h and
// project/ProjectDeployment.h.
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayPropertyPage.h"
#include "app/ui/CNumberEditCtrl.h"
#include "project/ProjectDeployment.h"
#include "project/ProjectProperties.h"

class CCDBProject;
class wxButton;
class wxChoice;

class CPageProject1 : public CGrayPropertyPage {
public:
    explicit CPageProject1(CCDBProject* project);
    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnOK() override;

    static constexpr int kPageId = 164;
    enum : int {
        kIdTitle = 2532, kIdTitleFormat = 2695, kIdDescription = 2178, kIdIndexStart = 2342, kIdIndexAll = 2340,
        kIdIndexNone = 2341, kIdHideToolbar = 2317, kIdNoCache = 2462, kIdExtension = 2169, kIdLanguage = 2165,
        kIdLongDate = 2163, kIdShortDate = 2164, kIdCreated = 2162, kIdModified = 2166, kIdCustomNames = 2161,
        kIdEditFormat = 2852,
    };

private:
    // This builds a ProjectInfoRecord from the current state of the controls without changing the
    // page.
    ProjectInfoRecord ReadControls() const;
    void OnLanguageChanged();
    void OnCustomNames();

    CCDBProject* m_project;
    ProjectInfoRecord m_record;
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_titleFormat = nullptr;
    wxTextCtrl* m_description = nullptr;
    // There are three radio buttons, one for each indexing choice, with the ids kIdIndexStart,
    // kIdIndexAll and kIdIndexNone.
    wxRadioButton* m_indexing[3] = {};
    wxCheckBox* m_hideToolbar = nullptr;
    wxCheckBox* m_noCache = nullptr;
    wxComboBox* m_extension = nullptr;
    wxChoice* m_language = nullptr;
    wxChoice* m_longDate = nullptr;
    wxChoice* m_shortDate = nullptr;
    wxButton* m_customNames = nullptr;
};

class CPageProject2 : public CGrayPropertyPage {
public:
    explicit CPageProject2(CCDBProject* project);
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    static constexpr int kPageId = 165;

private:
    CCDBProject* m_project;
    std::vector<wxTextCtrl*> m_edits;  // in the order of GetProjectFieldEntries()
};

class CPageProject3 : public CGrayPropertyPage {
public:
    explicit CPageProject3(CCDBProject* project);
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    static constexpr int kPageId = 166;
    enum : int { kIdList = 2390, kIdAdd = 2001, kIdEdit = 2202, kIdDelete = 2172 };

private:
    // This returns the keyword list's current contents as strings.
    std::vector<CString> Entries() const;
    // Opens the prompt until the text passes or the user cancels; false on Cancel.
    bool AskKeyword(unsigned captionId, CString& text, int replacedIndex);
    void AddKeyword();
    void EditKeyword();
    void DeleteKeyword();
    void SelectEntry(const CString& text);

    CCDBProject* m_project;
    wxListBox* m_list = nullptr;
};

class CPageProject4 : public CGrayPropertyPage {
public:
    explicit CPageProject4(CCDBProject* project);
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    // These return what the flags held after OnOK ran. Both stay false if the page was never
    // shown.
    bool IsDeploymentChanged() const { return m_deploymentChanged; }
    bool IsStartNameChanged() const { return m_startNameChanged; }

    static constexpr int kPageId = 167;
    enum : int {
        kIdToFtp = 2177, kIdToFolder = 2176, kIdServer = 2278, kIdPort = 2273, kIdActive = 2853, kIdUser = 2280,
        kIdPassword = 2271, kIdRemember = 2870, kIdRemoteDir = 2265, kIdConnections = 2268, kIdTargetDir = 2180,
        kIdBrowse = 2072, kIdWebsite = 2754, kIdTest = 2277, kIdServerFramework = 2282, kIdEncryption = 2871,
        kIdEncryptionWarning = 2872,
    };

private:
    // ReadControls and WriteControls convert between a DeploymentRecord and the controls, one in
    // each direction.
    DeploymentRecord ReadControls() const;
    void WriteControls(const DeploymentRecord& record);
    void TrimFields();
    void UpdateDeploymentControls();
    void OnBrowse();
    void OnTestConnection();

    CCDBProject* m_project;
    bool m_deploymentChanged = false;
    bool m_startNameChanged = false;
    wxRadioButton* m_toFtp = nullptr;
    wxRadioButton* m_toFolder = nullptr;
    wxTextCtrl* m_server = nullptr;
    // The port and connection edits are held by value rather than as window pointers, so they live
    // exactly as long as the page object.
    CNumberEditCtrl m_port;
    wxCheckBox* m_active = nullptr;
    wxTextCtrl* m_user = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxCheckBox* m_remember = nullptr;
    wxTextCtrl* m_remoteDir = nullptr;
    CNumberEditCtrl m_connections;
    wxChoice* m_encryption = nullptr;
    wxStaticText* m_encryptionWarning = nullptr;
    wxTextCtrl* m_targetDir = nullptr;
    wxTextCtrl* m_website = nullptr;
    // These are the controls that belong to the FTP target and to the folder target, kept together
    // so each set can be handled as a group.
    std::vector<wxWindow*> m_ftpControls;
    std::vector<wxWindow*> m_folderControls;
};

class CPageProject5 : public CGrayPropertyPage {
public:
    explicit CPageProject5(CCDBProject* project);
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    static constexpr int kPageId = 168;
    enum : int { kIdStrict = 2200, kIdTransitional = 2201, kIdCustom = 2199, kIdCustomText = 2159 };

private:
    void UpdateCustomEdit();

    CCDBProject* m_project;
    // There is one radio button each for kIdStrict, kIdTransitional and kIdCustom. m_customText
    // goes with the custom choice.
    wxRadioButton* m_radios[3] = {};
    wxTextCtrl* m_customText = nullptr;
};
