/*
 * Creates documents, copies them, and writes their two texts after the node record. The default
 * document is a function-local static built with a private tag constructor that fills in the
 * sample values. Each ordinary constructor checks it and refills it when its title has been
 * emptied. Copying and assignment copy the node and then both texts.
 */
#include "projectdb/CCDBDoc.h"

#include "persist/CPSArchive.h"

PS_IMPLEMENT_PERSISTENT(CCDBDoc)

CCDBDoc& GetDefaultDocument() {
    // Built on the first call and kept until the program exits.
    static CCDBDoc document{CCDBDoc::DefaultTag{}};
    return document;
}

CCDBDoc::CCDBDoc(const CString& title) : CCDBBase(title, kDocument) {
    CCDBDoc& defaults = GetDefaultDocument();
    // Refilling also resets the default's created and modified times to the current time.
    if (defaults.GetTitle().IsEmpty()) defaults.FillDefaults();
}

// The default document itself cannot ask for itself while it is being made.
CCDBDoc::CCDBDoc(DefaultTag) : CCDBBase(CString(), kDocument) { FillDefaults(); }

CCDBDoc::CCDBDoc(const CCDBDoc& other) : CCDBBase(other), m_text(other.m_text), m_html(other.m_html) {}

CCDBDoc& CCDBDoc::operator=(const CCDBDoc& other) {
    if (this == &other) return *this;
    // Taken first: the node's assignment may delete `other` when it is one of this node's
    // descendants.
    CString text = other.m_text;
    CString html = other.m_html;
    // The node assignment keeps the target's needs-build flag.
    CCDBBase::operator=(other);
    m_text = std::move(text);
    m_html = std::move(html);
    return *this;
}

void CCDBDoc::Serialize(CPSArchive& ar) {
    CCDBBase::Serialize(ar);
    // The plain text comes before the HTML, and both follow the node record. Reading must use the
    // same order as writing.
    if (ar.IsLoading())
        ar >> m_text >> m_html;
    else
        ar << m_text << m_html;
}

void CCDBDoc::FillDefaults() {
    SetTitle("Title");
    SetPrimaryColor(CCDBColor(CIColorRGBA{64, 64, 64, 255}));
    SetSecondaryColor(CCDBColor(CIColorRGBA{192, 192, 192, 255}));
    SetFilename(CString());
    SetDescription("This is a description of the document");
    SetAuthor("Author");
    SetCustomId("Custom ID");
    // A single time is taken, so created and modified match exactly.
    const CTime now = CTime::GetCurrentTime();
    SetCreated(now);
    SetModified(now);
    SetPrimaryIconId("contenticonnormal");
    SetSecondaryIconId("contenticonsmall");
    // Only the HTML gets a sample; m_text stays as it was.
    m_html = "<p class=\"normal\">This text will be replaced by the content of the different documents using this layout.</p>";
}
