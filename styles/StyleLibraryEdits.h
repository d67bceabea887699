#pragma once
// The changes the styles dialog makes to a project's text styles: names checked against the
// library, styles added, renamed (with every use of the old class name) and deleted. Nothing
// here shows a message; the checks say which one to show.
#include "platform/CString.h"

class CCDBProject;
class CCDBStyle;
class CCDBStyleLib;

// The CSS class name of a typed style name: letters, digits and "_" in lower case, with an "a"
// in front of a name that would not start with a letter.
CString MakeStyleClassName(const CString& typedName);
// A style of the library has this display name (without regard to case).
bool ContainsDisplayName(const CCDBStyleLib& library, const CString& displayName);

enum class StyleNameCheck { kOk, kEmpty, kNoClassName, kTaken };

// A name for a new style, already trimmed: neither the name nor its class name may be in use.
StyleNameCheck CheckNewStyleName(const CCDBStyleLib& library, const CString& name, CString& className);
// A new name for the style, as typed: keeping its own name or class name (case-sensitive) is no
// conflict; otherwise no style, itself included, may hold the name or class name in any case.
StyleNameCheck CheckStyleRename(const CCDBStyleLib& library, const CCDBStyle& style, const CString& name,
                                CString& className);

// A copy of the clone source with the new names and no system flag, or a blank class style with
// the defaults of new styles; appended to the library, which numbers it.
CCDBStyle* AddNewStyle(CCDBStyleLib& library, const CCDBStyle* cloneSource, const CString& className,
                       const CString& name);
// Gives the style its new names and rewrites every use of its old class name in the project.
void RenameStyle(CCDBProject& project, CCDBStyle& style, const CString& name, const CString& className);
// Every exact class="old" in document bodies and layouts becomes class="new" (several classes in
// one attribute stay as they are); components' style settings and menu item styles that name
// the old class get the new one.
void RenameStyleReferences(CCDBProject& project, const CString& oldName, const CString& newName);
// Removes and deletes the style; false when the library does not hold it.
bool DeleteStyle(CCDBStyleLib& library, const CCDBStyle* style);
