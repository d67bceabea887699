#pragma once
// The four pages of the text style sheet: Font, Layout, Background & Borders and Misc. Each
// writes into the sheet's working copy as the user changes it (see CStylePropertyPage).
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/ui/CNumberEditCtrl.h"
#include "projectdb/CCDBImage.h"
#include "styles/ui/CStylePropertyPage.h"

// Font: family, size and unit, bold, italic, small capitals, capitalization, decoration, colour.
class CPageStyle1 : public CStylePropertyPage {
public:
    static constexpr int kPageId = 181;
    CPageStyle1(CCDBProject* project, CCDBStyle* style) : CStylePropertyPage(kPageId, "Font", project, style) {}

    void ApplyToStyle() override;
    // Drops what the size box may not hold; an emptied box shows "pixels".
    void FilterSizeText();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    // The font selection dialog on the family; true when the user confirmed a new list.
    virtual bool SelectFontFamily(CString& family);

private:
    void OnNone();
    void OnUnitSelected();
    void OnFamilyButton();

    wxTextCtrl* m_family = nullptr;
    wxComboBox* m_size = nullptr;
    wxChoice* m_unit = nullptr;
    wxChoice* m_bold = nullptr;
    wxChoice* m_italic = nullptr;
    wxChoice* m_smallCaps = nullptr;
    wxChoice* m_capitalization = nullptr;
    wxCheckBox* m_none = nullptr;
    wxCheckBox* m_underline = nullptr;
    wxCheckBox* m_strike = nullptr;
    wxCheckBox* m_overline = nullptr;
    CColorBoxCtrl* m_color = nullptr;
};

// Layout: alignment, first-row indentation, letter and line spacing, margins and padding.
class CPageStyle2 : public CStylePropertyPage {
public:
    static constexpr int kPageId = 182;
    CPageStyle2(CCDBProject* project, CCDBStyle* style) : CStylePropertyPage(kPageId, "Layout", project, style) {}

    void ApplyToStyle() override;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    // Enables the value and unit of a spacing while its mode is Custom (the value then focused).
    void OnSpacingMode(wxChoice* mode, CNumberEditCtrl& value, wxChoice* unit, bool focus);
    // Enables the four sides, their labels and the unit while "Use default" is off.
    void OnUseDefault(wxCheckBox* check, CNumberEditCtrl* sides, wxChoice* unit, const int* labelIds);
    void AddSides(wxSizer* sizer, int checkId, const char* checkText, const int* editIds, const int* labelIds,
                  int unitId, int unitLabelId);

    wxChoice* m_horizontal = nullptr;
    wxChoice* m_vertical = nullptr;
    wxChoice* m_indentUnit = nullptr;
    wxChoice* m_letters = nullptr;
    wxChoice* m_letterUnit = nullptr;
    wxChoice* m_lines = nullptr;
    wxChoice* m_lineUnit = nullptr;
    wxCheckBox* m_defaultMargins = nullptr;
    wxChoice* m_marginUnit = nullptr;
    wxCheckBox* m_defaultPadding = nullptr;
    wxChoice* m_paddingUnit = nullptr;
    CNumberEditCtrl m_indent;
    CNumberEditCtrl m_letterSpacing;
    CNumberEditCtrl m_lineSpacing;
    CNumberEditCtrl m_margins[4];  // top, bottom, left, right
    CNumberEditCtrl m_padding[4];
};

// Background & Borders: background colour and picture with tiling and position, four borders.
class CPageStyle3 : public CStylePropertyPage {
public:
    static constexpr int kPageId = 183;
    CPageStyle3(CCDBProject* project, CCDBStyle* style)
        : CStylePropertyPage(kPageId, "Background && Borders", project, style) {}

    void ApplyToStyle() override;
    // Shows the chosen picture and enables the picture settings while there is one.
    void UpdateImageControls();
    const CCDBImage& GetChosenImage() const { return m_image; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    // The project's picture picker on the chosen picture; true when the user confirmed one.
    virtual bool PickImage(CCDBImage& image);

private:
    void OnPosition(wxChoice* mode, CNumberEditCtrl& value, wxChoice* unit);
    void OnUseDefaultBorder();
    void OnColorPicked();
    void OnSelectImage();

    bool m_initialized = false;
    CCDBImage m_image;  // the chosen picture, written into the style by the next apply
    CColorBoxCtrl* m_backColor = nullptr;
    CColorBoxCtrl* m_borderColors[4] = {};  // top, bottom, left, right
    wxTextCtrl* m_imageName = nullptr;
    wxChoice* m_tiling = nullptr;
    wxChoice* m_xMode = nullptr;
    wxChoice* m_xUnit = nullptr;
    wxChoice* m_yMode = nullptr;
    wxChoice* m_yUnit = nullptr;
    wxCheckBox* m_defaultBorder = nullptr;
    wxChoice* m_borderStyles[4] = {};
    wxChoice* m_borderUnit = nullptr;
    CNumberEditCtrl m_x;
    CNumberEditCtrl m_y;
    CNumberEditCtrl m_widths[4];
};

// Misc: the mouse cursor and free CSS declarations.
class CPageStyle4 : public CStylePropertyPage {
public:
    static constexpr int kPageId = 184;
    CPageStyle4(CCDBProject* project, CCDBStyle* style) : CStylePropertyPage(kPageId, "Misc", project, style) {}

    void ApplyToStyle() override;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    bool m_initialized = false;
    wxChoice* m_cursor = nullptr;
    wxTextCtrl* m_custom = nullptr;
};
