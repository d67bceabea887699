#pragma once
// The "Border & Overlay" page of the graphic style sheet: the border (none, normal or 3D, its
// width and two colours) and the overlay picture.
#include "styles/ui/CGreImagePage.h"

class CPageGREStyle3 : public CGreImagePage {
public:
    static constexpr int kPageId = 135;
    enum ControlId {
        kIdNoBorder = 2589, kIdNormalBorder = 2590, kId3DBorder = 2588, kIdBorderWidth = 2067, kIdBorderColor = 2040,
        kIdDarkColor = 2042, kIdUse = 2233, kIdName = 2323,
    };

    CPageGREStyle3(CCDBProject* project, CCDBGREStyle* style);

    void CreateControls() override;
    bool OnInitDialog() override;

private:
    CNumberEditCtrl m_width;
};
