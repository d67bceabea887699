#pragma once
// Field placeholders: the process-wide map from the stored form ("{Current Date}") to the
// display form of the current language, built from string 7000 ("{Internal}=Display" entries
// separated by '|'). Documents and scripts keep the stored form; editors show the display form.
#include "platform/CString.h"

// Fills the map from string 7000; a missing string leaves the map as it is. Each piece is split at
// its first "}="; pieces without one are skipped; a later key replaces an earlier one.
void LoadFieldNameMap();
// Empties the map.
void FreeFieldNameMap();

// For every entry in byte order of the stored names, every stored name becomes its display name.
CString LocalizeFieldNames(const CString& text);
// For every entry in the same order, every display name becomes its stored name.
CString DelocalizeFieldNames(const CString& text);
// The display name, or the argument itself when the map lacks it.
CString GetFieldDisplayName(const CString& internalName);
