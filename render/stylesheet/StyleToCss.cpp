/*
 * Turns a project style into CSS. StyleToCss runs the style through the Write helpers in a fixed
 * order (font, text, box model, background, borders, then cursor and the style's raw custom
 * settings). All of them append to one CssWriter, which puts the prefix and suffix around each
 * declaration and resolves colours and background images against the project and the page's
 * document. Nothing is written when no declaration came out; an empty selector gives the bare
 * declarations, and any other selector a braced rule. WriteStyleRule derives that selector from
 * the style's kind and name.
 */
#include "render/stylesheet/StyleToCss.h"

#include "imaging/GreImageSource.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyle.h"
#include "projectdb/CssKeywords.h"

namespace {

constexpr const char* kRuleEnd = "\r\n";

// Collects the declarations of one style in their fixed order.
class CssWriter {
public:
    // The prefix and suffix are held by reference, so the writer must not outlive the strings it
    // was given; StyleToCss keeps it local.
    CssWriter(CCDBProject* project, CCDBBase* document, const CString& prefix, const CString& suffix)
        : m_project(project), m_document(document), m_prefix(prefix), m_suffix(suffix) {}

    // E.g. with a tab prefix and a CR LF suffix, Declare("font-weight", "bold") adds a tab,
    // "font-weight:bold;", then CR LF.
    void Declare(const char* property, const CString& value) {
        m_text += m_prefix;
        m_text += property;
        m_text += ':';
        m_text += value;
        m_text += ';';
        m_text += m_suffix;
    }
    // Raw text gets no colon or semicolon; it is added as stored between the prefix and suffix.
    void DeclareRaw(const CString& text) { m_text += m_prefix + text + m_suffix; }

    // "#RRGGBB", or empty for no colour and for one that does not resolve here.
    CString ColorText(const CCDBColor& color) const {
        if (color.m_kind == CCDBColor::kNone) return CString();
        return color.ToHexString(m_project, m_document);
    }
    void DeclareColor(const char* property, const CCDBColor& color) {
        CString text = ColorText(color);
        // A colour that resolves to nothing leaves out the whole declaration.
        if (!text.IsEmpty()) Declare(property, text);
    }

    CString BackgroundAddress(const CCDBImage& image) const;

    const CString& Text() const { return m_text; }

private:
    CString IconAddress(const CString& iconId) const {
        // Document icons need a document; without one the address is empty and the background
        // image is left out.
        if (!m_document) return CString();
        return m_project->GetResourceUrlById(iconId);
    }

