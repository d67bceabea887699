#pragma once
// The tolerant tag parser: reads HTML or XML into a markup tree, closes elements whose end tag is
// missing or out of place by rule, and repairs paragraphs that hold blocks and empty paragraphs.
// Only a few malformed constructs stop it, with a CXError; the tree then holds what was read.
#include "platform/CString.h"
#include "render/markup/XTree.h"

// Thrown by value out of CXValidator::Validate, caught by reference.
struct CXError {
    CString message;
    int line = 1;  // 1 + the carriage returns before the place of the error
};

class CXValidator {
public:
    CXValidator() = default;
    virtual ~CXValidator() = default;
    CXValidator(const CXValidator&) = delete;
    CXValidator& operator=(const CXValidator&) = delete;

    // Discards the previous tree and parses `text` into the root, then repairs it. False, with an
    // empty root, for an empty text; throws CXError on malformed markup.
    virtual bool Validate(const CString& text);
    // Appends the markup of the whole tree to `out`.
    virtual bool GetHTML(CString& out);

    CXTag& GetRoot() { return m_root; }
    const CXTag& GetRoot() const { return m_root; }

protected:
    CXTag m_root;
};

// The two repairs that run after every parse without error; each on `top` and its subtree.
// Paragraphs and headings (p, h1-h6) holding a paragraph, heading, table or hr are split around it.
void RepairBlocks(CXTag& top);
// Paragraphs and headings without any child are removed.
void RemoveEmptyBlocks(CXTag& top);
