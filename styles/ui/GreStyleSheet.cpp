/*
 * Runs the four-page graphic style sheet modally on a copy of the style and assigns the copy back
 * only after OK.
 */
#include "styles/ui/GreStyleSheet.h"

#include "app/StringTable.h"
#include "app/ui/CGrayPropertySheet.h"
#include "projectdb/CCDBGREStyle.h"
#include "styles/ui/CPageGREStyle1.h"
#include "styles/ui/CPageGREStyle2.h"
#include "styles/ui/CPageGREStyle3.h"
#include "styles/ui/CPageGREStyle4.h"

namespace {

constexpr unsigned kStrCaption = 11102;

}  // namespace

bool RunGreStyleSheet(CCDBProject* project, CCDBGREStyle& style, wxWindow* parent) {
    // The pages point at this copy; it is declared before the sheet, so it outlives the pages.
    CCDBGREStyle working = style;
    CString caption = LoadStringById(kStrCaption);
    // The caption is the loaded text followed directly by the style's name.
    caption += style.m_name;
    CGrayPropertySheet sheet(caption, parent);
    sheet.AddPage(new CPageGREStyle1(project, &working));
    sheet.AddPage(new CPageGREStyle2(project, &working));
    sheet.AddPage(new CPageGREStyle3(project, &working));
    sheet.AddPage(new CPageGREStyle4(project, &working));
    if (sheet.DoModal() != wxID_OK) return false;
    style = working;
    return true;
}
