#pragma once
// Whole-file input and output, and opening a web address through a local redirect page.
#include "platform/CString.h"

// The text with & < > " ' written as character references, for element content and attribute
// values alike.
CString HtmlEscape(const CString& text);
// True for an http:// or https:// address (either letter case).
bool IsWebAddress(const CString& url);
// Creates or truncates the file and writes the text's bytes; false when it cannot be written.
bool SaveStringToFile(const CString& path, const CString& text);
// The whole file as 8-bit text: false for a missing or unreadable file (output empty), true with
// an empty output for an empty file.
bool LoadFileToString(const CString& path, CString& text);
// Gives the file or folder its owner's write permission (and, for a folder, the right to list and
// enter it), as clearing a read-only attribute does; a link is left alone. False when it fails.
bool MakeWritableByOwner(const CString& path);
// Writes a page at `path` that forwards to the http or https address `url`, and hands the page to
// the desktop's browser. False when the address is not http(s) or the page cannot be written.
bool OpenRedirectPage(const CString& title, const CString& url, const CString& path);