    CCDBProject* m_project;
    CCDBBase* m_document;
    const CString& m_prefix;
    const CString& m_suffix;
    CString m_text;
};

CString CssWriter::BackgroundAddress(const CCDBImage& image) const {
    // An empty address from any branch makes WriteBackground skip the image and every declaration
    // that depends on it.
    if (!m_project) return CString();
    switch (image.m_kind) {
        case CCDBImage::kResource:
            return m_project->GetResourceUrlById(image.m_resourceId);
        case CCDBImage::kGraphic: {
            CCDBGREStyle* greStyle = FindBackgroundGreStyle(*m_project, image);
            if (!greStyle) return CString();
            CString address, expanded;
            int width = 0, height = 0, fileSize = 0;
            // Only the address is used; the expanded text, the size and the file size are
            // discarded.
            if (!GetGreImage(m_project, m_document, greStyle, image.m_greText, address, expanded, width, height, fileSize))
                return CString();
            return address;
        }
        case CCDBImage::kDocPrimaryIcon:
            return IconAddress(m_document ? m_document->GetPrimaryIconId() : CString());
        case CCDBImage::kDocSecondaryIcon:
            return IconAddress(m_document ? m_document->GetSecondaryIconId() : CString());
        default:
            return CString();
    }
}

CString Length(int value, int32_t unit) { return CString::Formatted("%d", value) + FormatCssUnit(unit); }

// CSS wants top, right, bottom, left; sizes store top, bottom, left, right.
CString FourSides(const CCDBStyleSize& size) {
    // E.g. top 1, bottom 2, left 3, right 4 come out as 1 4 2 3, each followed by the unit text.
    return Length(size.m_top, size.m_unit) + " " + Length(size.m_right, size.m_unit) + " " +
           Length(size.m_bottom, size.m_unit) + " " + Length(size.m_left, size.m_unit);
}

// A box size (margin, padding, border width): one value when uniform, else all four.
CString BoxValue(const CCDBStyleSize& size) {
    // A uniform size writes only its top value.
    return size.IsUniform() ? Length(size.m_top, size.m_unit) : FourSides(size);
}

// 0 not set, 1 the keyword, anything else "normal".
CString OnOffValue(int32_t choice, const char* keyword) { return choice == 1 ? CString(keyword) : CString("normal"); }

void WriteFont(CssWriter& css, const CCDBStyle& style) {
    if (!style.m_fontFamily.IsEmpty()) css.Declare("font-family", style.m_fontFamily);
    // A single-value size; its first value counts even when the other three differ.
    if (style.m_fontSize.m_unit != CCDBStyleSize::kNoUnit)
        css.Declare("font-size", Length(style.m_fontSize.m_top, style.m_fontSize.m_unit));
    css.DeclareColor("color", style.m_textColor);
    // 0 skips the declaration; OnOffValue maps the other values.
    if (style.m_fontWeight != 0) css.Declare("font-weight", OnOffValue(style.m_fontWeight, "bold"));
    if (style.m_fontStyle != 0) css.Declare("font-style", OnOffValue(style.m_fontStyle, "italic"));
    if (style.m_fontVariant != 0) css.Declare("font-variant", OnOffValue(style.m_fontVariant, "small-caps"));
    if (style.m_textTransform != 0) css.Declare("text-transform", FormatTextTransform(style.m_textTransform));
}

void WriteDecoration(CssWriter& css, const CCDBStyle& style) {
    // No-decoration wins over the three flags.
    if (style.m_noDecoration) {
        css.Declare("text-decoration", "none");
        return;
    }
    CString keywords;
    const std::pair<bool, const char*> flags[] = {
        {style.m_underline, "underline"}, {style.m_lineThrough, "line-through"}, {style.m_overline, "overline"}};
    // Flags are joined in the order underline, line-through, overline, so underline with overline
    // gives "underline overline".
    for (const auto& [set, keyword] : flags) {
        if (!set) continue;
        if (!keywords.IsEmpty()) keywords += ' ';
        keywords += keyword;
    }
    if (!keywords.IsEmpty()) css.Declare("text-decoration", keywords);
}

void WriteSpacing(CssWriter& css, const char* property, int32_t mode, const CCDBStyleSize& size) {
    // Mode 0 writes nothing, mode 2 the length from the size's top value, and any other mode
    // "normal".
    if (mode == 0) return;
    css.Declare(property, mode == 2 ? Length(size.m_top, size.m_unit) : CString("normal"));
}

void WriteText(CssWriter& css, const CCDBStyle& style) {
    WriteDecoration(css, style);
    if (style.m_textAlign != 0) css.Declare("text-align", FormatTextAlign(style.m_textAlign));
    if (style.m_verticalAlign != 0) css.Declare("vertical-align", FormatVerticalAlign(style.m_verticalAlign));
    const CCDBStyleSize& indent = style.m_textIndent;
    // Only a uniform indent of at least 1 is written; zero, negative or mixed indents give
    // nothing.
    if (indent.IsUniform() && indent.m_top >= 1) css.Declare("text-indent", Length(indent.m_top, indent.m_unit));
    WriteSpacing(css, "letter-spacing", style.m_letterSpacingMode, style.m_letterSpacing);
    WriteSpacing(css, "line-height", style.m_lineHeightMode, style.m_lineHeight);
}

void WriteBox(CssWriter& css, const CCDBStyle& style) {
    // kNoUnit marks a box size as unset.
    if (style.m_margin.m_unit != CCDBStyleSize::kNoUnit) css.Declare("margin", BoxValue(style.m_margin));
    if (style.m_padding.m_unit != CCDBStyleSize::kNoUnit) css.Declare("padding", BoxValue(style.m_padding));
}

CString PositionPart(int32_t mode, const CCDBStyleSize& custom, CString (*keyword)(int32_t)) {
    // Mode 4 means a custom length, taken from the size's uniform value; other modes go to the
    // keyword formatter.
    return mode == 4 ? Length(custom.GetUniformValue(), custom.m_unit) : keyword(mode);
}

void WriteBackground(CssWriter& css, const CCDBStyle& style) {
    // The colour is written whether or not an image resolves, but position, repeat and attachment
    // need the image.
    css.DeclareColor("background-color", style.m_backColor);
    const CString address = css.BackgroundAddress(style.m_backImage);
    if (address.IsEmpty()) return;
    css.Declare("background-image", "url(" + address + ")");
    if (style.m_backXMode != 0 || style.m_backYMode != 0) {
        CString position;
        if (style.m_backXMode != 0) position = PositionPart(style.m_backXMode, style.m_backX, FormatBackgroundPositionX);
        if (style.m_backYMode != 0) {
            // With only Y set, "left " goes before it so that X still comes first: X only gives
            // "<x>", Y only "left <y>", and both "<x> <y>".
            position += position.IsEmpty() ? "left " : " ";
            position += PositionPart(style.m_backYMode, style.m_backY, FormatBackgroundPositionY);
        }
        css.Declare("background-position", position);
    }
    if (style.m_backRepeat != 0) css.Declare("background-repeat", FormatBackgroundRepeat(style.m_backRepeat));
    if (style.m_backAttachment != 0)
        css.Declare("background-attachment", FormatBackgroundAttachment(style.m_backAttachment));
}

void WriteBorders(CssWriter& css, const CCDBStyle& style) {
    const CCDBStyleSize& widths = style.m_borderWidth;
    // Without a width unit no border declaration is written, colours included.
    if (widths.m_unit == CCDBStyleSize::kNoUnit) return;
    css.Declare("border-width", BoxValue(widths));

    struct Side {
        const char* styleProperty;
        const char* colorProperty;
        int32_t width;
        int32_t borderStyle;
        const CCDBColor& color;
    };
    // Per-side declarations go in the order top, bottom, left, right.
    const Side sides[] = {
        {"border-top-style", "border-top-color", widths.m_top, style.m_borderStyleTop, style.m_borderColorTop},
        {"border-bottom-style", "border-bottom-color", widths.m_bottom, style.m_borderStyleBottom, style.m_borderColorBottom},
        {"border-left-style", "border-left-color", widths.m_left, style.m_borderStyleLeft, style.m_borderColorLeft},
        {"border-right-style", "border-right-color", widths.m_right, style.m_borderStyleRight, style.m_borderColorRight},
    };
    if (widths.IsUniform()) {
        // Uniform widths take one border-style from the top side; otherwise only sides with a
        // width of at least 1 get a style.
        css.Declare("border-style", FormatBorderStyle(style.m_borderStyleTop));
    } else {
        for (const Side& side : sides)
            if (side.width >= 1) css.Declare(side.styleProperty, FormatBorderStyle(side.borderStyle));
    }

    // A style with no border stops before the colours.
    if (style.HasNoBorder()) return;
    const CString top = css.ColorText(style.m_borderColorTop);
    // One border-color is written only when the colours are uniform and the top one resolves.
    // Otherwise each side is declared alone, and sides that do not resolve are skipped.
    if (style.HasUniformBorderColor() && !top.IsEmpty()) {
        css.Declare("border-color", top);
        return;
    }
    for (const Side& side : sides) css.DeclareColor(side.colorProperty, side.color);
}

}  // namespace

