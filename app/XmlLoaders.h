#pragma once
// Reading XML files of the system folder into the markup tree.
#include "platform/CString.h"
#include "render/markup/XValidator.h"

// Reads the file, writes every apostrophe as "&#39;" and every backslash-quote pair as "&quot;",
// copies that text to `text` when given, and parses it; a markup error is not reported, the tree
// keeps what was read. False only for a missing, empty or unreadable file.
bool LoadXmlFile(const CString& path, CXValidator& document, CString* text = nullptr);
// Reads and parses the file and decodes the entities of the tree; false for a missing or empty
// file and for markup that does not parse.
bool LoadXmlFileUnescaped(const CString& path, CXValidator& document);
// In every text and attribute value of `node` and below: "&quote;" (sic), "&lt;", "&gt;" and
// "&amp;" become their characters, in this order, so "&amp;lt;" becomes "&lt;".
void UnescapeXmlTree(CXBase* node);
