/*
 * Builds the site's search index and writes it out as page script. Build walks the content tree
 * through AddNode, which gives each qualifying document the next index in m_documents and feeds
 * its fields to AddText. AddText cuts the upper-cased text into words, and AddWordRange adds the
 * document index to each word's sorted set. WriteDocuments emits one AddDoc line per document in
 * index order, and WriteWords writes the words in byte order with their sets packed by
 * EncodeDocumentSet. A set bit therefore names a document by its position among the AddDoc lines.
 */
#include "render/search/CRESearchHRE.h"

#include <algorithm>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "render/components/ClientArchive.h"

namespace {

// Keeps the set ascending and free of repeats. The fast path appends; otherwise back() >=
// document, so lower_bound never returns end. E.g. {1, 4} plus 3 gives {1, 3, 4}, and adding 4
// again leaves it unchanged.
void InsertSorted(CRESearchHRE::DocumentSet& documents, int document) {
    // Documents are indexed in order, so nearly every insertion is an append or a repeat.
    if (documents.empty() || documents.back() < document) {
        documents.push_back(document);
        return;
    }
    auto place = std::lower_bound(documents.begin(), documents.end(), document);
    if (*place != document) documents.insert(place, document);
}

}  // namespace

bool CRESearchHRE::Build(CCDBProject* project) {
    if (!project) return false;
    return AddNode(project, &project->m_root, true);
}

bool CRESearchHRE::AddNode(CCDBProject* project, CCDBBase* node, bool walkChildren) {
    if (!node) return true;
    if (node->IsDocument() && node->IsEnabled() && node->IsSearchable()) {
        // The index is taken before the push, so it equals the node's position in m_documents.
        const int index = static_cast<int>(m_documents.size());
        m_documents.push_back(node);
        AddText(node->GetTitle(), index);
        AddText(node->GetFilename(), index);
        AddText(node->GetDescription(), index);
        AddText(node->GetShortTitle(), index);
        AddText(node->GetAuthor(), index);
        AddText(node->GetCustomId(), index);
        // The visitor searches what the page shows: placeholders by their values.
        if (const auto* document = dynamic_cast<const CCDBDoc*>(node); document && project)
            AddText(project->ReplaceFields(document->GetContent(), node), index);
        for (int keyword = 0; keyword < node->GetKeywordCount(); ++keyword) AddText(node->GetKeyword(keyword), index);
    }
    // Without walkChildren only the node itself is indexed.
    if (!walkChildren) return true;
    for (int child = 0; child < node->GetChildCount(); ++child)
        if (!AddNode(project, node->GetChild(child), true)) return false;
    return true;
}

bool CRESearchHRE::IsWordChar(unsigned char byte) {
    return byte == '-' || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte >= 128;
}

bool CRESearchHRE::AddText(const CString& text, int document) {
    // Upper-casing first makes every stored word upper-case, which FindWord's callers must match.
    // Bytes that are not word characters only separate words: "e-mail, 2x" gives "E-MAIL" and
    // "2X".
    CString upper = text;
    upper.MakeUpper();
    const char* position = upper.c_str();
    const char* const end = position + upper.GetLength();
    while (position != end) {
        if (!IsWordChar(static_cast<unsigned char>(*position))) {
            ++position;
            continue;
        }
        const char* wordEnd = position;
        while (wordEnd != end && IsWordChar(static_cast<unsigned char>(*wordEnd))) ++wordEnd;
        AddWordRange(position, wordEnd, document);
        position = wordEnd;
    }
    return true;
}

bool CRESearchHRE::AddWord(const CString& word, int document) {
    AddWordRange(word.c_str(), word.c_str() + word.GetLength(), document);
    return true;
}

void CRESearchHRE::AddWordRange(const char* first, const char* last, int document) {
    const std::string_view word(first, static_cast<size_t>(last - first));
    // The transparent hash and equal_to<> let the string_view be looked up directly, so a
    // std::string is built only for a new word.
    auto found = m_words.find(word);
    if (found == m_words.end()) found = m_words.emplace(std::string(word), DocumentSet()).first;
    InsertSorted(found->second, document);
}

const CRESearchHRE::DocumentSet* CRESearchHRE::FindWord(const CString& word) const {
    // No case conversion happens here, so the word must already be upper-case.
    auto found = m_words.find(word.view());
    return found == m_words.end() ? nullptr : &found->second;
}

// Each hex digit holds four documents: document d sets bit 8 >> (d % 4) of digit d / 4. E.g. {0,
// 5, 6} gives digit 0 = 8 and digit 1 = 4 | 2 = 6, so "86"; an empty set gives an empty text.
CString CRESearchHRE::EncodeDocumentSet(const DocumentSet& documents) const {
    const int count = GetDocumentCount();
    // Digits past the highest member would be "0" and dropped, so they are never made.
    std::string digits;
    for (const int document : documents) {
        if (document < 0 || document >= count) continue;
        const size_t digit = static_cast<size_t>(document / 4);
        if (digits.size() <= digit) digits.resize(digit + 1, 0);
        digits[digit] = static_cast<char>(digits[digit] | (8 >> (document % 4)));
    }
    while (!digits.empty() && digits.back() == 0) digits.pop_back();
    // Each digit holds 0 to 15 here, so it indexes the 16 hex characters.
    for (char& digit : digits) digit = "0123456789ABCDEF"[static_cast<int>(digit)];
    return CString(std::move(digits));
}

CString CRESearchHRE::JsEscape(const CString& text) {
    CString escaped;
    for (const char ch : text.view()) {
        switch (ch) {
            case '\\': escaped += "\\\\"; break;
            case '"': escaped += "\\\""; break;
            case '\'': escaped += "\\x27"; break;
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += "\\n"; break;
            case '<': escaped += "\\x3C"; break;
            default: escaped += ch;
        }
    }
    return escaped;
}

bool CRESearchHRE::WriteDocuments(CString& target, const CString& linePrefix) const {
    // The prefix is escaped like the fields. The six fields go in as double-quoted literals in
    // AddDoc's argument order, one CR LF-ended line per document.
    const CString prefix = JsEscape(linePrefix);
    for (const CCDBBase* node : m_documents) {
        target += prefix;
        target += "g_sys_results.AddDoc(\"";
        target += JsEscape(node->GetTitle());
        target += "\", \"";
        target += JsEscape(node->GetDescription());
        target += "\", \"";
        target += JsEscape(node->GetCreatedText());
        target += "\", \"";
        target += JsEscape(node->GetModifiedText());
        target += "\", \"";
        target += JsEscape(node->GetAuthor());
        target += "\", \"";
        target += JsEscape(node->GetFilename());
        target += "\");\r\n";
    }
    return true;
}

bool CRESearchHRE::WriteWords(CString& target) const {
    // std::string compares unsigned byte values: the order the page's word list is in.
    std::vector<const std::pair<const std::string, DocumentSet>*> ordered;
    // Entries are sorted through pointers, so the words and their sets are not copied.
    ordered.reserve(m_words.size());
    for (const auto& entry : m_words) ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->first < b->first; });

    CString data;
    // The data string is the word count, followed by each word and its encoded set, all written
    // through the client archive writers.
    AppendArchiveInt(data, GetWordCount());
    for (const auto* entry : ordered) {
        AppendArchiveString(data, CString(entry->first));
        AppendArchiveString(data, EncodeDocumentSet(entry->second));
    }
    AppendClientDataBlock(target, data, "g_sys_words");
    return true;
}
