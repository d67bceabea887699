#pragma once
// The language of the launcher's one message: "en" until a "-lang:" switch names another.
#include "platform/CString.h"

// "es" 4, "it" 3, "de" 2, "sv" 1, anything else 0.
int GetLanguageIndex();
// Takes `code` only when it is exactly "en", "sv", "de", "it" or "es"; anything else changes nothing.
void SetLanguageFromArg(const CString& code);
// String `baseId` + GetLanguageIndex(); empty when the table lacks it.
CString LoadLocalizedString(unsigned baseId);
