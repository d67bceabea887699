#pragma once
// "Project Colors": every project colour as a numbered, named swatch that changes the colour at
// once; the colours can be taken from one of the program's colour schemes, imported from a
// colour-scheme file (.twkcolor) or exported to one. Every change goes into the open project as
// it is made; OK and Cancel only close the dialog.
#include "app/ui/CGrayDialog.h"
#include "platform/CString.h"

class CCDBProject;
class CColorListCtrl;

class CDlgSiteColors : public CGrayDialog {
public:
    static constexpr int kDialogId = 180;
    static constexpr int kIdList = 4711;
    static constexpr int kIdSelectScheme = 2608;
    static constexpr int kIdImport = 2417;
    static constexpr int kIdExport = 2582;

    CDlgSiteColors(CCDBProject* project, wxWindow* parent);

    CColorListCtrl* GetList() const { return m_list; }

    // The three buttons' work.
    void SelectColorScheme();
    void ImportColors();
    void ExportColors();

protected:
    // The file to import from or export to; false when the user cancelled. Tests answer here
    // instead of the file dialog.
    virtual bool AskColorSchemePath(bool forSaving, CString& path);

private:
    CCDBProject* m_project;
    CColorListCtrl* m_list = nullptr;
};
