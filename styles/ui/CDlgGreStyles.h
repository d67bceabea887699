#pragma once
// "GRE (Graphical Rendering Engine) Styles": the project's graphic styles by name with a sample
// of the selected one, and Add, Rename, Edit and Delete. Every change is in the project at once;
// the changed flag tells the caller that pages must be built again (an edit confirmed with OK or
// a deletion), whichever button closes the dialog.
#include <wx/listctrl.h>

#include "app/ui/CGrayDialog.h"

class CCDBGREStyle;
class CCDBProject;
class CImageViewCtrl;

class CDlgGreStyles : public CGrayDialog {
public:
    static constexpr int kDialogId = 138;
    // The window kit takes ids below 32767 only: the command buttons have ids of their own.
    enum ControlId { kIdList = 2653, kIdPreview = 2579, kIdAdd = 2900, kIdRename = 2901, kIdEdit = 2902, kIdDelete = 2903 };

    CDlgGreStyles(CCDBProject* project, wxWindow* parent);

    // Before the run: the style to select; after OK: the selected one (or none).
    void SetChosenStyle(CCDBGREStyle* style) { m_chosen = style; }
    CCDBGREStyle* GetChosenStyle() const { return m_chosen; }
    bool IsChanged() const { return m_changed; }

    CCDBGREStyle* GetSelectedStyle() const;
    wxListCtrl* GetList() const { return m_list; }
    CImageViewCtrl* GetPreview() const { return m_preview; }

    bool OnInitDialog() override;
    void OnOK() override;

    void OnAdd();
    void OnRename();
    void OnEdit();
    void OnDelete();

private:
    void FillList(const CCDBGREStyle* select);
    void RenderSample();

    CCDBProject* m_project;
    CCDBGREStyle* m_chosen = nullptr;
    bool m_changed = false;
    wxListCtrl* m_list;
    CImageViewCtrl* m_preview;
};
