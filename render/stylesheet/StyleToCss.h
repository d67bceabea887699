#pragma once
// The one writer of a text style's CSS: the stylesheet file, the inline block of each page, the
// body tag, the script host's style requests and the style previews all go through it.
#include "platform/CString.h"

class CCDBBase;
class CCDBGREStyle;
class CCDBImage;
class CCDBProject;
class CCDBStyle;

// Appends the style's declarations, each written as prefix + "property:value;" + suffix. With a
// selector they form a rule (selector " {" CR LF ... "}" CR LF); with an empty one they are
// appended bare. A null style or one without declarations appends nothing. The project and the
// document may be null: colours, pictures and icons that need them are then left out.
void StyleToCss(CCDBProject* project, CString& out, const CCDBStyle* style, const CString& selector,
                CCDBBase* document, const CString& prefix, const CString& suffix);

// The rule under the style's own selector ("." + name for a class, "#" + name for an id, the name
// alone for an element), a tab before and CR LF after each declaration.
void WriteStyleRule(CCDBProject* project, CString& out, const CCDBStyle* style, CCDBBase* document);

// The graphic style of a generated background picture: the reference is looked up as the id the
// project stores, then as a style name, which is how pictures made in the editor refer to it.
// Null for other kinds of picture and for a style that is not there.
CCDBGREStyle* FindBackgroundGreStyle(const CCDBProject& project, const CCDBImage& image);
