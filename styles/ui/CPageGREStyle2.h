#pragma once
// The "Background" page of the graphic style sheet: background colour, gradient and its four
// colours, and the background picture.
#include "styles/ui/CGreImagePage.h"

class CPageGREStyle2 : public CGreImagePage {
public:
    static constexpr int kPageId = 134;
    enum ControlId {
        kIdBackColor = 2023, kIdGradient = 2298, kIdGradient1 = 2288, kIdGradient2 = 2289, kIdGradient3 = 2290,
        kIdGradient4 = 2291, kIdUse = 2231, kIdName = 2024,
    };

    CPageGREStyle2(CCDBProject* project, CCDBGREStyle* style);

    void CreateControls() override;
    bool OnInitDialog() override;
};
