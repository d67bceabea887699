#pragma once
// Authoring help for the program's own colour schemes and the sample project: the 28 colours of
// the standard palette's roles made from five seed colours, so that every scheme keeps text
// readable on its backgrounds. Used by the generators only.
#include <algorithm>
#include <vector>

#include "platform/ColorRGBA.h"
#include "projectdb/StandardSiteColors.h"

struct CPaletteSeed {
    CIColorRGBA paper;      // behind the page
    CIColorRGBA surface;    // behind the document's text
    CIColorRGBA ink;        // the text
    CIColorRGBA primary;    // header, menu, headings
    CIColorRGBA secondary;  // links, selections
};

inline CIColorRGBA MixColors(const CIColorRGBA& a, const CIColorRGBA& b, double share) {
    auto channel = [share](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::clamp(static_cast<int>(x + (y - x) * share + 0.5), 0, 255));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

inline int Luminance(const CIColorRGBA& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// Text over the colour: near white on dark colours, near black on light ones.
inline CIColorRGBA TextOn(const CIColorRGBA& background) {
    return Luminance(background) < 140 ? CIColorRGBA{255, 255, 255, 255} : CIColorRGBA{34, 34, 34, 255};
}

inline std::vector<CIColorRGBA> MakeStandardPalette(const CPaletteSeed& seed) {
    const bool dark = Luminance(seed.surface) < 128;
    const CIColorRGBA black{0, 0, 0, 255}, white{255, 255, 255, 255};
    const CIColorRGBA heading = dark ? MixColors(seed.primary, white, 0.35) : MixColors(seed.primary, black, 0.15);
    const CIColorRGBA link = dark ? MixColors(seed.secondary, white, 0.2) : MixColors(seed.secondary, black, 0.2);
    const CIColorRGBA footer = MixColors(seed.primary, black, 0.45);
    const CIColorRGBA infoBack = MixColors(seed.surface, seed.secondary, 0.15);
    const CIColorRGBA menuBack = MixColors(seed.paper, seed.primary, 0.25);
    const CIColorRGBA menuButton = MixColors(seed.primary, white, dark ? 0.1 : 0.2);
    const CIColorRGBA menu2Button = MixColors(seed.surface, seed.primary, 0.18);
    std::vector<CIColorRGBA> colors = {
        seed.paper,                                  // Page Background
        MixColors(seed.paper, seed.primary, 0.12),   // Page Background 2
        seed.surface,                                // Document Background
        heading,                                     // Document Heading
        seed.ink,                                    // Document Text
        MixColors(seed.ink, seed.surface, 0.45),     // Document Info
        seed.primary,                                // Header Background
        TextOn(seed.primary),                        // Header Text
        footer,                                      // Footer Background
        TextOn(footer),                              // Footer Text
        infoBack,                                    // Info Background
        seed.ink,                                    // Info Text
        MixColors(seed.surface, seed.ink, 0.25),     // Separator
        link,                                        // Link
        menuBack,                                    // Menu Background
        menuButton,                                  // Menu Button
        TextOn(menuButton),                          // Menu Text
        seed.secondary,                              // Menu Selected Button
        TextOn(seed.secondary),                      // Menu Selected Text
        seed.surface,                                // Menu 2 Background
        menu2Button,                                 // Menu 2 Button
        TextOn(menu2Button),                         // Menu 2 Text
        seed.primary,                                // Menu 2 Selected Button
        TextOn(seed.primary),                        // Menu 2 Selected Text
        seed.primary,                                // Custom 1
        seed.secondary,                              // Custom 2
        MixColors(seed.primary, seed.secondary, 0.5),// Custom 3
        seed.ink,                                    // Custom 4
    };
    colors.resize(kStandardSiteColorCount, seed.ink);
    return colors;
}
