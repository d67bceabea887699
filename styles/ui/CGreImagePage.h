#pragma once
// What the Background and the Border & Overlay pages share: one picture of the style with its
// Use check, picker, placement, colour transformation and padding. Turning Use off keeps the
// reference in the page and sets the style's picture to none; turning it on puts it back. A newly
// chosen picture starts its transformation from the background colour its file name carries
// ("__bg#RRGGBB"), else from mid grey; with such a hint there is no source colour to choose.
#include <functional>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "app/ui/CNumberEditCtrl.h"
#include "projectdb/CCDBImage.h"
#include "styles/ui/CGREStylePropertyPage.h"

class CGreImagePage : public CGREStylePropertyPage {
public:
    enum ControlId {
        kIdSelect = 2604, kIdPlacement = 2156, kIdTransform = 2110, kIdNewColor = 2111, kIdNewColorLabel = 2112,
        kIdSourceColor = 2113, kIdSourceColorLabel = 2115, kIdReset = 2114,
        kIdPadLeft = 2329, kIdPadTop = 2331, kIdPadRight = 2330, kIdPadBottom = 2328,
    };
    using FieldsOf = std::function<CGreImageFields(CCDBGREStyle&)>;

    CGreImagePage(int pageId, const CString& caption, CCDBProject* project, CCDBGREStyle* style, int useId, int nameId,
                  FieldsOf fieldsOf);

    // Brings the group in line with the Use check and the picture; a new picture also sets its
    // three transformation colours.
    void UpdateImageControls(bool newImage);
    bool IsSourceColorShown() const;
    wxCheckBox* GetUseCheck() const { return m_use; }

protected:
    // The group's controls, under a box with that title.
    wxSizer* CreateImageGroup(const char* title, const char* useLabel);
    // After the page's sizers are set.
    void AttachPaddingEdits();
    // The end of the page's OnInitDialog.
    void InitImageGroup();

private:
    CGreImageFields Fields() { return m_fieldsOf(*m_style); }
    void OnUse();
    void OnSelect();
    void OnTransform();
    void OnReset();
    void SetSwatch(int id, const CCDBColor& color);

    int m_useId;
    int m_nameId;
    FieldsOf m_fieldsOf;
    wxCheckBox* m_use = nullptr;
    wxTextCtrl* m_name = nullptr;
    std::vector<wxWindow*> m_group;  // enabled by Use
    CNumberEditCtrl m_padding[4];
    CCDBImage m_savedImage;  // the picture while Use is off
};
