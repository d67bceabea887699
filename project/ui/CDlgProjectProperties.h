#pragma once
// "Project Properties": the sheet of the Info, Fields, Keywords, Deployment and Advanced pages.
// Nothing reaches the project before OK, except a start-page rename that the connection test
// made with the user's consent (that one stays even when the sheet is cancelled).
class CCDBProject;
class wxWindow;

struct ProjectPropertiesOutcome {
    bool confirmed = false;          // the sheet ended with OK
    bool deploymentChanged = false;  // the upload state no longer describes the FTP target
    bool startNameChanged = false;
};

enum ProjectPropertiesPage { kPageInfo = 0, kPageFields, kPageKeywords, kPageDeployment, kPageAdvanced };

ProjectPropertiesOutcome RunProjectPropertiesSheet(CCDBProject& project, wxWindow* parent, int startPage);
// What follows the sheet when the project may have changed: drops the upload state file when the
// FTP target changed. True when the pages must be built again (OK, or a renamed start page).
bool ApplyProjectPropertiesOutcome(const CCDBProject& project, const ProjectPropertiesOutcome& outcome);
