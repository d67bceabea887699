/*
 * Holds the look of a generated picture and moves it to and from archives. The constructor seeds
 * the colours through small helpers, and all six colour-replacement colours start as pure red.
 * Serialize walks one field order for both directions and branches only where files older than 1.2
 * differ: they lack the transform flags and replacement colours, and they name images by resource
 * id. The equality operator ignores id, name and file size. It compares sizes and icon ids only
 * where they change the drawing, so two resolved copies match when they would produce the same
 * picture.
 */
#include "projectdb/CCDBGREStyle.h"

#include "persist/CPSArchive.h"
#include "projectdb/FileVersions.h"
#include "projectdb/NameUtilities.h"

PS_IMPLEMENT_PERSISTENT(CCDBGREStyle)

namespace {

// An opaque colour from RGB bytes; alpha is always 255.
CCDBColor Fixed(uint8_t r, uint8_t g, uint8_t b) { return CCDBColor(CIColorRGBA{r, g, b, 255}); }
// The HSV triple is turned into RGB once, here, so the style stores a fixed RGBA colour with alpha
// 255, never an HSV one.
CCDBColor FromHsv(double hue, double saturation, double value) { return CCDBColor(HsvToRgb(CIColorHSV(hue, saturation, value, 255))); }
// Shared starting value of the six replacement colours, used by the constructor and again when an
// old file has none to load.
CCDBColor TransformDefault() { return Fixed(255, 0, 0); }

// The text run as the style stores it: the text, four colour bytes and the 60 bytes of the font
// record, with no count in front of them.
void SerializeTextRun(CPSArchive& ar, CITextRun& run) {
    if (ar.IsLoading()) {
        ar >> run.m_text;
        uint8_t rgba[4] = {};
        // The colour travels as four raw bytes in r, g, b, a order, the same order the writer
        // uses.
        ar.Read(rgba, sizeof rgba);
        run.m_color = {rgba[0], rgba[1], rgba[2], rgba[3]};
        // When the font bytes cannot be read, the font falls back to a value-initialised LOGFONT
        // instead of keeping whatever it held.
        if (!ar.Read(&run.m_font, sizeof run.m_font)) run.m_font = LOGFONT();
    } else {
        const uint8_t rgba[4] = {run.m_color.r, run.m_color.g, run.m_color.b, run.m_color.a};
        ar << run.m_text;
        ar.Write(rgba, sizeof rgba);
        // The font goes out as its raw in-memory bytes, so this part of the layout is exactly the
        // size of the font record.
        ar.Write(&run.m_font, sizeof run.m_font);
    }
}

// Files before 1.2 named the image by a resource id and kept a colour in HSV form (three floats
// and an alpha byte) that nothing uses any more.
void ReadOldImage(CPSArchive& ar, CCDBImage& image) {
    CString resourceId;
    ar >> resourceId;
    // The image is reset first so no field from its earlier state survives, then becomes a
    // resource image named by the id.
    image = CCDBImage();
    image.m_kind = CCDBImage::kResource;
    image.m_resourceId = resourceId;
    float hsv[3] = {};
    uint8_t alpha = 0;
    // The old HSV floats and alpha byte are read only to step past them in the stream; their
    // values are dropped.
    ar >> hsv[0] >> hsv[1] >> hsv[2];
    ar.Read(&alpha, 1);
}

// Differing icon ids make two images differ only when both are the same kind of document icon; in
// every other pairing this passes and the ordinary image comparison decides.
bool SameIcons(const CCDBImage& a, const CCDBImage& b, const CCDBGREStyle& x, const CCDBGREStyle& y) {
    if (a.m_kind == CCDBImage::kDocPrimaryIcon && b.m_kind == CCDBImage::kDocPrimaryIcon && x.m_primaryIconId != y.m_primaryIconId)
        return false;
    if (a.m_kind == CCDBImage::kDocSecondaryIcon && b.m_kind == CCDBImage::kDocSecondaryIcon &&
        x.m_secondaryIconId != y.m_secondaryIconId)
        return false;
    return true;
}

}  // namespace

