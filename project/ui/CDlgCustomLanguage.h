#pragma once
// "Custom Language Settings": the month and weekday names of the project's own date language
// (id 9999), on two pages. OK writes them into the settings at once; they are not undone by
// cancelling the project properties afterwards.
#include <array>
#include <vector>

#include <wx/textctrl.h>

#include "app/ui/CGrayPropertyPage.h"
#include "platform/CString.h"

class CCDBProjectSettings;
class wxWindow;

// One page of long and short names (the rows named by `rowNames`).
class CPageLangSettings : public CGrayPropertyPage {
public:
    CPageLangSettings(int pageId, const char* caption, std::vector<const char*> rowNames, std::vector<int> longIds,
                      std::vector<int> shortIds);
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    // Set before the sheet runs, read after it.
    std::vector<CString> m_longNames;
    std::vector<CString> m_shortNames;

private:
    std::vector<const char*> m_rowNames;
    std::vector<int> m_longIds;
    std::vector<int> m_shortIds;
    std::vector<wxTextCtrl*> m_longEdits;
    std::vector<wxTextCtrl*> m_shortEdits;
};

// The Months page (153) and the Weekdays page (154; Monday first).
CPageLangSettings* CreateMonthsPage();
CPageLangSettings* CreateWeekdaysPage();

// True when the sheet ended with OK (and the names were stored).
bool RunCustomLanguageSheet(CCDBProjectSettings& settings, wxWindow* parent);
