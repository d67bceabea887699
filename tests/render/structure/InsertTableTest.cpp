// The markup of the editor's Insert > Table command.
#include <gtest/gtest.h>

#include <string>

#include "projectdb/CCDBStyleSize.h"
#include "render/REInsertTable.h"

namespace {

// Gives all four sides the same value. The builder treats a size with unequal sides as no size at
// all, as the uneven case below shows.
CCDBStyleSize Size(int value, int unit)
{
    CCDBStyleSize size;
    size.m_top = size.m_bottom = size.m_left = size.m_right = value;
    size.m_unit = unit;
    return size;
}

// The target starts as "before" so that each test can see the builder appends to the text instead
// of replacing it. Cellpadding is always passed as 2.
std::string Build(int rows, int columns, const CCDBStyleSize& width, int border, int spacing,
                  const CCDBStyleSize& height = CCDBStyleSize(), const char* background = "",
                  const char* color = "#000000", const char* id = "{T1}")
{
    CString target = "before";
    BuildInsertTableHtml(target, rows, columns, width, height, border, 2, spacing, background, color, id);
    return target.str();
}

// A 600px, 3-column table gets cell widths 199, 199 and 198, written on the first row only. With
// cellspacing 0, the cells after the first omit the edges they share with a neighbour. The table's
// own border is written as 0px, and the name key keeps the cell border (1px) beside the table
// border (0px).
TEST(BuildInsertTableHtml, WritesTheWholeTable)
{
    const std::string b = "1px solid #000000;";
    EXPECT_EQ(Build(2, 3, Size(600, CCDBStyleSize::kPx), 1, 0),
              "before\r\n<table id=\"{T1}\" cellpadding=\"2\" cellspacing=\"0\" style=\"width:600px;border:0px solid #000000;\""
              " name=\"src_border:F{#000000} 1px solid;border:F{#000000} 0px solid;\">\r\n"
              "<tr>\r\n"
              "<td  style=\"width:199px;\" valign=\"top\" style=\"border:" + b + "\">&nbsp;</td>"
              "<td  style=\"width:199px;\" valign=\"top\" style=\"border-bottom:" + b + "border-right:" + b + "border-top:" + b + "\">&nbsp;</td>"
              "<td  style=\"width:198px;\" valign=\"top\" style=\"border-bottom:" + b + "border-right:" + b + "border-top:" + b + "\">&nbsp;</td>"
              "\r\n</tr>\r\n"
              "<tr>\r\n"
              "<td  valign=\"top\" style=\"border-bottom:" + b + "border-right:" + b + "border-left:" + b + "\">&nbsp;</td>"
              "<td  valign=\"top\" style=\"border-bottom:" + b + "border-right:" + b + "\">&nbsp;</td>"
              "<td  valign=\"top\" style=\"border-bottom:" + b + "border-right:" + b + "\">&nbsp;</td>"
              "\r\n</tr>\r\n"
              "</table>\r\n");
}

// In percent, 100 over 3 columns gives 33, 33 and the remaining 34. With spacing 3, every cell has
// its full 2px border, and the table also carries the 2px border, the height and the background.
TEST(BuildInsertTableHtml, SpacedTableInPercentWithHeightAndBackground)
{
    const std::string cell = "valign=\"top\" style=\"border:2px solid #000000;\">&nbsp;</td>";
    EXPECT_EQ(Build(1, 3, Size(100, CCDBStyleSize::kPercent), 2, 3, Size(50, CCDBStyleSize::kPx), "#FFFFFF"),
              "before\r\n<table id=\"{T1}\" cellpadding=\"2\" cellspacing=\"3\""
              " style=\"width:100%;height:50px;border:2px solid #000000;background-color:#FFFFFF;\""
              " name=\"src_border:F{#000000} 2px solid;border:F{#000000} 2px solid;\">\r\n<tr>\r\n"
              "<td  style=\"width:33%;\" " + cell + "<td  style=\"width:33%;\" " + cell + "<td  style=\"width:34%;\" " + cell +
              "\r\n</tr>\r\n</table>\r\n");
}

// Without a usable width, each cell is written as 100px wide. A border of 0 leaves the cells'
// border style empty and the table without a style attribute.
TEST(BuildInsertTableHtml, WithoutWidthOrBorder)
{
    const std::string cell = "<td  style=\"width:100px;\" valign=\"top\" style=\"\">&nbsp;</td>";
    const std::string expected = "before\r\n<table id=\"{T1}\" cellpadding=\"2\" cellspacing=\"1\""
                                 " name=\"src_border:F{#000000} 0px solid;border:F{#000000} 0px solid;\">\r\n<tr>\r\n" +
                                 cell + cell + "\r\n</tr>\r\n</table>\r\n";
    EXPECT_EQ(Build(1, 2, CCDBStyleSize(), 0, 1), expected);
    // four different sides, or a zero size, count as no size at all
    CCDBStyleSize uneven = Size(300, CCDBStyleSize::kPx);
    uneven.m_right = 301;
    EXPECT_EQ(Build(1, 2, uneven, 0, 1, uneven), expected);
    EXPECT_EQ(Build(1, 2, Size(0, CCDBStyleSize::kPx), 0, 1), expected);
}

// A zero or negative row or column count appends nothing, not even the leading line break.
TEST(BuildInsertTableHtml, NothingForAnEmptySize)
{
    EXPECT_EQ(Build(0, 3, CCDBStyleSize(), 1, 0), "before");
    EXPECT_EQ(Build(2, 0, CCDBStyleSize(), 1, 0), "before");
    EXPECT_EQ(Build(-1, -1, CCDBStyleSize(), 1, 0), "before");
}

// Each text is escaped for the attribute it lands in: HTML entities in the id, CSS escapes in the
// style, and percent encoding in the name key. No raw quote-and-bracket sequence may reach the
// output.
TEST(BuildInsertTableHtml, EscapesTextsForTheirAttributes)
{
    std::string html = Build(1, 1, CCDBStyleSize(), 1, 1, CCDBStyleSize(), "red;x\"", "#000000\"><b", "a\"b<c");
    EXPECT_NE(html.find("id=\"a&quot;b&lt;c\""), std::string::npos) << html;
    EXPECT_NE(html.find("border:1px solid #000000\\22 \\3E \\3C b;background-color:red\\3B x\\22 ;"), std::string::npos) << html;
    EXPECT_NE(html.find("name=\"src_border:F{#000000%22%3E%3Cb} 1px solid;"), std::string::npos) << html;
    EXPECT_EQ(html.find("\"><b"), std::string::npos) << html;
}

}  // namespace
