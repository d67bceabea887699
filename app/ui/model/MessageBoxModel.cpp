/*
 * Turns message-box type flags into buttons and an icon, and lays out the text: WrapMessageText
 * splits at line breaks and word-wraps each paragraph with the caller's measure, and
 * ComputeMessageBoxGrowth widens the area for long words before counting wrapped lines to size the
 * box.
 */
#include "app/ui/model/MessageBoxModel.h"

#include "app/ui/model/MessageBoxTypes.h"
#include "platform/SplitString.h"

using namespace msgbox;

CMessageBoxButtons GetMessageBoxButtons(unsigned type) {
    CMessageBoxButtons set;
    auto& b = set.button;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        b[0] = {true, kStrMsgBoxCancel, IDCANCEL};
        b[1] = {true, kStrMsgBoxOk, IDOK};
        set.btn1IsDefault = true;
        set.canCancel = true;
        break;
    case MB_YESNOCANCEL:
        b[0] = {true, kStrMsgBoxCancel, IDCANCEL};
        b[1] = {true, kStrMsgBoxNo, IDNO};
        b[2] = {true, kStrMsgBoxYes, IDYES};
        set.canCancel = true;
        break;
    case MB_YESNO:
        // Neither answer may be taken for the user: Escape and the close box do nothing.
        b[0] = {true, kStrMsgBoxNo, IDNO};
        b[1] = {true, kStrMsgBoxYes, IDYES};
        break;
    default:
        b[0] = {true, kStrMsgBoxOk, IDOK};
        set.btn1IsDefault = true;
        set.canCancel = true;
        break;
    }
    return set;
}

MessageBoxIcon GetMessageBoxIcon(unsigned type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return MessageBoxIcon::Error;
    case MB_ICONQUESTION: return MessageBoxIcon::Question;
    case MB_ICONWARNING: return MessageBoxIcon::Warning;
    default: return MessageBoxIcon::Information;
    }
}

namespace {

void WrapParagraph(const CString& paragraph, int width, const TextWidthMeasure& measure, std::vector<CString>& lines) {
    std::vector<CString> words;
    SplitString(words, paragraph, " ");
    CString line;
    bool any = false;
    for (const CString& word : words) {
        CString candidate = any ? line + " " + word : word;
        // The first word of a line is taken without measuring, so a too-wide word still gets a
        // line of its own.
        if (any && measure(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        any = true;
    }
    // The last line is always pushed, so an empty paragraph still counts as one blank line.
    lines.push_back(line);
}

}  // namespace

std::vector<CString> WrapMessageText(const CString& text, int width, const TextWidthMeasure& measure) {
    std::vector<CString> lines;
    CString paragraph;
    for (int i = 0; i < text.GetLength(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            WrapParagraph(paragraph, width, measure, lines);
            paragraph.Empty();
            // CR LF counts as one break, while CR CR or LF LF leave an empty line between.
            if (ch == '\r' && i + 1 < text.GetLength() && text[i + 1] == '\n') ++i;
        } else {
            paragraph += ch;
        }
    }
    // Text ending in a line break therefore ends with an empty line.
    WrapParagraph(paragraph, width, measure, lines);
    return lines;
}

CMessageBoxGrowth ComputeMessageBoxGrowth(const CString& text, int areaWidth, int areaHeight, int lineHeight,
                                          int iconHeight, const TextWidthMeasure& measure) {
    CMessageBoxGrowth growth;
    CString flat = text;
    // Line breaks become spaces, so words on either side of a break are measured separately.
    flat.Replace('\r', ' ');
    flat.Replace('\n', ' ');
    std::vector<CString> words;
    SplitString(words, flat, " ");
    int width = areaWidth;
    for (const CString& word : words) {
        // A 25-character word wider than the area is left to overflow rather than widen it.
        if (word.GetLength() < kMessageBoxLongWord) continue;
        int extent = measure(word);
        // Area 300 and a 40-character word of 350 pixels make the width 351.
        if (extent > width) width = extent + 1;
    }
    growth.textWidth = width;
    growth.textHeight = static_cast<int>(WrapMessageText(text, width, measure).size()) * lineHeight;
    growth.dx = width - areaWidth > 0 ? width - areaWidth : 0;
    growth.dy = growth.textHeight - areaHeight > 0 ? growth.textHeight - areaHeight : 0;
    // Text 60 high with an icon of 32 gives a shift of (60 − 32) / 2 = 14; text shorter than the
    // icon leaves it at 0.
    int shift = (growth.textHeight - iconHeight) / 2;
    growth.iconShift = shift > 0 ? shift : 0;
    return growth;
}
