#pragma once
// The tooltip of a toolbar button: the string-table text whose id is the button's command id,
// cut to 79 characters; empty when there is no such text.
#include "platform/CString.h"

CString GetToolTipText(unsigned commandId);
