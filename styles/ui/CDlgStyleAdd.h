#pragma once
// "Add Style": the name of a new text style, made blank or as a copy of an existing style. OK
// is refused (with a message) for a name that is empty, has no letter or digit, or is taken.
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"

class CCDBProject;
class CCDBStyle;

class CDlgStyleAdd : public CGrayDialog {
public:
    static constexpr int kDialogId = 185;
    static constexpr int kIdName = 2457, kIdBlank = 2028, kIdClone = 2234, kIdCloneList = 2651;

    CDlgStyleAdd(CCDBProject* project, wxWindow* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    wxTextCtrl* GetNameEdit() const { return m_nameEdit; }
    wxRadioButton* GetCloneButton() const { return m_cloneButton; }
    wxChoice* GetCloneList() const { return m_cloneList; }

    CCDBStyle* m_cloneSource = nullptr;  // in: preselected; out: the style to copy, null for blank
    CString m_className;                 // out
    CString m_name;                      // out: the typed name without outer white space
    int m_kind = 0;                      // 0 blank, 1 clone

private:
    void OnKind();

    CCDBProject* m_project;
    wxTextCtrl* m_nameEdit = nullptr;
    wxRadioButton* m_blankButton = nullptr;
    wxRadioButton* m_cloneButton = nullptr;
    wxChoice* m_cloneList = nullptr;
};
