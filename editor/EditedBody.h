#pragma once
// Turns what the editor read from the edited page (the editable element's markup and text, UTF-8
// as the browser gives them) into the body a document stores: Windows-1252 with the characters
// outside it as numeric character references, the page's scripts and handlers made live again,
// the markup repaired by the tag parser, field display names back in their stored form.
// The rule that matters: markup the parser cannot read is refused as a whole, so a save never
// stores a body cut short.
#include <string_view>

#include "platform/CString.h"

struct CEditedBody {
    CString html;
    CString text;
};

// False, with the parser's message in `error` and `body` untouched, when the markup cannot be
// read.
bool ConvertEditedBody(std::string_view utf8Html, std::string_view utf8Text, CEditedBody& body, CString& error);
