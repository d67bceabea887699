/*
 * Builds the markup of a new table as one string and appends it to the caller's text. The table
 * element gets the escaped id, padding and spacing, and a style from the uniform sizes, the outer
 * border and the background. Its name keys hold the border settings, then come `rows` rows of
 * `columns` top-aligned cells, each holding a non-breaking space. SizeDeclaration and ColumnWidth
 * turn sizes into CSS, and CellBorder decides which sides each cell draws. The border colour is
 * escaped twice: once as a CSS value for the styles and once as a key value for the name
 * attribute.
 */
#include "render/REInsertTable.h"

#include "projectdb/CCDBStyleSize.h"
#include "projectdb/CssKeywords.h"
#include "projectdb/NameUtilities.h"
#include "render/REHelpers.h"
#include "render/REOutputEscaping.h"

using namespace re;

namespace {

// A size counts only when all four sides are equal and the top side is above 0; the top side then
// stands for the whole size, with the unit text from FormatCssUnit.
bool SizeApplies(const CCDBStyleSize& size) { return size.IsUniform() && size.m_top > 0; }

CString SizeDeclaration(const char* property, const CCDBStyleSize& size)
{
    if (!SizeApplies(size))
        return CString();
    return CString::Formatted("%s:%d%s;", property, size.m_top, FormatCssUnit(size.m_unit).c_str());
}

// With collapsed spacing neighbouring cells share their lines, so each cell draws its bottom and
// right and only the first row and column add the outer edges.
CString CellBorder(int row, int column, int border, int spacing, const CString& color)
{
    // With border 1 and spacing 0 in a 3×3 table, cell (0,0) gets "border", (0,2) gets bottom,
    // right and top, (2,0) gets bottom, right and left, and (1,1) gets only bottom and right. With
    // spacing of 1 or more, every cell draws all four sides.
    if (border <= 0)
        return CString();
    CString side;
    auto add = [&](const char* property) { side.AppendFormat("%s:%dpx solid %s;", property, border, color.c_str()); };
    if (spacing >= 1 || (row == 0 && column == 0)) {
        add("border");
    } else {
        add("border-bottom");
        add("border-right");
        if (row == 0)
            add("border-top");
        else if (column == 0)
            add("border-left");
    }
    return side;
}

// The style attribute with the width of a first-row cell, empty in later rows.
CString ColumnWidth(int row, int column, int columns, const CCDBStyleSize& width, int border)
{
    if (row > 0)
        return CString();
    // Without a usable width, every first-row cell gets 100px. With one, the width is split over
    // the columns and the last column takes the remainder; percentages lose no border, so 100%
    // over 3 columns gives 33%, 33% and 34%.
    if (!SizeApplies(width))
        return " style=\"width:100px;\"";
    const int margin = width.m_unit == CCDBStyleSize::kPercent ? 0 : border;
    int each = width.m_top / columns - margin;
    if (column == columns - 1)
        each += width.m_top % columns - margin;
    return CString::Formatted(" style=\"width:%d%s;\"", each, FormatCssUnit(width.m_unit).c_str());
}

}  // namespace

void BuildInsertTableHtml(CString& target, int rows, int columns, const CCDBStyleSize& width,
                          const CCDBStyleSize& height, int border, int padding, int spacing, const CString& background,
                          const CString& borderColor, const CString& id)
{
    if (rows <= 0 || columns <= 0)
        return;
    const CString cssColor = EscapeCssValue(borderColor);
    const CString keyColor = EscapeName(borderColor);
    // With spacing, the table's own border is as wide as the cells' borders; without spacing, the
    // cells draw every line and the table's border width is 0.
    const int inner = spacing >= 1 ? border : 0;

    CString tableStyle = SizeDeclaration("width", width) + SizeDeclaration("height", height);
    if (border > 0)
        tableStyle.AppendFormat("border:%dpx solid %s;", inner, cssColor.c_str());
    if (!background.IsEmpty())
        tableStyle += "background-color:" + EscapeCssValue(background) + ";";

    CString html = "\r\n<table id=\"" + EscapeAttributeText(id) + "\"";
    html.AppendFormat(" cellpadding=\"%d\" cellspacing=\"%d\"", padding, spacing);
    if (!tableStyle.IsEmpty())
        html += " style=\"" + tableStyle + "\"";
    html.AppendFormat(" name=\"src_border:F{%s} %dpx solid;border:F{%s} %dpx solid;\">\r\n", keyColor.c_str(), border,
                      keyColor.c_str(), inner);
    for (int row = 0; row < rows; ++row) {
        html += "<tr>\r\n";
        for (int column = 0; column < columns; ++column)
            html += "<td " + ColumnWidth(row, column, columns, width, border) + " valign=\"top\" style=\"" +
                    CellBorder(row, column, border, spacing, cssColor) + "\">&nbsp;</td>";
        html += "\r\n</tr>\r\n";
    }
    html += "</table>\r\n";
    target += html;
}
