#pragma once
// The style of a generated graphic (a heading, button or menu item drawn as a picture from a
// text): size rules, background fill or gradient, background and overlay images with colour
// replacement, border, text font, colour and placement, and a drop shadow.
#include <cstdint>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/TextRun.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBImage.h"

class CCDBBase;
class CCDBProject;

class CCDBGREStyle : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBGREStyle)
public:
    enum SizeMode : int32_t { kFitText = 0, kFitImage = 1, kFixedSize = 2 };
    enum GradientMode : int32_t { kNoGradient = 0, kVertical, kHorizontal, kReflectedVertical, kReflectedHorizontal, kFourColor };
    enum BorderMode : int32_t { kNoBorder = 0, kNormalBorder, k3DBorder };
    enum Placement : int32_t {
        kNoImage = 0, kLeft, kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kCenter, kResizeToFit, kCopySplit,
    };

    // A new id; width and height from the size, every other field at its default.
    explicit CCDBGREStyle(const CString& name = CString(), const CSize& size = CSize());
    // Copies keep every field, the id, name, resolved texts and file size included.
    CCDBGREStyle(const CCDBGREStyle&) = default;
    CCDBGREStyle& operator=(const CCDBGREStyle&) = default;
    ~CCDBGREStyle() override = default;

    // Writes the 1.2 record; the resolved texts and the file size are never stored.
    void Serialize(CPSArchive& ar) override;

    // Makes this style the resolved copy of `source` for a text and a document (which may be
    // null): the source's id and no name, every colour a fixed one with the value it stands for,
    // the text and the document's icon ids noted. Two resolutions compare equal exactly when
    // they draw the same picture.
    void Resolve(const CCDBGREStyle& source, const CString& text, const CCDBProject* project, const CCDBBase* document);

    CCDBColor GetTextColor() const { return m_textColor; }
    CCDBColor GetShadowColor() const { return m_shadowColor; }
    CCDBColor GetBackColor() const { return m_backColor; }
    CCDBColor GetGradientColor1() const { return m_gradientColor1; }
    CCDBColor GetGradientColor2() const { return m_gradientColor2; }
    CCDBColor GetGradientColor3() const { return m_gradientColor3; }
    CCDBColor GetGradientColor4() const { return m_gradientColor4; }
    CCDBColor GetBackImageResetColor() const { return m_backResetColor; }
    CCDBColor GetBackImageSourceColor() const { return m_backSourceColor; }
    CCDBColor GetBackImageNewColor() const { return m_backNewColor; }
    CCDBColor GetBorderColor() const { return m_borderColor; }
    CCDBColor GetBorderDarkColor() const { return m_borderDarkColor; }
    CCDBColor GetOverlayResetColor() const { return m_overlayResetColor; }
    CCDBColor GetOverlaySourceColor() const { return m_overlaySourceColor; }
    CCDBColor GetOverlayNewColor() const { return m_overlayNewColor; }
    CRect GetMargins() const { return m_margins; }
    CString GetPrimaryIconId() const { return m_primaryIconId; }
    CString GetSecondaryIconId() const { return m_secondaryIconId; }

    // Whether two resolved styles draw the same picture. Id, name and file size play no part;
    // widths and heights count only where they are fixed, icon ids only where an image is that
    // document icon.
    friend bool operator==(const CCDBGREStyle& a, const CCDBGREStyle& b);

    CString m_id;
    CString m_name;  // in a cache entry: the number that names its picture
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_widthMode = kFixedSize;
    int32_t m_heightMode = kFixedSize;
    CCDBColor m_backColor;
    int32_t m_gradientMode = kNoGradient;
    CCDBColor m_gradientColor1;
    CCDBColor m_gradientColor2;
    CCDBColor m_gradientColor3;  // the last two are used by the four-colour gradient only
    CCDBColor m_gradientColor4;
    int32_t m_borderMode = kNoBorder;
    int32_t m_borderWidth = 1;
    CCDBColor m_borderColor;      // also the light side of a 3D border
    CCDBColor m_borderDarkColor;  // the dark side of a 3D border
    int32_t m_backPlacement = kCopySplit;
    CRect m_backPadding;
    CCDBImage m_backImage;
    bool m_backTransform = false;  // replace the source colour of the image with the new one
    CCDBColor m_backResetColor;    // what the style page puts back as source colour
    CCDBColor m_backSourceColor;
    CCDBColor m_backNewColor;
    int32_t m_overlayPlacement = kLeft;
    CRect m_overlayPadding;
    CCDBImage m_overlayImage;
    bool m_overlayTransform = false;
    CCDBColor m_overlayResetColor;
    CCDBColor m_overlaySourceColor;
    CCDBColor m_overlayNewColor;
    CCDBColor m_textColor;  // drawn instead of the text run's own colour
    CITextRun m_textRun;    // its font is the text font
    int32_t m_hAlign = 0;   // 0 left, 1 centre, 2 right
    int32_t m_vAlign = 1;   // 0 top, 1 middle, 2 bottom
    CRect m_margins;
    bool m_smoothText = true;
    bool m_makeUppercase = false;
    bool m_makeLowercase = false;
    bool m_dropShadow = false;
    CCDBColor m_shadowColor;
    int32_t m_shadowAngle = 120;
    int32_t m_shadowDistance = 3;
    int32_t m_shadowSize = 0;
    int32_t m_shadowStrength = 0;

    // Set by resolving for a text and a document; not stored.
    CString m_resolvedText;
    CString m_primaryIconId;
    CString m_secondaryIconId;
    int32_t m_fileSize = 0;  // of the generated picture; set by the renderer, not stored
};
