#pragma once
// The "Image Size" page of the graphic style sheet: width and height each fit the text, fit the
// background picture or are fixed; the fixed sizes are edited only in the fixed mode and stay
// within what the renderer draws (1 to 2048 pixels).
#include <wx/radiobut.h>

#include "app/ui/CNumberEditCtrl.h"
#include "styles/ui/CGREStylePropertyPage.h"

class CPageGREStyle4 : public CGREStylePropertyPage {
public:
    static constexpr int kPageId = 136;
    enum ControlId {
        kIdWidthFitText = 2761, kIdWidthFitImage = 2760, kIdWidthFixed = 2759, kIdWidth = 2757,
        kIdHeightFitText = 2310, kIdHeightFitImage = 2309, kIdHeightFixed = 2308, kIdHeight = 2306,
    };

    CPageGREStyle4(CCDBProject* project, CCDBGREStyle* style);

    void CreateControls() override;
    bool OnInitDialog() override;

    CNumberEditCtrl& GetWidthEdit() { return m_width; }
    CNumberEditCtrl& GetHeightEdit() { return m_height; }

private:
    // The mode of the radio group whose first button has that id (0, 1 or 2).
    int GetMode(int firstId) const;
    void UpdateEnabling();

    CNumberEditCtrl m_width;
    CNumberEditCtrl m_height;
};
