#pragma once
// A text style: one CSS rule for an element, a class or an id, with every property the program
// expresses and a free text of further declarations.
#include <cstdint>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBImage.h"
#include "projectdb/CCDBStyleSize.h"

class CCDBProject;

class CCDBStyle : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBStyle)
public:
    enum Kind : int32_t { kElement = 0, kClass = 1, kId = 2 };

    // The display name is the name when empty. Id -1 until a style library numbers it.
    explicit CCDBStyle(const CString& name = CString(), const CString& displayName = CString(), int32_t kind = kElement);
    // Copies keep every field, the id, system flag and display name included.
    CCDBStyle(const CCDBStyle&) = default;
    CCDBStyle& operator=(const CCDBStyle&) = default;
    ~CCDBStyle() override = default;

    void Serialize(CPSArchive& ar) override;
    // The caller owns the copy.
    CCDBStyle* Clone() const { return new CCDBStyle(*this); }

    CString GetName() const { return m_name; }
    CString GetDisplayName() const { return m_displayName; }
    CString GetCustomSettings() const { return m_customSettings; }

    // All four border colours are of kind none.
    bool HasNoBorder() const;
    // The four border colours hold the same four bytes (kinds and references not looked at).
    bool HasUniformBorderColor() const;
    // The text, background or a border colour is a document colour.
    bool UsesContentColors() const;
    // The background image is a document icon, or a generated graphic whose graphic style uses
    // document colours or a document icon: the rule then differs from document to document.
    bool DependsOnDocument(const CCDBProject& project) const;

    CString m_name;
    int32_t m_kind = kElement;
    int32_t m_id = -1;
    CString m_fontFamily;
    CCDBStyleSize m_fontSize;  // only a uniform size means anything
    CCDBColor m_textColor;
    int32_t m_fontWeight = 0;   // 0 not set, 1 bold, other normal
    int32_t m_fontStyle = 0;    // 0 not set, 1 italic, other normal
    int32_t m_fontVariant = 0;  // 0 not set, 1 small-caps, other normal
    int32_t m_textTransform = 0;
    bool m_noDecoration = false;
    bool m_underline = false;
    bool m_lineThrough = false;
    bool m_overline = false;
    int32_t m_textAlign = 0;
    int32_t m_verticalAlign = 0;
    int32_t m_letterSpacingMode = 0;  // 0 not set, 2 the length below, other normal
    CCDBStyleSize m_letterSpacing;
    int32_t m_lineHeightMode = 0;     // as the letter-spacing mode
    CCDBStyleSize m_lineHeight;
    CCDBStyleSize m_textIndent;
    CCDBStyleSize m_margin;
    CCDBStyleSize m_padding;
    CCDBColor m_backColor;
    CCDBImage m_backImage;
    int32_t m_backXMode = 0;  // 0 not set, 1-3 keywords, 4 the length below
    CCDBStyleSize m_backX;
    int32_t m_backYMode = 0;
    CCDBStyleSize m_backY;
    int32_t m_backRepeat = 0;
    int32_t m_backAttachment = 0;
    CCDBStyleSize m_borderWidth;  // unit 0: the style sets no border at all
    int32_t m_borderStyleTop = 1;
    int32_t m_borderStyleBottom = 1;
    int32_t m_borderStyleLeft = 1;
    int32_t m_borderStyleRight = 1;
    CCDBColor m_borderColorTop;
    CCDBColor m_borderColorBottom;
    CCDBColor m_borderColorLeft;
    CCDBColor m_borderColorRight;
    int32_t m_cursor = 0;
    CString m_customSettings;  // appended to the rule as it stands
    bool m_system = false;     // may not be renamed
    CString m_displayName;
};
