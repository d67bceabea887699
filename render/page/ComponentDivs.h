#pragma once
// Text operations on a layout's HTML around the components' divs (a div whose id is the
// component's name). Divs are found by text search on a lower-cased copy; lower-casing keeps
// every position, so the positions found apply to the HTML itself.
#include <vector>

#include "platform/CString.h"

class CCDBComp;
class CCDBPageTemplate;

// Whether the HTML holds "<div id=\"<name>\"", ignoring case.
bool HasComponentDiv(const CString& html, const CCDBComp* component);
// The HTML with the content of the component's div dropped (its start and end tags stay).
CString ClearComponentDiv(const CString& html, const CCDBComp* component);
// ClearComponentDiv for each component in order, each on the previous result.
CString ClearComponentDivs(const CString& html, const std::vector<const CCDBComp*>& components);
// Deletes from the layout every component whose div its HTML no longer holds; the others keep
// their order.
void RemoveUnplacedComponents(CCDBPageTemplate& layout);
// Double quote, "<" and ">" as entities; "&" stays, so an entity already typed stays as typed.
CString HtmlEscapeAttribute(const CString& text);

namespace componentdivs {

// The lower-cased start of the component's div with its quoted id: "<div id=\"<name>\"".
CString QuotedIdStart(const CCDBComp* component);

// The position of the "</div" that closes the div whose start tag begins at `start` in the
// lower-cased HTML; -1 when it is not closed.
int FindMatchingDivEnd(const CString& lowerHtml, int start);

}  // namespace componentdivs
