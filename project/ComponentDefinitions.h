#pragma once
// Component definitions of the current language (components/<lang>/*.xml in the system folder):
// each gives a component kind its display name, category and description and gives each of its
// settings a label, help text and enumeration texts. Applying a definition re-labels a component
// in the language of the running program; the values the user set stay.
#include <map>

#include "platform/CString.h"

class CCDBComp;

// System folder + "components/".
CString GetComponentsFolder();
// Main-class name (the `id` of twkcomponent, as written) to the definition text as read. A file
// that cannot be read or has no twkcomponent element or id is skipped; of two files with one id
// the later in name order wins. Always true.
bool BuildComponentFileMap(std::map<CString, CString>& map);
// The definition of the component's main class: false, `text` untouched, for a component without
// script or main class or a class the map lacks.
bool FindComponentFile(CString& text, const CCDBComp* component, const std::map<CString, CString>& map);
// Takes names, descriptions and enumeration texts of the main class and its variables from the
// definition; with setDefaults a present `value` also becomes a string variable's value unless
// its enumeration is fixed. False for a definition without twkcomponent, id, name or variables,
// or one that does not fit the script (an unknown variable, one without a Name attribute,
// enumeration texts of another count): the variables before the misfit keep their new texts, the
// rest and the class attributes stay as they were.
bool ApplyComponentXml(CCDBComp* component, const CString& definition, bool setDefaults);
