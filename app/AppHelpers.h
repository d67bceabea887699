#pragma once
// Small program-wide text helpers and the process-wide state freed at exit.
#include "platform/CString.h"
#include "platform/CTime.h"

// Replaces, one after another over the whole text: backslash-r, backslash-n, "&quot;", "&#39;",
// "&lt;", "&gt;". "&amp;" stays.
CString UnescapeText(const CString& text);

// The time formatted with `format`, or string 3103 ("Today") for today or a later day, or 3104
// ("Yesterday") for the day before today; " (%H:%M)" follows when the time of day is wanted.
// Days are local calendar days, so a change of daylight saving time does not shift them.
CString FormatRelativeDate(const CTime& time, bool withTimeOfDay, const char* format);

// Help folder + "tour/".
CString GetTourFolder();

// Frees the process-wide state: the field placeholder map and the five catalogues.
void FreeAppCatalogs();
