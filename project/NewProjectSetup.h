#pragma once
// What every new project gets once its files are in place, whichever way it was made: a new
// identity under the typed name, the description and contact texts of the wizard's information
// page (the project fields "{Project Company}" to "{Project URL}"), the date names of the program's
// language and, from the colour-scheme page, the chosen colours.
#include "platform/CString.h"

class CCDBProject;
class CCDBProjectSettings;

constexpr int kNewProjectFieldCount = 11;

// The description and the eleven contact texts; the string table's sample texts until the user
// changes them.
struct CNewProjectInfo {
    CString description;
    CString fields[kNewProjectFieldCount];  // in the order of GetNewProjectFieldKey

    // Strings 14405 (description) and 14406-14416.
    static CNewProjectInfo MakeDefault();
};

// "{Project Company}", "{Project Company Short}", "{Project Address}", "{Project PostalCode}",
// "{Project City}", "{Project Region}", "{Project Country}", "{Project Phone}", "{Project Fax}",
// "{Project Email}", "{Project URL}"; empty outside 0-10.
const char* GetNewProjectFieldKey(int index);

// A new id, the typed name, the file name (file and extension), no page for the content root, the
// root's times now, and picture numbering from the start.
void GiveNewProjectIdentity(CCDBProject& project, const CString& name, const CString& fileName);
// The description and the eleven project fields.
void ApplyNewProjectInfo(CCDBProject& project, const CNewProjectInfo& info);
// Month names, short month names, weekday names (Monday first) and short weekday names from the
// string table (14800-14837).
void ApplyLanguageDateNames(CCDBProjectSettings& settings);
// Colour i of the project takes the red, green, blue and alpha of the scheme's colour i, for every
// i below both counts; names and ids stay. Nothing without a scheme.
void ApplyColorScheme(CCDBProject& project, const CCDBProject* scheme);
