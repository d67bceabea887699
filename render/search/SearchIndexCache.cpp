/*
 * Builds the two search index texts, caches them for a build and splices them into the search
 * runtime. CRESearchIndexCache calls BuildSearchIndexTexts only when it holds nothing valid or is
 * asked for another project.
 */
#include "render/search/SearchIndexCache.h"

#include <string>
#include <string_view>

#include "render/search/CRESearchHRE.h"

void BuildSearchIndexTexts(CCDBProject* project, CString& documents, CString& words) {
    CRESearchHRE index;
    index.Build(project);
    documents.Empty();
    words.Empty();
    index.WriteDocuments(documents, CString());
    index.WriteWords(words);
}

CString FillSearchRuntime(const CString& runtime, const CString& documents, const CString& words) {
    static constexpr std::string_view kDocuments = "[SEARCHRESULT_DOCS]";
    static constexpr std::string_view kWords = "[SEARCHRESULT_WORDS]";
    const std::string_view text = runtime.view();
    std::string filled;
    filled.reserve(text.size() + static_cast<size_t>(documents.GetLength() + words.GetLength()));
    size_t done = 0;
    // Only a '[' starts a marker check, and any other '[' is passed by one character. After a
    // marker the scan resumes past it in the runtime, so inserted text is never searched:
    // "a[x][SEARCHRESULT_DOCS]b" gives "a[x]", the documents, then "b".
    for (size_t at = text.find('[', done); at != std::string_view::npos; at = text.find('[', at)) {
        const std::string_view rest = text.substr(at);
        const bool isDocuments = rest.starts_with(kDocuments);
        if (!isDocuments && !rest.starts_with(kWords)) {
            ++at;
            continue;
        }
        filled.append(text.substr(done, at - done));
        filled.append(isDocuments ? documents.view() : words.view());
        at += isDocuments ? kDocuments.size() : kWords.size();
        done = at;
    }
    filled.append(text.substr(done));
    return CString(std::move(filled));
}

void CRESearchIndexCache::GetTexts(CCDBProject* project, CString& documents, CString& words) {
    // The cache is keyed only by the project pointer, so edits to the same project are not noticed
    // until Clear.
    if (!m_valid || m_project != project) {
        BuildSearchIndexTexts(project, m_documents, m_words);
        m_project = project;
        m_valid = true;
        ++m_computeCount;
    }
    documents = m_documents;
    words = m_words;
}

void CRESearchIndexCache::Clear() {
    m_valid = false;
    m_project = nullptr;
    m_documents.Empty();
    m_words.Empty();
}