// Width and height come from the size; the background starts white, the border black with a dark
// grey dark side, and the four gradient colours are derived from HSV.
CCDBGREStyle::CCDBGREStyle(const CString& name, const CSize& size)
    : m_id(NewGuidString()),
      m_name(name),
      m_width(size.cx),
      m_height(size.cy),
      m_backColor(Fixed(255, 255, 255)),
      m_gradientColor1(FromHsv(240, 1, 1)),
      m_gradientColor2(FromHsv(90, 0, 1)),
      m_gradientColor3(FromHsv(180, 0.5, 0.5)),
      m_gradientColor4(FromHsv(270, 0.5, 0.5)),
      m_borderColor(Fixed(0, 0, 0)),
      m_borderDarkColor(Fixed(64, 64, 64)),
      m_backResetColor(TransformDefault()),
      m_backSourceColor(TransformDefault()),
      m_backNewColor(TransformDefault()),
      m_overlayResetColor(TransformDefault()),
      m_overlaySourceColor(TransformDefault()),
      m_overlayNewColor(TransformDefault()),
      m_textColor(Fixed(0, 0, 0)),
      m_shadowColor(Fixed(0, 0, 0)) {}

void CCDBGREStyle::Serialize(CPSArchive& ar) {
    const bool loading = ar.IsLoading();
    // Saving always writes the current layout; only loading looks at the archive version, e.g. a
    // file below 1.2 makes this false and takes the old branch.
    const bool current = !loading || ar.GetVersion() >= kFileVersion1_2;

    // When saving, the size is packed from the two fields; when loading it is scratch space that
    // is unpacked back into them.
    CSize size{m_width, m_height};
    if (loading) {
        ar >> m_id >> m_name >> size;
        m_width = size.cx;
        m_height = size.cy;
        ar >> m_widthMode >> m_heightMode >> m_gradientMode >> m_borderMode >> m_borderWidth;
        ar >> m_backPlacement >> m_backPadding;
    } else {
        ar << m_id << m_name << size;
        ar << m_widthMode << m_heightMode << m_gradientMode << m_borderMode << m_borderWidth;
        ar << m_backPlacement << m_backPadding;
    }

    // For old files the transform flags are cleared and the six replacement colours are reset
    // because the file carries none, and the two images are read in the old form on either side of
    // the overlay placement and padding.
    if (!current) {
        // No colour replacement before 1.2.
        m_backTransform = m_overlayTransform = false;
        for (CCDBColor* color : {&m_backResetColor, &m_backSourceColor, &m_backNewColor, &m_overlayResetColor,
                                 &m_overlaySourceColor, &m_overlayNewColor})
            *color = TransformDefault();
        ReadOldImage(ar, m_backImage);
        ar >> m_overlayPlacement >> m_overlayPadding;
        ReadOldImage(ar, m_overlayImage);
    } else if (loading) {
        // In the current layout each transform flag follows its own placement block, and reading
        // and writing must keep exactly this order.
        ar >> m_backTransform;
        ar >> m_overlayPlacement >> m_overlayPadding;
        ar >> m_overlayTransform;
    } else {
        ar << m_backTransform;
        ar << m_overlayPlacement << m_overlayPadding;
        ar << m_overlayTransform;
    }

    // The text run sits at the same place in both layouts.
    SerializeTextRun(ar, m_textRun);

    if (loading) {
        ar >> m_hAlign >> m_vAlign >> m_margins;
        ar >> m_smoothText >> m_makeUppercase >> m_makeLowercase >> m_dropShadow;
        ar >> m_shadowAngle >> m_shadowDistance >> m_shadowSize >> m_shadowStrength;
    } else {
        ar << m_hAlign << m_vAlign << m_margins;
        ar << m_smoothText << m_makeUppercase << m_makeLowercase << m_dropShadow;
        ar << m_shadowAngle << m_shadowDistance << m_shadowSize << m_shadowStrength;
    }

    // These nine colours are stored in list order in every version, so reordering the list changes
    // the file format.
    for (CCDBColor* color : {&m_textColor, &m_backColor, &m_gradientColor1, &m_gradientColor2, &m_gradientColor3,
                             &m_gradientColor4, &m_borderColor, &m_borderDarkColor, &m_shadowColor})
        color->Serialize(ar);

    // Only 1.2 and later carry the images and replacement colours at the end; an old file stops
    // before this point, so its images keep what ReadOldImage set.
    if (current) {
        m_backImage.Serialize(ar);
        m_backResetColor.Serialize(ar);
        m_backSourceColor.Serialize(ar);
        m_backNewColor.Serialize(ar);
        m_overlayImage.Serialize(ar);
        m_overlayResetColor.Serialize(ar);
        m_overlaySourceColor.Serialize(ar);
        m_overlayNewColor.Serialize(ar);
    }
}

