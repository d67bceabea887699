#pragma once
// The tolerant tag parser: reads HTML or XML into a markup tree, closes elements whose end tag is
// missing or out of place by rule, and repairs paragraphs that hold blocks and empty paragraphs.
// Only a few malformed constructs stop it, with a CXError; the tree then holds what was read.
// Where HTML has a rule of its own it reads as a browser does: a '<' that cannot begin a tag is
// text, script and style hold raw text up to their end tag, and a paragraph ends where the next
// paragraph or block begins.
#include <string_view>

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

// Where the raw text of a script or style element that starts at `from` ends: the position of
// its end tag, "</" + `name` in any letter case (a script's text may hide a nested one in a
// "<!--" section, as browsers allow; when the text ends inside such a nested script, the start
// of that script); npos when the text runs to the end.
size_t FindRawTextEnd(std::string_view text, size_t from, std::string_view name);

// The two repairs that run after every parse without error; each on `top` and its subtree.
// Paragraphs and headings (p, h1-h6) holding a paragraph, heading, table, hr or list are split
// around it.
void RepairBlocks(CXTag& top);
// Paragraphs and headings without any child are removed.
void RemoveEmptyBlocks(CXTag& top);
