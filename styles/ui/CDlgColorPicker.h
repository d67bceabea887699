#pragma once
// The full colour dialog ("Color") behind "More Colors": a saturation/value field for the current
// hue, a hue bar, a preview of the new colour above the starting one, and H, S, V, R, G, B and
// hexadecimal edits kept in step with each other. "Only Web Colors" shows the pictures snapped
// to web-safe steps; the colour itself is never snapped. It edits a plain RGBA value.
#include <wx/checkbox.h>

#include "app/ui/CGrayDialog.h"
#include "app/ui/CNumberEditCtrl.h"
#include "platform/ColorRGBA.h"
#include "styles/ColorPickerModel.h"

class CColorPickerPane;

class CDlgColorPicker : public CGrayDialog {
public:
    static constexpr int kDialogId = 114;
    enum : int {
        kIdHue = 2304, kIdSaturation = 2578, kIdValue = 2750, kIdRed = 2554, kIdGreen = 2284, kIdBlue = 2021,
        kIdHex = 2315, kIdWebOnly = 2478, kIdSeparator = 2405, kIdTitle = 2261,
        kIdField = 4712, kIdHueBar = 4713, kIdPreview = 4714,
    };

    explicit CDlgColorPicker(wxWindow* parent);

    // Before DoModal: the colour to edit; after wxID_OK: the chosen one.
    void SetColor(const CIColorRGBA& rgba) { m_model.SetColor(rgba); }
    CIColorRGBA GetColor() const { return m_model.GetColor(); }
    const CColorPickerModel& GetModel() const { return m_model; }
    CColorPickerPane* GetPane(int id) const;
    CNumberEditCtrl& GetEdit(int id);

    bool OnInitDialog() override;

private:
    enum Group { kNoGroup, kHsvGroup, kRgbGroup, kHexGroup };
    void BuildControls();
    void OnEditChanged(wxCommandEvent& event);
    void OnWebOnly(wxCommandEvent& event);
    void OnDragged();
    // Shows the colour in every edit group but `skip` and the one holding the keyboard focus.
    void UpdateEdits(Group skip, bool skipFocused);
    void RefreshPictures();
    Group GroupOf(int id) const;
    Group FocusedGroup() const;

    CColorPickerModel m_model;
    CNumberEditCtrl m_edits[6];  // H, S, V, R, G, B
    CNumberEditCtrl m_hex;
    wxCheckBox* m_webOnly = nullptr;
    CColorPickerPane* m_field = nullptr;
    CColorPickerPane* m_hueBar = nullptr;
    CColorPickerPane* m_preview = nullptr;
    bool m_updating = false;
};