bool operator==(const CCDBGREStyle& a, const CCDBGREStyle& b) {
    // The resolved text is checked first, so pictures for different texts never compare equal,
    // whatever else they share.
    if (a.m_resolvedText != b.m_resolvedText) return false;
    if (!SameIcons(a.m_backImage, b.m_backImage, a, b) || !SameIcons(a.m_overlayImage, b.m_overlayImage, a, b)) return false;

    if (a.m_widthMode != b.m_widthMode || a.m_heightMode != b.m_heightMode) return false;
    // A width or height counts only in fixed-size mode, e.g. two fit-text styles with widths 80
    // and 120 still compare equal.
    if (a.m_widthMode == CCDBGREStyle::kFixedSize && a.m_width != b.m_width) return false;
    if (a.m_heightMode == CCDBGREStyle::kFixedSize && a.m_height != b.m_height) return false;

    if (a.m_backColor != b.m_backColor || a.m_gradientMode != b.m_gradientMode || a.m_gradientColor1 != b.m_gradientColor1 ||
        a.m_gradientColor2 != b.m_gradientColor2 || a.m_gradientColor3 != b.m_gradientColor3 ||
        a.m_gradientColor4 != b.m_gradientColor4)
        return false;
    if (a.m_borderMode != b.m_borderMode || a.m_borderWidth != b.m_borderWidth || a.m_borderColor != b.m_borderColor ||
        a.m_borderDarkColor != b.m_borderDarkColor)
        return false;
    if (a.m_backPlacement != b.m_backPlacement || a.m_backPadding != b.m_backPadding || a.m_backImage != b.m_backImage ||
        a.m_backTransform != b.m_backTransform || a.m_backResetColor != b.m_backResetColor ||
        a.m_backSourceColor != b.m_backSourceColor || a.m_backNewColor != b.m_backNewColor)
        return false;
    if (a.m_overlayPlacement != b.m_overlayPlacement || a.m_overlayPadding != b.m_overlayPadding ||
        a.m_overlayImage != b.m_overlayImage || a.m_overlayTransform != b.m_overlayTransform ||
        a.m_overlayResetColor != b.m_overlayResetColor || a.m_overlaySourceColor != b.m_overlaySourceColor ||
        a.m_overlayNewColor != b.m_overlayNewColor)
        return false;
    if (a.m_textColor != b.m_textColor) return false;

    // The run is compared as a whole with its own operator==, separately from the style's text
    // colour above.
    if (!(a.m_textRun == b.m_textRun)) return false;

    // Alignment, margins, case changes, smoothing and every shadow setting must also match.
    return a.m_hAlign == b.m_hAlign && a.m_vAlign == b.m_vAlign && a.m_margins == b.m_margins &&
           a.m_smoothText == b.m_smoothText && a.m_makeUppercase == b.m_makeUppercase &&
           a.m_makeLowercase == b.m_makeLowercase && a.m_dropShadow == b.m_dropShadow && a.m_shadowColor == b.m_shadowColor &&
           a.m_shadowAngle == b.m_shadowAngle && a.m_shadowDistance == b.m_shadowDistance &&
           a.m_shadowSize == b.m_shadowSize && a.m_shadowStrength == b.m_shadowStrength;
}
