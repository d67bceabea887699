#pragma once
// Turns a link action into the two texts a page needs: an address for an href attribute and a
// script statement that navigates the same way. Used by the link pass, the component property
// preparation and the link editor.
#include "platform/CString.h"

class CCDBBase;
class CCDBHelperAction;

// A link whose target does not exist: a harmless address and statement; nothing else changes.
void MakeVoidActionLink(CCDBHelperAction& action);

// Fills Href and HrefJS for the address, the action's anchor and its window settings. Quotes
// are taken out of the address; the window name is escaped for the script, and the href of a
// new window is made safe for a "javascript:" address inside a double-quoted attribute.
void BuildActionLink(CCDBHelperAction& action, const CString& address);

// For a document: TargetEnabled from its enabled flag and the link to its file. A null node, the
// root or a group leaves the action as it was (callers make it void first).
void ResolveActionLink(CCDBHelperAction& action, const CCDBBase* node);
