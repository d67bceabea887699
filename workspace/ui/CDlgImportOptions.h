#pragma once
// Dialog 147 "Import options for images": whether pictures keep their size or are shrunk to a
// width and/or a height, and whether they get web thumbnails of what size, in grey or colour.
// The options are read from the user's settings when the dialog is made, so a caller that does
// not show it still finds them in m_options; OK writes all of them back.
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "app/ui/CGrayDialog.h"
#include "app/ui/CNumberEditCtrl.h"
#include "workspace/ResourceImport.h"

class CCDBProject;

class CDlgImportOptions : public CGrayDialog {
public:
    static constexpr int kDialogId = 147;
    static constexpr int kIdConstrainWidth = 2601;
    static constexpr int kIdOriginalWidth = 2602;
    static constexpr int kIdWidth = 2757;
    static constexpr int kIdWidthPixels = 2762;
    static constexpr int kIdConstrainHeight = 2597;
    static constexpr int kIdOriginalHeight = 2598;
    static constexpr int kIdHeight = 2306;
    static constexpr int kIdHeightPixels = 2311;
    static constexpr int kIdThumbnails = 2285;
    static constexpr int kIdGrayscale = 2286;
    static constexpr int kIdThumbWidthLabel = 2703;
    static constexpr int kIdThumbWidth = 2702;
    static constexpr int kIdThumbWidthPixels = 2709;
    static constexpr int kIdThumbHeightLabel = 2697;
    static constexpr int kIdThumbHeight = 2696;
    static constexpr int kIdThumbHeightPixels = 2698;
    static constexpr int kIdHelp = 2287;

    CDlgImportOptions(CCDBProject* project, wxWindow* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    ImportOptions m_options;

private:
    void ReadControls();
    void UpdateEnabled();

    CCDBProject* m_project;
    wxRadioButton* m_originalWidth = nullptr;
    wxRadioButton* m_constrainWidth = nullptr;
    wxRadioButton* m_originalHeight = nullptr;
    wxRadioButton* m_constrainHeight = nullptr;
    wxCheckBox* m_thumbnails = nullptr;
    wxCheckBox* m_grayscale = nullptr;
    CNumberEditCtrl m_width;
    CNumberEditCtrl m_height;
    CNumberEditCtrl m_thumbWidth;
    CNumberEditCtrl m_thumbHeight;
};
