#pragma once
// The standard palette's 28 colour roles by position (page, document, header, footer, info,
// separator, link, two menus, four custom colours): the names old project files are brought to,
// and the colour list of the program's colour schemes.
constexpr int kStandardSiteColorCount = 28;

// Empty outside 0-27.
const char* GetStandardSiteColorName(int index);
const char* GetStandardSiteColorShortName(int index);
