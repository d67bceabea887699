#pragma once
// The search index texts of one build. Every page with a search-result component carries the
// same index of the whole site; a build that writes many such pages computes it on the first one
// and hands each later page a copy of the same bytes.
#include "platform/CString.h"

class CCDBProject;

// Builds the index of the project and writes its two texts (documents with an empty line prefix,
// words), replacing what the outputs held. Without a project: no documents, a word count of 0.
void BuildSearchIndexTexts(CCDBProject* project, CString& documents, CString& words);

// The search runtime with every "[SEARCHRESULT_DOCS]" and "[SEARCHRESULT_WORDS]" of its own text
// replaced by the two texts. One pass over the runtime only: a title that happens to hold a
// marker stays as it is.
CString FillSearchRuntime(const CString& runtime, const CString& documents, const CString& words);

// Keep one for the length of a build (a tree walk) and Clear it when the project may have
// changed; a renderer that shows single pages between edits should not keep one.
class CRESearchIndexCache {
public:
    CRESearchIndexCache() = default;
    CRESearchIndexCache(const CRESearchIndexCache&) = delete;
    CRESearchIndexCache& operator=(const CRESearchIndexCache&) = delete;

    // The texts of the project, computed on the first call (and again after Clear or for
    // another project), replacing what the outputs held.
    void GetTexts(CCDBProject* project, CString& documents, CString& words);
    void Clear();
    // How often the index was computed since construction.
    int GetComputeCount() const { return m_computeCount; }

private:
    bool m_valid = false;
    CCDBProject* m_project = nullptr;
    CString m_documents;
    CString m_words;
    int m_computeCount = 0;
};
