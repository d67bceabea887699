#pragma once
// "Select Font": edits a CSS font-family list. The user picks installed fonts or types names,
// orders them, and chooses the generic family a browser falls back to. The list is written only
// by OK; Cancel leaves it as it was given.
#include <vector>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"

class CDlgFontSelect : public CGrayDialog {
public:
    static constexpr int kDialogId = 127;
    static constexpr int kIdAvailable = 2371, kIdAddFont = 2004, kIdSelected = 2607, kIdUp = 2735, kIdDown = 2188;
    static constexpr int kIdDelete = 2172, kIdCustom = 2159, kIdAddCustom = 2002, kIdGeneric = 2866;

    explicit CDlgFontSelect(wxWindow* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    void OnAddFont();
    void OnAddCustom();
    void OnUp();
    void OnDown();
    void OnDelete();

    wxListBox* GetAvailableList() const { return m_available; }
    wxListBox* GetSelectedList() const { return m_selected; }
    wxTextCtrl* GetCustomEdit() const { return m_custom; }
    wxChoice* GetGenericList() const { return m_generic; }

    CString m_familyList;  // in: the list to edit; out after OK: the new list

private:
    void SwapSelected(int from, int to);

    wxListBox* m_available = nullptr;
    wxListBox* m_selected = nullptr;
    wxTextCtrl* m_custom = nullptr;
    wxChoice* m_generic = nullptr;
};

// The font families installed on this computer, each once, in ascending byte order; read once a run.
const std::vector<CString>& GetSystemFontList();
