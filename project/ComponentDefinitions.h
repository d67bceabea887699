#pragma once
// Component definitions: per user-interface language, one XML file for each kind of component
// (root element "twkcomponent") gives the component its display name, category and description
// and each configurable variable its label, help text, enumeration texts and default value. The
// stored script of the component is a component file beside the language folders.
//
// Component files are looked up in the user's data folder first (where packages install them),
// then in the system folder; a definition file of the user's hides the system's file of the same
// name.
#include <map>
#include <memory>
#include <vector>

#include "platform/CString.h"

class CCDBComp;

// The system folder + "components/".
CString GetComponentsFolder();
// The user's data folder + "components/"; empty without a user data folder.
CString GetUserComponentsFolder();

// The path of a stored script file named by a definition's "filename" (one plain file name);
// empty when it names a path or no folder holds it.
CString FindComponentScriptFile(const CString& fileName);

// From a component's main class name (the definition's "id" as written) to the definition text.
using ComponentFileMap = std::map<CString, CString>;

// Fills the map from the definition files of the current language; a later file with the same
// id replaces an earlier one. Unreadable files and files without "twkcomponent" are skipped.
bool BuildComponentFileMap(ComponentFileMap& map);
// The definition of the component's main class; false (text unchanged) for a null component, one
// without script or main class, or a class the map lacks.
bool FindComponentFile(CString& text, const CCDBComp* component, const ComponentFileMap& map);
// Applies a definition to the component's main class: labels, descriptions and enumeration texts
// of its variables, its class attributes, and with setDefaults the default texts of its string
// variables. A definition that does not fit the script (an unknown variable, a variable without
// "Name", enumeration texts of another count) gives false; the variables handled before the misfit
// keep their changes and the class attributes stay. `problem`, when given, receives what did not fit.
bool ApplyComponentXml(CCDBComp* component, const CString& definition, bool setDefaults, CString* problem = nullptr);

// A definition as the Insert Component dialog lists it.
struct ComponentDefinition {
    CString name;
    CString type;
    CString description;
    CString filename;
    CString definition;  // the whole text of the file
};

// The definitions of the current language that name a display name and a script file. Without
// server-framework profiles the components that need the framework are left out.
std::vector<ComponentDefinition> LoadComponentDefinitions(bool serverProfilesAvailable);
// A new component read from the definition's script file with the definition applied (defaults
// included); null when the file cannot be read or the definition does not fit it, and `problem`,
// when given, says which. The caller names, numbers and places it.
std::unique_ptr<CCDBComp> CreateComponentFromDefinition(const ComponentDefinition& definition, CString* problem = nullptr);

// A component of a components folder with its English definition applied (defaults included): the
// tools that write the sample and the templates place the program's components with it. Null when
// the compiled file or the definition is missing or does not fit.
std::unique_ptr<CCDBComp> LoadFolderComponent(const CString& componentsFolder, const CString& mainClass);
