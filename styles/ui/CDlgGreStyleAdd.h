#pragma once
// "Add GRE Style": the name of a new graphic style and whether it starts blank or as a copy of
// an existing style. OK trims the name and refuses an empty one or one the project has already
// (without regard to case).
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"

class CCDBGREStyle;
class CCDBProject;

class CDlgGreStyleAdd : public CGrayDialog {
public:
    static constexpr int kDialogId = 137;
    enum ControlId { kIdName = 2457, kIdBlank = 2028, kIdClone = 2234, kIdSource = 2651 };
    enum Mode { kModeBlank = 0, kModeClone = 1 };

    CDlgGreStyleAdd(CCDBProject* project, wxWindow* parent);

    // Before the run: the style offered for cloning.
    void SetCloneSource(CCDBGREStyle* style) { m_cloneSource = style; }
    // After OK: the trimmed name, the mode and the style to copy (none in blank mode).
    const CString& GetStyleName() const { return m_name; }
    int GetMode() const { return m_mode; }
    CCDBGREStyle* GetCloneSource() const { return m_cloneSource; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateSourceEnabled();

    CCDBProject* m_project;
    CCDBGREStyle* m_cloneSource = nullptr;
    CString m_name;
    int m_mode = kModeBlank;
    wxTextCtrl* m_nameEdit;
    wxRadioButton* m_blank;
    wxRadioButton* m_clone;
    wxChoice* m_source;
};
