#pragma once
// The record of the Change Layout dialog: the project's layouts in list order, the one in use
// selected, and whether the children change too.
#include <vector>

#include "platform/CString.h"

class CCDBPageTemplate;
class CCDBProject;

struct CChangeLayoutChoice {
    CString layoutId;          // preset by the caller; the chosen layout's id after OK
    bool allChildren = false;  // "Change layout on all children."
};

// The layouts the list shows, in the project's order.
std::vector<CCDBPageTemplate*> GetLayoutChoices(const CCDBProject& project);
// The entry of the layout with that id, else the first; -1 without layouts.
int FindLayoutChoice(const std::vector<CCDBPageTemplate*>& layouts, const CString& layoutId);
// OK: the layout at `index` becomes the choice. False, the dialog stays open, when there is none.
bool AcceptLayoutChoice(const std::vector<CCDBPageTemplate*>& layouts, int index, CChangeLayoutChoice& choice);
