/*
 * Implements the text style record. The constructor sets defaults of Verdana, 8pt text, black text
 * and borders, and pixel margin and padding. Three predicates inspect the colour fields, and
 * Serialize handles all fields in one fixed order. The plain ints, flags and strings come first,
 * and then the embedded size, colour and image objects serialise themselves. Reading adapts to
 * older files: before 1.1 the system flag and display name are derived, and before 1.2 an extra
 * flag is skipped and the old background record is read past.
 */
#include "projectdb/CCDBStyle.h"

#include "persist/CPSArchive.h"
#include "projectdb/FileVersions.h"

PS_IMPLEMENT_PERSISTENT(CCDBStyle)

namespace {

// Used for the text colour and all four border colours in the constructor.
CCDBColor OpaqueBlack() { return CCDBColor(CIColorRGBA{0, 0, 0, 255}); }

// Only the document primary and secondary kinds count.
bool IsDocumentColor(const CCDBColor& color) {
    return color.m_kind == CCDBColor::kDocPrimary || color.m_kind == CCDBColor::kDocSecondary;
}

// Files before 1.2 kept a resource-image record where the background image now is. Its content
// has no use any more: it is read past.
void SkipOldBackgroundRecord(CPSArchive& ar) {
    // These locals only take values off the stream. One text and one number are reused for every
    // field of their type because nothing is kept.
    CString text;
    int32_t number = 0;
    bool flag = false;
    CCDBColor color;
    ar >> text >> number >> text >> text >> text >> number;  // name, type, description, id, file name, size
    ar >> number;                                            // language
    // Two colours, as in a resource record.
    color.Serialize(ar);
    color.Serialize(ar);
    ar >> number >> flag >> number >> number >> number >> number >> text;  // format, thumbnail, sizes, tool tip
}

}  // namespace

CCDBStyle::CCDBStyle(const CString& name, const CString& displayName, int32_t kind)
    : m_name(name),
      m_kind(kind),
      m_fontFamily("Verdana,sans-serif"),
      m_textColor(OpaqueBlack()),
      m_borderColorTop(OpaqueBlack()),
      m_borderColorBottom(OpaqueBlack()),
      m_borderColorLeft(OpaqueBlack()),
      m_borderColorRight(OpaqueBlack()),
      m_displayName(displayName.IsEmpty() ? name : displayName) {
    // All four sides are 8, so the size is uniform. GetUniformValue gives 8 and, with unit pt, the
    // text is 8pt.
    m_fontSize.m_top = m_fontSize.m_bottom = m_fontSize.m_left = m_fontSize.m_right = 8;
    m_fontSize.m_unit = CCDBStyleSize::kPt;
    // The sides stay 0, but the pixel unit marks margin and padding as set, to 0px.
    m_margin.m_unit = CCDBStyleSize::kPx;
    m_padding.m_unit = CCDBStyleSize::kPx;
}

// Only the kinds are checked, and the colour values play no part.
bool CCDBStyle::HasNoBorder() const {
    return m_borderColorTop.m_kind == CCDBColor::kNone && m_borderColorBottom.m_kind == CCDBColor::kNone &&
           m_borderColorLeft.m_kind == CCDBColor::kNone && m_borderColorRight.m_kind == CCDBColor::kNone;
}

bool CCDBStyle::HasUniformBorderColor() const {
    const CIColorRGBA top = m_borderColorTop.GetRGBA();
    return top == m_borderColorBottom.GetRGBA() && top == m_borderColorLeft.GetRGBA() && top == m_borderColorRight.GetRGBA();
}

bool CCDBStyle::UsesContentColors() const {
    return IsDocumentColor(m_textColor) || IsDocumentColor(m_backColor) || IsDocumentColor(m_borderColorTop) ||
           IsDocumentColor(m_borderColorBottom) || IsDocumentColor(m_borderColorLeft) || IsDocumentColor(m_borderColorRight);
}

void CCDBStyle::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        // Only reading branches on the version. Writing always stores every field.
        const int32_t version = ar.GetVersion();
        ar >> m_name >> m_kind >> m_id >> m_fontFamily;
        ar >> m_fontWeight >> m_fontStyle >> m_fontVariant >> m_textTransform;
        ar >> m_noDecoration >> m_underline >> m_lineThrough >> m_overline;
        ar >> m_textAlign >> m_verticalAlign >> m_letterSpacingMode >> m_lineHeightMode;
        // This flag sits between the line-height mode and the background x mode.
        if (version < kFileVersion1_2) {
            bool dropped = false;  // a flag that later files no longer carry
            ar >> dropped;
        }
        ar >> m_backXMode >> m_backYMode >> m_backRepeat >> m_backAttachment;
        ar >> m_borderStyleTop >> m_borderStyleBottom >> m_borderStyleLeft >> m_borderStyleRight;
        ar >> m_cursor >> m_customSettings;
        if (version >= kFileVersion1_1) {
            ar >> m_system >> m_displayName;
        } else {
            // Same result as the constructor with an empty display name.
            m_system = false;
            m_displayName = m_name;
        }
    } else {
        ar << m_name << m_kind << m_id << m_fontFamily;
        ar << m_fontWeight << m_fontStyle << m_fontVariant << m_textTransform;
        ar << m_noDecoration << m_underline << m_lineThrough << m_overline;
        ar << m_textAlign << m_verticalAlign << m_letterSpacingMode << m_lineHeightMode;
        ar << m_backXMode << m_backYMode << m_backRepeat << m_backAttachment;
        ar << m_borderStyleTop << m_borderStyleBottom << m_borderStyleLeft << m_borderStyleRight;
        ar << m_cursor << m_customSettings;
        ar << m_system << m_displayName;
    }

    // These follow the scalar block in both directions, so their order must match.
    m_fontSize.Serialize(ar);
    m_textColor.Serialize(ar);
    m_letterSpacing.Serialize(ar);
    m_lineHeight.Serialize(ar);
    m_textIndent.Serialize(ar);
    m_margin.Serialize(ar);
    m_padding.Serialize(ar);
    m_backColor.Serialize(ar);

    // Only reading an old file takes this branch. Writing always stores the current image record.
    if (ar.IsLoading() && ar.GetVersion() < kFileVersion1_2) {
        SkipOldBackgroundRecord(ar);
        // The skipped content is dropped and the background image is reset to its default.
        m_backImage = CCDBImage();
    } else {
        m_backImage.Serialize(ar);
    }

    m_backX.Serialize(ar);
    m_backY.Serialize(ar);
    m_borderWidth.Serialize(ar);
    m_borderColorTop.Serialize(ar);
    m_borderColorBottom.Serialize(ar);
    m_borderColorLeft.Serialize(ar);
    m_borderColorRight.Serialize(ar);
}
