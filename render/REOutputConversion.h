#pragma once
// What the page renderer calls to turn a layout's or a document body's stored markup into the
// markup of the page: parse, run the pass sequence for the mode, write, replace the characters
// outside ASCII by their entities.
#include "platform/CString.h"

class CCDBBase;
class CCDBProject;

// Both replace `html` with the converted text. On markup the parser cannot read (or a failure
// inside a pass) they throw CXError and leave `html` as it was.
void ConvertLayoutMarkup(CCDBProject* project, CCDBBase* document, bool editing, bool layoutView, int alignment,
                         CString& html);
void ConvertBodyMarkup(CCDBProject* project, CCDBBase* document, bool editing, bool layoutView, CString& html);
