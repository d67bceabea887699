/*
 * Sets up a text run's default colour and font around the given text.
 */
#include "platform/TextRun.h"

CITextRun::CITextRun(const CString& text) : m_text(text), m_color{0, 0, 0, 255} {
    m_font.lfHeight = -12;
    m_font.lfWeight = FW_BOLD;
    m_font.lfCharSet = DEFAULT_CHARSET;
    m_font.SetFaceName("Verdana");
}
