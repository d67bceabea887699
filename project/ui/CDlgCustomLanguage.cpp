/*
 * Builds the custom-language property sheet from two CPageLangSettings pages, one for the 12
 * months and one for the 7 weekdays, where each row has a long-name box and a short-name box.
 * RunCustomLanguageSheet loads the stored names into each page's public name vectors before the
 * sheet runs. OnInitDialog then copies those names into the boxes, and OnOK copies the boxes back.
 * After an OK result the function gathers the names and writes them to the settings. Both page
 * handlers loop over the edits that CreateControls made, so they do nothing before it has run.
 */
#include "project/ui/CDlgCustomLanguage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/StringTable.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/WxText.h"
#include "project/ProjectProperties.h"
#include "projectdb/CCDBProjectSettings.h"

// rowNames, longIds and shortIds are parallel: CreateControls indexes both id vectors by row
// index, so each needs at least as many entries as rowNames.
CPageLangSettings::CPageLangSettings(int pageId, const char* caption, std::vector<const char*> rowNames,
                                     std::vector<int> longIds, std::vector<int> shortIds)
    : CGrayPropertyPage(pageId, 0),
      m_rowNames(std::move(rowNames)),
      m_longIds(std::move(longIds)),
      m_shortIds(std::move(shortIds)) {
    SetCaption(caption);
}

void CPageLangSettings::CreateControls() {
    // The three columns are the row label, the long name and the short name. The empty spacer
    // fills the header cell above the labels, and only the two edit columns take extra width.
    auto* grid = new wxFlexGridSizer(3, 4, 8);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(2);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Long Name"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Short Name"));
    for (size_t i = 0; i < m_rowNames.size(); ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, m_rowNames[i]), 0, wxALIGN_CENTER_VERTICAL);
        m_longEdits.push_back(new wxTextCtrl(this, m_longIds[i]));
        m_shortEdits.push_back(new wxTextCtrl(this, m_shortIds[i]));
        grid->Add(m_longEdits.back(), 1, wxEXPAND);
        grid->Add(m_shortEdits.back(), 1, wxEXPAND);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);
}

bool CPageLangSettings::OnInitDialog() {
    for (size_t i = 0; i < m_longEdits.size(); ++i) {
        // Rows without a stored name start blank; for example, with 10 stored months, November and
        // December open empty.
        m_longEdits[i]->ChangeValue(i < m_longNames.size() ? ToWx(m_longNames[i]) : wxString());
        m_shortEdits[i]->ChangeValue(i < m_shortNames.size() ? ToWx(m_shortNames[i]) : wxString());
    }
    return true;
}

void CPageLangSettings::OnOK() {
    // Resizing makes each vector hold exactly one entry per row, even when fewer names were
    // loaded, so code reading the vectors after OK can index every row.
    m_longNames.resize(m_longEdits.size());
    m_shortNames.resize(m_shortEdits.size());
    for (size_t i = 0; i < m_longEdits.size(); ++i) {
        m_longNames[i] = FromWx(m_longEdits[i]->GetValue());
        m_shortNames[i] = FromWx(m_shortEdits[i]->GetValue());
    }
}

CPageLangSettings* CreateMonthsPage() {
    return new CPageLangSettings(
        153, "Months",
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
         "December"},
        {2384, 2241, 2427, 2013, 2450, 2388, 2386, 2015, 2609, 2469, 2464, 2167},
        {2385, 2242, 2428, 2014, 2451, 2389, 2387, 2016, 2610, 2470, 2465, 2168});
}

CPageLangSettings* CreateWeekdaysPage() {
    return new CPageLangSettings(154, "Weekdays",
                                 {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
                                 {2453, 2715, 2755, 2666, 2262, 2580, 2657}, {2454, 2716, 2756, 2667, 2263, 2581, 2658});
}

bool RunCustomLanguageSheet(CCDBProjectSettings& settings, wxWindow* parent) {
    CGrayPropertySheet sheet(LoadStringById(13601), parent);
    CPageLangSettings* months = CreateMonthsPage();
    CPageLangSettings* weekdays = CreateWeekdaysPage();
    // The names are read from the settings each time the sheet opens, so it always starts from the
    // stored state.
    const CustomDateNames names = ReadCustomDateNames(settings);
    months->m_longNames.assign(names.months.begin(), names.months.end());
    months->m_shortNames.assign(names.monthsShort.begin(), names.monthsShort.end());
    weekdays->m_longNames.assign(names.weekdays.begin(), names.weekdays.end());
    weekdays->m_shortNames.assign(names.weekdaysShort.begin(), names.weekdaysShort.end());
    sheet.AddPage(months);
    sheet.AddPage(weekdays);
    // On cancel the settings are left as they were.
    if (sheet.DoModal() != wxID_OK) return false;

    CustomDateNames edited;
    // The fixed counts 12 and 7 match the row counts of the two pages, the sizes OnOK resized the
    // name vectors to.
    for (size_t i = 0; i < 12; ++i) {
        edited.months[i] = months->m_longNames[i];
        edited.monthsShort[i] = months->m_shortNames[i];
    }
    for (size_t i = 0; i < 7; ++i) {
        edited.weekdays[i] = weekdays->m_longNames[i];
        edited.weekdaysShort[i] = weekdays->m_shortNames[i];
    }
    // Saving happens here, as soon as the sheet closes with OK.
    WriteCustomDateNames(edited, settings);
    return true;
}
