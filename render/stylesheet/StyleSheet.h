#pragma once
// The project stylesheet: one file in the site folder with the rules that are the same on every
// page, and the style part of each page head (the link to that file and an inline block with the
// rules that depend on the page's document, followed by the layout's link rules).
#include "platform/CString.h"

class CCDBBase;
class CCDBPageTemplate;
class CCDBProject;
class CCDBStyle;

// The rule differs from document to document: a document colour in the style, or a background
// picture that is a document icon or a generated graphic made with document colours or icons.
bool IsDocumentDependentStyle(const CCDBProject& project, const CCDBStyle& style);

// The project file's name with its extension replaced by ".css"; a name without one gets ".css"
// added. Empty while the project has no file name.
CString GetStyleSheetName(const CCDBProject& project);
// The site folder joined with that name; empty while the name is.
CString GetStyleSheetFilePath(const CCDBProject& project);

// Appends the file text: in library order, every style that is not document-dependent as its own
// rule; a style named "normal" (any case) first also gives the p, table, div and li rules. No
// header; an empty library gives an empty text. Returns true.
bool BuildStyleSheetText(CString& out, CCDBProject& project);
// Writes that text to the path (created or truncated). The layout and the editing flag do not
// change the text. False when the file cannot be written.
bool WriteStyleSheetFile(CCDBProject& project, const CCDBPageTemplate* layout, const CString& path, bool editing);

// "<link rel=\"stylesheet\" ... />" CR LF, the address being the escaped stylesheet name.
void AppendStyleSheetLink(CString& out, const CCDBProject& project);
// The page's inline style block: the document-dependent rules for this document, then the
// layout's a, a:visited and a:hover rules and the rule that keeps linked images unframed.
void AppendInlineStyleBlock(CString& out, CCDBProject& project, const CCDBPageTemplate& layout, CCDBBase* document);

// The whole style part of a page head, as the renderer writes it: the link; the file itself when
// `writeFile` (the renderer has not written it yet in this build; a failure leaves the old file
// and the page still links it); and, with a layout, the inline block.
void AppendPageStyleSheet(CString& out, CCDBProject& project, const CCDBPageTemplate* layout, CCDBBase* document,
                          bool writeFile, bool editing);
