#pragma once
// A text with the colour and font it is drawn in.
#include "platform/CString.h"
#include "platform/ColorRGBA.h"
#include "platform/LogFont.h"

constexpr uint8_t DEFAULT_CHARSET = 1;

struct CITextRun {
    // Opaque black, bold 12-pixel Verdana, every other font field 0 (the unused bytes of the face
    // name too, so that runs compare by their 60 font bytes).
    explicit CITextRun(const CString& text = CString());

    CString m_text;
    CIColorRGBA m_color;
    LOGFONT m_font;

    void SetColor(const CIColorRGBA& color) { m_color = color; }

    // Texts exactly, colours by their four bytes, fonts by all 60 bytes.
    friend bool operator==(const CITextRun& a, const CITextRun& b) {
        return a.m_text == b.m_text && a.m_color == b.m_color && a.m_font == b.m_font;
    }
};
