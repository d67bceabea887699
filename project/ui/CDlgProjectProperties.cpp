/*
 * Runs the five-page project properties sheet on one CCDBProject and sums up the result in a
 * ProjectPropertiesOutcome. ApplyProjectPropertiesOutcome then acts on that result after the sheet
 * has closed.
 */
#include "project/ui/CDlgProjectProperties.h"

#include <cstdio>

#include "app/StringTable.h"
#include "app/ui/CGrayPropertySheet.h"
#include "platform/PathUtil.h"
#include "project/ui/CProjectPropertyPages.h"
#include "projectdb/CCDBProject.h"

ProjectPropertiesOutcome RunProjectPropertiesSheet(CCDBProject& project, wxWindow* parent, int startPage) {
    CGrayPropertySheet sheet(LoadStringById(14402), parent, startPage);
    sheet.AddPage(new CPageProject1(&project));
    sheet.AddPage(new CPageProject2(&project));
    sheet.AddPage(new CPageProject3(&project));
    auto* deployment = new CPageProject4(&project);
    sheet.AddPage(deployment);
    sheet.AddPage(new CPageProject5(&project));

    ProjectPropertiesOutcome outcome;
    outcome.confirmed = sheet.DoModal() == wxID_OK;
    // A deployment change counts only when the sheet was confirmed, but a start-name change is
    // taken from the page even after a cancel.
    outcome.deploymentChanged = outcome.confirmed && deployment->IsDeploymentChanged();
    outcome.startNameChanged = deployment->IsStartNameChanged();
    return outcome;
}

bool ApplyProjectPropertiesOutcome(const CCDBProject& project, const ProjectPropertiesOutcome& outcome) {
    // For example, a cancel without a rename returns false, and nothing is done.
    if (!outcome.confirmed && !outcome.startNameChanged) return false;
    // Deletes ftpsync.dat in the project folder. The result of std::remove is ignored, so a
    // missing file is no error.
    if (outcome.deploymentChanged) std::remove(pathutil::ToFs(project.GetFolder() + "ftpsync.dat").c_str());
    return true;
}
