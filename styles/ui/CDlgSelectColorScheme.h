#pragma once
// "Select Color Scheme": the program's colour schemes, sorted by name, with a preview picture
// drawn in the selected scheme's colours. The dialog owns the schemes: read the selected one
// before the dialog goes.
#include <vector>
#include <wx/listbox.h>

#include "app/ui/CGrayDialog.h"
#include "styles/ColorSchemes.h"

class CImageViewCtrl;

class CDlgSelectColorScheme : public CGrayDialog {
public:
    static constexpr int kDialogId = 178;
    static constexpr int kIdList = 2120;
    static constexpr int kIdPreview = 2579;

    explicit CDlgSelectColorScheme(wxWindow* parent);

    bool OnInitDialog() override;
    // The scheme of the selected line, or null (also when the catalogue has none).
    CCDBProject* GetSelectedScheme() const { return m_selected; }
    wxListBox* GetList() const { return m_list; }
    CImageViewCtrl* GetPreview() const { return m_preview; }
    // Selects the line of that name and shows its preview; false when there is none.
    bool SelectScheme(const CString& name);

private:
    void OnSelectionChanged(wxCommandEvent& event);
    void ShowSelection();

    wxListBox* m_list = nullptr;
    CImageViewCtrl* m_preview = nullptr;
    CColorSchemeLayers m_layers;
    std::vector<CColorSchemeEntry> m_schemes;
    CCDBProject* m_selected = nullptr;
};
