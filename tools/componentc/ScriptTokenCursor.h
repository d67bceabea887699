/*
 * Reads a token list from the front for the parsers. Peek looks ahead, Next and the Accept and
 * Expect methods consume, and Position and SetPosition let a parser go back. The cursor holds a
 * reference to the list, so the list must outlive it. It also relies on the list ending with a
 * kEnd token, as TokenizeScript gives.
 */
#pragma once
// Reading a token list from the front, with the errors every parser of the compiler shares.
#include <string>
#include <vector>

#include "tools/componentc/ScriptLexer.h"

class ScriptTokenCursor {
public:
    ScriptTokenCursor(const std::vector<ScriptToken>& tokens, size_t position = 0) : m_tokens(tokens), m_pos(position) {}

    // Reading past the end returns the last token, the kEnd, so look-ahead never goes out of
    // range.
    const ScriptToken& Peek(size_t ahead = 0) const {
        const size_t at = m_pos + ahead;
        return at < m_tokens.size() ? m_tokens[at] : m_tokens.back();
    }
    const ScriptToken& Next() {
        const ScriptToken& token = Peek();
        // The position never moves past the last token, so repeated Next calls at the end keep
        // returning kEnd.
        if (m_pos < m_tokens.size() - 1) ++m_pos;
        return token;
    }
    bool AtEnd() const { return Peek().kind == ScriptToken::kEnd; }
    size_t Position() const { return m_pos; }
    void SetPosition(size_t position) { m_pos = position; }

    // Takes the punctuation when it comes next.
    bool Accept(const char* punct) {
        if (!Peek().Is(punct)) return false;
        Next();
        return true;
    }
    bool AcceptName(const char* name) {
        if (!Peek().IsName(name)) return false;
        Next();
        return true;
    }
    const ScriptToken& Expect(const char* punct, const char* what = nullptr) {
        // For example, Expect(";", "after the member") at a "}" gives: expected ";" after the
        // member, found "}".
        if (!Peek().Is(punct)) Fail(Peek(), std::string("expected \"") + punct + "\"" + (what ? std::string(" ") + what : std::string()));
        return Next();
    }
    const ScriptToken& ExpectName(const char* what) {
        if (Peek().kind != ScriptToken::kName) Fail(Peek(), std::string("expected ") + what);
        return Next();
    }
    const ScriptToken& ExpectKeyword(const char* name) {
        if (!Peek().IsName(name)) Fail(Peek(), std::string("expected \"") + name + "\"");
        return Next();
    }

    // The place of the token and a message that names what was found there.
    [[noreturn]] static void Fail(const ScriptToken& token, const std::string& message) {
        throw ScriptFault{token.place, message + Found(token)};
    }
    [[noreturn]] static void FailAt(const SourcePlace& place, const std::string& message) { throw ScriptFault{place, message}; }

private:
    static std::string Found(const ScriptToken& token) {
        switch (token.kind) {
            case ScriptToken::kEnd: return ", found the end of the file";
            // The lexer leaves a text token's text field empty, so the token is described instead
            // of quoted.
            case ScriptToken::kText: return ", found a text";
            default: return ", found \"" + token.text + "\"";
        }
    }

    const std::vector<ScriptToken>& m_tokens;
    size_t m_pos;
};
