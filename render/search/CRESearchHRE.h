#pragma once
// The site's client-side search index: the searchable documents in content-tree order and every
// word that occurs in them with the set of documents holding it. Written as the two script texts
// that replace the markers of the search runtime ("SYS_SEARCHRESULT"): one AddDoc line per
// document, and the word list as a client data string for SYS_Archive.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/CString.h"

class CCDBBase;
class CCDBProject;

class CRESearchHRE {
public:
    // Ascending document indexes, each once.
    using DocumentSet = std::vector<int>;

    CRESearchHRE() = default;
    CRESearchHRE(const CRESearchHRE&) = delete;
    CRESearchHRE& operator=(const CRESearchHRE&) = delete;
    // The nodes belong to the project; only the lists are freed.
    virtual ~CRESearchHRE() = default;

    // Indexes the whole content tree; false, nothing indexed, without a project.
    bool Build(CCDBProject* project);
    // Indexes the node when it is an enabled, searchable document, then (when asked) its subtree
    // in pre-order: a group, a disabled or an unsearchable node never hides its descendants.
    bool AddNode(CCDBProject* project, CCDBBase* node, bool walkChildren);
    // Every word of the upper-cased text, for the document.
    bool AddText(const CString& text, int document);
    bool AddWord(const CString& word, int document);
    // "-", digits, ASCII letters and every byte from 128 up.
    static bool IsWordChar(unsigned char byte);

    // One "g_sys_results.AddDoc(...)" line per document, each after the (escaped) prefix.
    bool WriteDocuments(CString& target, const CString& linePrefix) const;
    // The block that fills g_sys_words from the word data string, cut into 160-character pieces.
    bool WriteWords(CString& target) const;
    // Hex digits, 8 for document 4k down to 1 for 4k + 3, trailing "0"s dropped. Indexes outside
    // the document list are left out.
    CString EncodeDocumentSet(const DocumentSet& documents) const;
    // For a double-quoted script literal: backslash, double quote, apostrophe ("\x27"), CR, LF,
    // and "<" ("\x3C", so that "</script>" in a title never ends the script block). Other bytes,
    // those of 128 and above included, stay as they are.
    static CString JsEscape(const CString& text);

    int GetDocumentCount() const { return static_cast<int>(m_documents.size()); }
    int GetWordCount() const { return static_cast<int>(m_words.size()); }
    // The set of an upper-case word; null when the word is not indexed.
    const DocumentSet* FindWord(const CString& word) const;

private:
    void AddWordRange(const char* first, const char* last, int document);

    // Looks words up without copying them; the text itself is what a page has to hold.
    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::string_view word) const noexcept { return std::hash<std::string_view>()(word); }
    };

    std::vector<CCDBBase*> m_documents;
    // Hashed while building (one lookup per word occurrence); put in byte order when written.
    std::unordered_map<std::string, DocumentSet, WordHash, std::equal_to<>> m_words;
};
