#pragma once
// The full colour dialog's rules without its window: the current and starting colour, the
// positions of the field's crosshair and the hue marker, the three pictures (saturation/value
// field, hue bar, preview), the values of the H, S, V, R, G, B and hexadecimal edits and what an
// edit or a drag makes of the colour. Web snapping changes only what the pictures show.
#include "imaging/ImageRGBA.h"
#include "platform/CString.h"
#include "platform/ColorRGBA.h"

class CColorPickerModel {
public:
    static constexpr int kFieldSize = 256;
    static constexpr int kHueBarWidth = 30;
    static constexpr int kPreviewWidth = 50;
    static constexpr int kPreviewHeight = 40;

    // A new dialog edits opaque red.
    CColorPickerModel() { SetColor({255, 0, 0, 255}); }

    // Sets the colour to edit and makes it the starting colour too.
    void SetColor(const CIColorRGBA& rgba);
    const CIColorRGBA& GetColor() const { return m_current; }
    const CIColorRGBA& GetStartColor() const { return m_start; }

    void SetWebOnly(bool webOnly) { m_webOnly = webOnly; }
    bool IsWebOnly() const { return m_webOnly; }

    // Positions 0-255: hue = trunc(h·255/360) (0 for greys), saturation and value = trunc(x·255).
    int GetHuePosition() const { return m_huePosition; }
    int GetSaturationPosition() const { return m_saturationPosition; }
    int GetValuePosition() const { return m_valuePosition; }

    // The values the edits show: H trunc(h) (a grey's -1 shows as 0), S and V in percent.
    int GetHueEdit() const;
    int GetSaturationEdit() const;
    int GetValueEdit() const;
    // "RRGGBB" in upper case.
    CString GetHexEdit() const;

    // An edit changed: the colour it gives, opaque; false when it equals the current colour
    // (all four bytes), which then stays. Values outside the edits' ranges are clamped.
    bool SetFromHsvEdits(int hue, int saturation, int value);
    bool SetFromRgbEdits(int red, int green, int blue);
    bool SetFromHexEdit(const CString& text);

    // Dragging: positions from the point relative to the picture's top-left corner, clamped to
    // the picture; the colour becomes the positions' colour, opaque.
    void DragField(int x, int y);
    void DragHueBar(int y);

    // The pictures, snapped to web colours when asked.
    CIImageRGBA MakeField() const;
    CIImageRGBA MakeHueBar() const;
    // Top half the current colour (snapped when asked), bottom half the starting colour.
    CIImageRGBA MakePreview() const;
    // The crosshair is black over light field pixels ((R+G+B+20)/3 above 128), white otherwise.
    static bool IsCrosshairBlack(const CIColorRGBA& under);

private:
    void SetCurrent(const CIColorRGBA& rgba);
    void SetFromPositions();

    CIColorRGBA m_current{255, 0, 0, 255};
    CIColorRGBA m_start{255, 0, 0, 255};
    int m_huePosition = 0;
    int m_saturationPosition = 0;
    int m_valuePosition = 0;
    bool m_webOnly = false;
};

// One channel snapped to the web-safe steps: (c + 24) div 51 · 51.
uint8_t SnapToWebColor(uint8_t channel);
CIColorRGBA SnapToWebColor(const CIColorRGBA& rgba);
// The hexadecimal edit's text as a colour: padded with zeros in front to six digits, the last six
// taken, pairs for red, green and blue; opaque.
CIColorRGBA ParseColorHexEdit(const CString& text);
