#pragma once
// Dialog 148 "Insert Component": lists the available components by type and name with the
// description of the selected one; Insert remembers the choice, and the caller then creates the
// component (CreateSelectedComponent) and owns it.
#include <memory>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"
#include "workspace/InsertComponentList.h"

class CCDBComp;

class CDlgInsertComponent : public CGrayDialog {
public:
    static constexpr int kDialogId = 148;
    static constexpr int kIdList = 2150;
    static constexpr int kIdDescription = 2178;
    static constexpr int kIdUpdateScript = 33208;  // above the window kit's range of ids: kept in the name only
    static constexpr int kIdHelp = 2287;

    explicit CDlgInsertComponent(wxWindow* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    // After DoModal gave IDOK: the chosen component, or null when it cannot be made (a message then
    // says why).
    std::unique_ptr<CCDBComp> CreateSelectedComponent() const;

    wxListCtrl* GetListControl() const { return m_listCtrl; }
    wxButton* GetUpdateScriptButton() const { return m_updateScript; }
    wxTextCtrl* GetDescriptionEdit() const { return m_description; }
    const CInsertComponentList& GetList() const { return m_list; }

private:
    int GetSelectionMark() const;
    void ShowDescription();

    CInsertComponentList m_list;
    wxListCtrl* m_listCtrl = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxButton* m_updateScript = nullptr;
};
