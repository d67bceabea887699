/*
 * A tooltip is its command id's string, cut to 79 characters.
 */
#include "app/ui/model/ToolTipText.h"

#include "app/StringTable.h"

CString GetToolTipText(unsigned commandId) { return LoadStringById(commandId).Left(79); }