CCDBGREStyle* FindBackgroundGreStyle(const CCDBProject& project, const CCDBImage& image) {
    // Only graphic images have a GRE style.
    if (image.m_kind != CCDBImage::kGraphic) return nullptr;
    return project.FindGREStyleByReference(image.m_greStyleId);
}

void StyleToCss(CCDBProject* project, CString& out, const CCDBStyle* style, const CString& selector,
                CCDBBase* document, const CString& prefix, const CString& suffix) {
    if (!style) return;
    CssWriter css(project, document, prefix, suffix);
    WriteFont(css, *style);
    WriteText(css, *style);
    WriteBox(css, *style);
    WriteBackground(css, *style);
    WriteBorders(css, *style);
    if (style->m_cursor != 0) css.Declare("cursor", FormatCursor(style->m_cursor));
    if (!style->m_customSettings.IsEmpty()) css.DeclareRaw(style->m_customSettings);

    // An empty declaration list writes nothing, not even empty braces.
    if (css.Text().IsEmpty()) return;
    if (selector.IsEmpty()) {
        out += css.Text();
        return;
    }
    out += selector + " {" + kRuleEnd;
    out += css.Text();
    out += CString("}") + kRuleEnd;
}

void WriteStyleRule(CCDBProject* project, CString& out, const CCDBStyle* style, CCDBBase* document) {
    if (!style) return;
    CString selector = style->m_name;
    // Class styles get ".", id styles "#", and other kinds keep the bare name, so class "note"
    // gives ".note".
    if (style->m_kind == CCDBStyle::kClass)
        selector = "." + selector;
    else if (style->m_kind == CCDBStyle::kId)
        selector = "#" + selector;
    StyleToCss(project, out, style, selector, document, "\t", kRuleEnd);
}
