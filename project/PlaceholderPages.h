#pragma once
// Placeholder pages: every document page that does not exist yet in the site folder is created
// holding a single blank, so that links between pages lead somewhere before the first build.
class CCDBBase;
class CCDBProject;

// For the node (the content root when null) and every node below it. An existing file is never
// touched; a file name that is not one plain name is skipped; failures are ignored.
void CreatePlaceholderPages(CCDBProject& project, CCDBBase* node);
