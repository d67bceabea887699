// Borders of boxes and table cells, built on every render from the border keys that the property
// editors keep in the name attribute. In the editing views the dashed preview draws borders that
// would be invisible as thin dashed lines, so the user still sees the box.
#include <vector>

#include "platform/SplitString.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBProject.h"
#include "render/REHelpers.h"
#include "render/REOutputEscaping.h"
#include "render/REValidator.h"

using namespace re;

namespace {

const char* const kSides[] = {"top", "bottom", "left", "right"};

// The words of a key value split at blanks; "colour width style" is the only form used.
std::vector<CString> BorderWords(const CString& key)
{
    std::vector<CString> words;
    SplitString(words, Trimmed(key), " ");
    return words;
}

CString ColorHex(const CCDBProject& project, const CCDBBase* document, const CString& reference)
{
    CCDBColor color;
    color.FromRefString(project, reference);
    return color.ToHexString(&project, document);
}

CXAttribute* StyleWithoutBorders(CXTag* element)
{
    CXAttribute* style = StyleAttribute(element);
    style->RemoveStylePropertiesWithPrefix("border");
    return style;
}

// "width style colour" for one side of a box; empty when the key is not three words.
CString DivSideBorder(const CCDBProject& project, const CCDBBase* document, const CString& key, bool dashedPreview,
                      bool defaultBorder)
{
    std::vector<CString> words = BorderWords(key);
    if (words.size() != 3)
        return CString();
    CString color = ColorHex(project, document, words[0]);
    if (dashedPreview && (LeadingInt(words[1]) <= 0 || words[2] == "none" || defaultBorder))
        return "1px dashed " + color;
    // Width and style come from the key as the user's file stores them: escaped for CSS.
    return EscapeCssValue(words[1]) + " " + EscapeCssValue(words[2]) + " " + color;
}

}  // namespace

bool CREValidator::ApplyDivBorders(CCDBProject& project, CCDBBase* document, bool dashedPreview, CXTag* element)
{
    VisitTags(Top(element), [&](CXTag* tag) {
        // Component placeholders keep their own borders.
        if (tag->GetName() != "div" || StartsWithNoCase(tag->GetAttribute("id"), "comp"))
            return;
        CXAttribute* name = tag->FindAttribute("name");
        if (!name)
            return;
        bool defaultBorder = name->GetStylePropertyUnescaped("src_border_default") == "true";
        CString sides[4];
        for (int i = 0; i < 4; ++i)
            sides[i] = DivSideBorder(project, document, name->GetStylePropertyUnescaped(CString("src_border_") + kSides[i]),
                                     dashedPreview, defaultBorder);
        CXAttribute* style = StyleWithoutBorders(tag);
        if (!dashedPreview && defaultBorder)
            return;
        for (int i = 0; i < 4; ++i)
            if (!sides[i].IsEmpty())
                style->SetStyleProperty(CString("border-") + kSides[i], sides[i]);
    });
    return true;
}

bool CREValidator::ApplyTableCellBorders(CCDBProject& project, CCDBBase* document, bool dashedPreview)
{
    WalkTableCells(project, document, nullptr, &m_root, 0, 0, dashedPreview);
    return true;
}

void CREValidator::WalkTableCells(CCDBProject& project, CCDBBase* document, CXTag* table, CXTag* element, int row,
                                  int column, bool dashedPreview)
{
    // A nested table counts its own rows and cells; the outer counters come back after it.
    struct Step {
        CXTag* tag;
        bool leave;
        CXTag* table;
        int row;
        int column;
    };
    std::vector<Step> pending{{element, false, nullptr, 0, 0}};
    while (!pending.empty()) {
        Step step = pending.back();
        pending.pop_back();
        if (step.leave) {
            table = step.table;
            row = step.row;
            column = step.column;
            continue;
        }
        CXTag* tag = step.tag;
        const CString& tagName = tag->GetName();
        if (tagName == "table") {
            pending.push_back({tag, true, table, row, column});
            table = tag;
            row = 0;
            column = 0;
        } else if (tagName == "tr") {
            ++row;
            column = 0;
        } else if (tagName == "td") {
            ++column;
            ApplyCellBorder(project, document, table, tag, row, column, dashedPreview);
        }
        for (int i = tag->GetChildCount() - 1; i >= 0; --i)
            if (CXTag* child = tag->GetChild(i)->AsTag())
                pending.push_back({child, false, nullptr, 0, 0});
    }
}

void CREValidator::ApplyCellBorder(CCDBProject& project, CCDBBase* document, CXTag* table, CXTag* cell, int row,
                                   int column, bool dashedPreview)
{
    CXAttribute* name = table ? table->FindAttribute("name") : nullptr;
    if (!name)
        return;
    std::vector<CString> words = BorderWords(name->GetStylePropertyUnescaped("src_border"));
    CXAttribute* cellspacing = table->FindAttribute("cellspacing");
    if (words.size() != 3 || (cellspacing && cellspacing->GetValue().IsEmpty()))
        return;
    int width = LeadingInt(words[1]);
    int spacing = cellspacing ? LeadingInt(cellspacing->GetValue()) : 0;
    bool dashed = dashedPreview && width <= 0;
    if (dashed)
        width = 1;
    CString border = CString::Formatted("%dpx %s %s", width, dashed ? "dashed" : "solid",
                                        ColorHex(project, document, words[0]).c_str());
    if (dashed && spacing > 0)
        StyleWithoutBorders(table)->SetStyleProperty("border", border);

    CXAttribute* style = StyleWithoutBorders(cell);
    if (width > 0) {
        // Collapsed cells share their lines: each draws its bottom and right, the first row and
        // the first column also the outer edge, so no line is drawn twice.
        std::vector<const char*> properties;
        if (spacing > 0 || (row == 1 && column == 1))
            properties = {"border"};
        else if (row == 1)
            properties = {"border-bottom", "border-right", "border-top"};
        else if (column == 1)
            properties = {"border-bottom", "border-right", "border-left"};
        else
            properties = {"border-bottom", "border-right"};
        for (const char* property : properties)
            style->SetStyleProperty(property, border);
    }
    if (style->GetValue().IsEmpty())
        cell->RemoveAttribute(style);
}
