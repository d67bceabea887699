#pragma once
// The rules of the project's list of graphic styles as the style dialogs change it: names are
// trimmed and unique without regard to case (pages and menus find styles by name as well as by
// id), a new style starts blank at 150 x 30 pixels or as a copy of another under a new id.
#include <vector>

#include "platform/CString.h"

class CCDBGREStyle;
class CCDBProject;

// Why a name is refused; kGreNameAccepted when it is not.
enum GreNameCheck : unsigned {
    kGreNameAccepted = 0,
    kGreNameEmpty = 11000,
    kGreNameTaken = 11001,
};

// The message shown for a refused name.
CString GreStyleNameMessage(GreNameCheck check);
// The name as stored: white space removed at both ends.
CString TrimGreStyleName(const CString& typed);
// Checks a trimmed name against the project's styles, leaving out `renamed` (a style may keep
// its own name in another letter case).
GreNameCheck CheckGreStyleName(const CCDBProject& project, const CString& name, const CCDBGREStyle* renamed = nullptr);

// Appends a new style named `name` (checked by the caller): a copy of `cloneSource` under a new
// id, or a blank style of 150 x 30 pixels when there is no source.
CCDBGREStyle* AddGreStyle(CCDBProject& project, const CString& name, const CCDBGREStyle* cloneSource);
// Trims and checks the name, then gives it to the style; the style keeps its name when refused.
GreNameCheck RenameGreStyle(CCDBProject& project, CCDBGREStyle& style, const CString& typed);
// Removes the style from the list and deletes it; false when it is not in the list.
bool DeleteGreStyle(CCDBProject& project, const CCDBGREStyle* style);

// The project's styles in the order the lists show them: by name, without regard to case.
std::vector<CCDBGREStyle*> GreStylesByName(const CCDBProject& project);
