#pragma once
// A document: a content-tree node of type 2 with the body of its page, as the editor's HTML and
// as plain text for the search index.
#include "projectdb/CCDBBase.h"

class CCDBDoc : public CCDBBase {
    PS_DECLARE_PERSISTENT(CCDBDoc)
public:
    // A document with empty texts. Refills the default document first when its title has been
    // emptied.
    explicit CCDBDoc(const CString& title = CString());
    // Every node field (the id included, children deep-copied) and both texts.
    CCDBDoc(const CCDBDoc& other);
    CCDBDoc& operator=(const CCDBDoc& other);
    ~CCDBDoc() override = default;

    // The node's record, then the plain text and the HTML.
    void Serialize(CPSArchive& ar) override;
    CCDBDoc* Clone() const override { return new CCDBDoc(*this); }

    CString GetContent() const { return m_text; }
    CString GetHtml() const { return m_html; }

    // Written together by whoever saves the body.
    CString m_text;
    CString m_html;

private:
    friend CCDBDoc& GetDefaultDocument();
    struct DefaultTag {};
    explicit CCDBDoc(DefaultTag);
    // The sample values that new documents start from.
    void FillDefaults();
};

// The process-wide default document: the values new documents start from, and the sample
// document with which layouts and styles are previewed. Made on first use (the class
// registration makes it at start-up) and kept until the program ends.
CCDBDoc& GetDefaultDocument();
