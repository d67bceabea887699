#pragma once
// The rules of the graphic style sheet's pages, free of the window kit: the entries of their
// lists, how the size and family boxes read and show the font, and how a chosen background or
// overlay picture sets the colours of its colour transformation.
#include <vector>

#include "platform/CString.h"
#include "platform/ColorRGBA.h"
#include "platform/Geometry.h"

class CCDBColor;
class CCDBGREStyle;
class CCDBImage;
class CCDBProject;

// One entry of a list: the string-table text and the number stored for it.
struct CGreChoice {
    unsigned textId;
    int value;
};
const std::vector<CGreChoice>& GreHorizontalAlignments();
const std::vector<CGreChoice>& GreVerticalAlignments();
const std::vector<CGreChoice>& GreGradientKinds();
const std::vector<CGreChoice>& GreImagePlacements();
// The index of the entry that stores `value`, or -1: a stored value outside the list selects none.
int FindGreChoice(const std::vector<CGreChoice>& choices, int value);

// The size box: "Default" (height 0), then the usual point sizes.
std::vector<CString> GreFontSizeTexts();
// The box's text shows the height without its sign.
CString FormatGreFontSize(int fontHeight);
// The height stored for the box's text: minus its number ("12" gives -12; "Default" and text
// without digits give 0).
int ParseGreFontSize(const CString& text);

// The family box: the installed families in order without regard to case, and the stored face
// as one more entry when it is not installed, so that opening a style never changes its face.
struct CGreFamilyList {
    std::vector<CString> names;
    int selected = -1;  // the stored face; the first entry when there is none
};
CGreFamilyList MakeGreFamilyList(std::vector<CString> installed, const CString& storedFace);
// A face name as the style's font record holds it (at most 31 characters).
CString LimitGreFaceName(const CString& face);

// The fields of one of the style's two pictures: the background or the overlay.
struct CGreImageFields {
    CCDBImage* image;
    int32_t* placement;
    CRect* padding;
    bool* transform;
    CCDBColor* resetColor;
    CCDBColor* sourceColor;
    CCDBColor* newColor;
};
CGreImageFields GreBackgroundFields(CCDBGREStyle& style);
CGreImageFields GreOverlayFields(CCDBGREStyle& style);

// The colour a newly chosen picture's transformation starts from: the background colour its file
// name carries ("__bg#RRGGBB", any letter case), else mid grey. `hasHint` says which.
CIColorRGBA GreImageStartColor(const CCDBProject* project, const CCDBImage& image, bool* hasHint = nullptr);
// A picture was chosen: its reset, source and new colours become that fixed colour.
void SetGreImageStartColors(const CGreImageFields& fields, const CIColorRGBA& color);
