#pragma once
// The "Text Style" page of the graphic style sheet: font family, size, colour, alignment,
// margins, font flags, letter case, smoothing and the drop shadow. A face that is not installed
// stays in the family list as the stored face, so opening the page never changes the font.
#include <wx/checkbox.h>
#include <wx/combobox.h>

#include "app/ui/CNumberEditCtrl.h"
#include "styles/ui/CGREStylePropertyPage.h"

class CPageGREStyle1 : public CGREStylePropertyPage {
public:
    static constexpr int kPageId = 133;
    enum ControlId {
        kIdFamily = 2256, kIdSize = 2257, kIdTextColor = 2662, kIdHAlign = 2305, kIdVAlign = 2751,
        kIdMarginLeft = 2395, kIdMarginTop = 2712, kIdMarginRight = 2574, kIdMarginBottom = 2069,
        kIdBold = 2029, kIdItalic = 2372, kIdUnderline = 2731, kIdUppercase = 2425, kIdLowercase = 2424,
        kIdSmooth = 2012, kIdShadow = 2196, kIdShadowColor = 2194,
    };

    CPageGREStyle1(CCDBProject* project, CCDBGREStyle* style);

    void CreateControls() override;
    bool OnInitDialog() override;

    wxComboBox* GetFamilyBox() const { return m_family; }
    wxComboBox* GetSizeBox() const { return m_size; }

private:
    void BindChanges();
    // The size box's text as the font height, when it differs from what was last shown.
    void ApplySize();
    void ApplyCase(bool upperClicked);

    wxComboBox* m_family = nullptr;
    wxComboBox* m_size = nullptr;
    CString m_shownSize;
    CNumberEditCtrl m_margins[4];
};
