#pragma once
// A reference to a picture: a resource of the project, a generated text graphic, a picture of
// the picture library, or one of the current document's two icons.
#include <cstdint>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "platform/ColorRGBA.h"

class CCDBBase;
class CCDBProject;

class CCDBImage : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBImage)
public:
    enum Kind : int32_t {
        kNone = 0,
        kResource = 1,
        kGraphic = 2,
        kLibrary = 3,
        kDocPrimaryIcon = 4,
        kDocSecondaryIcon = 5,
    };

    CCDBImage() = default;
    CCDBImage(const CCDBImage&) = default;
    CCDBImage& operator=(const CCDBImage&) = default;
    ~CCDBImage() override = default;

    void Serialize(CPSArchive& ar) override;
    virtual CCDBImage* Clone() const { return new CCDBImage(*this); }

    // The local file of the picture; empty for a generated graphic, for no picture, and when
    // the resource or document is missing.
    CString GetFilePath(const CCDBProject* project, const CCDBBase* document) const;
    // True, with the colour, when the picture's file name carries a background colour.
    bool GetFileBackgroundColor(const CCDBProject* project, const CCDBBase* document, CIColorRGBA& rgba) const;

    // The kind and all four texts, exactly (the strings of other kinds included).
    friend bool operator==(const CCDBImage& a, const CCDBImage& b) {
        return a.m_kind == b.m_kind && a.m_resourceId == b.m_resourceId && a.m_greStyleId == b.m_greStyleId &&
               a.m_greText == b.m_greText && a.m_libraryFile == b.m_libraryFile;
    }

    // Only the texts of the current kind mean anything; the others keep what they held.
    int32_t m_kind = kNone;
    CString m_resourceId;     // kind 1
    CString m_greStyleId;     // kind 2
    CString m_greText;        // kind 2
    CString m_libraryFile;    // kind 3: folder, a backslash, file name
};

// Picture files made for one background colour carry it in their name ("photo__bg#ffcc00.png",
// any letter case). False and `rgba` untouched when the name has no such marker.
bool ParseFilenameBackground(const CString& fileName, CIColorRGBA& rgba);
