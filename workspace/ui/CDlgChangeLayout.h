#pragma once
// "Change Layout": the project's layouts in a list with the node's present one selected, and
// whether the nodes below change too. The chosen layout's id is the result.
#include <vector>
#include <wx/checkbox.h>
#include <wx/listbox.h>

#include "app/ui/CGrayDialog.h"
#include "workspace/ChangeLayoutChoice.h"

class CCDBPageTemplate;
class CCDBProject;

class CDlgChangeLayout : public CGrayDialog {
public:
    // `choice.layoutId` preselects; after OK it holds the chosen layout's id.
    CDlgChangeLayout(CCDBProject& project, const CChangeLayoutChoice& choice, wxWindow* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    CChangeLayoutChoice m_choice;

    wxListBox* GetList() const { return m_list; }
    wxCheckBox* GetAllChildren() const { return m_allChildren; }

    static constexpr int kDialogId = 113;
    static constexpr int kIdList = 2394;
    static constexpr int kIdAllChildren = 2103;
    static constexpr int kIdHelp = 2287;

private:
    CCDBProject& m_project;
    std::vector<CCDBPageTemplate*> m_layouts;
    wxListBox* m_list = nullptr;
    wxCheckBox* m_allChildren = nullptr;
};
