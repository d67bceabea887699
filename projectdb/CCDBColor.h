#pragma once
// A colour as the user chooses it: none, a site colour of the palette, a fixed value, or the
// primary or secondary colour of the document being rendered.
#include <cstdint>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "platform/ColorRGBA.h"

class CCDBBase;
class CCDBProject;

class CCDBColor : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBColor)
public:
    enum Kind : int32_t {
        kNone = 0,
        kSiteColor = 1,
        kFixed = 2,
        kDocPrimary = 3,
        kDocSecondary = 4,
    };

    // No colour, opaque black underneath.
    CCDBColor() = default;
    CCDBColor(int32_t kind, const CString& ref, const CIColorRGBA& rgba) : m_kind(kind), m_ref(ref), m_rgba(rgba) {}
    // A fixed colour.
    explicit CCDBColor(const CIColorRGBA& rgba) : m_kind(kFixed), m_rgba(rgba) {}
    CCDBColor(const CCDBColor&) = default;
    CCDBColor& operator=(const CCDBColor&) = default;
    ~CCDBColor() override = default;

    void Serialize(CPSArchive& ar) override;
    virtual CCDBColor* Clone() const { return new CCDBColor(*this); }

    // The stored bytes, whatever the kind.
    CIColorRGBA GetRGBA() const { return m_rgba; }

    // What the colour stands for in the project and on the document (either may be null);
    // 0,0,0,0 for whatever cannot be resolved. Document colours do not chain.
    CIColorRGBA Resolve(const CCDBProject* project, const CCDBBase* document) const;
    // "F{}", "F{#RRGGBB}", "P{<position in the palette>}", "C{1}" or "C{2}".
    CString ToRefString(const CCDBProject& project) const;
    // Sets the kind and, by form, the RGBA or the reference; a text it does not take leaves
    // the colour as it was.
    void FromRefString(const CCDBProject& project, const CString& text);
    // "#RRGGBB" of the resolved colour; empty for no colour or an unresolvable one.
    CString ToHexString(const CCDBProject* project, const CCDBBase* document) const;

    // Same kind and: fixed colours by red, green and blue (alpha only marks presence); site and
    // document colours by their references without regard to case.
    friend bool operator==(const CCDBColor& a, const CCDBColor& b);

    int32_t m_kind = kNone;
    CString m_ref;  // the site colour's id for kind 1
    CIColorRGBA m_rgba{0, 0, 0, 255};
};

// "#RRGGBB" of exactly seven characters (the first is not looked at) gives an opaque colour,
// digits other than hex count 0; any other length gives white with alpha 0.
CIColorRGBA ParseHexColor(const CString& text);
// "#RRGGBB" in upper case; the empty text for alpha 0.
CString FormatHexColor(const CIColorRGBA& rgba);

// The four bytes as four int32, as colour records store them.
void SerializeRGBA(CPSArchive& ar, CIColorRGBA& rgba);
