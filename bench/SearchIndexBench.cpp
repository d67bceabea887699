// The site search index: how long one build of the index takes for 1,000 and 10,000 documents,
// how many bytes it adds to each search page, and what a site build with several search pages
// costs when every page recomputes the index against one computation shared by the build.
// Run by hand: search_index_bench [search pages per build]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "render/search/CRESearchHRE.h"
#include "render/search/SearchIndexCache.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The script generator's own linear congruential sequence: the same site on every run.
class Random {
public:
    int Next(int range) {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF) % range;
    }

private:
    unsigned m_state = 12345;
};

// A vocabulary of made-up words, a few with Windows-1252 letters.
std::vector<CString> MakeVocabulary(Random& random, int count) {
    static const char* const kSyllables[] = {"ka", "lo", "mi", "ne", "ru", "sta", "ber", "g\xE5", "t\xF6", "ch",
                                             "or", "vil", "an", "dre", "pe", "qu", "ix", "\xE9l", "son", "ha"};
    std::vector<CString> words;
    for (int i = 0; i < count; ++i) {
        CString word;
        const int parts = 2 + random.Next(3);
        for (int part = 0; part < parts; ++part) word += kSyllables[random.Next(20)];
        words.push_back(word);
    }
    return words;
}

CString Sentence(Random& random, const std::vector<CString>& vocabulary, int words) {
    CString text;
    for (int i = 0; i < words; ++i) {
        if (i) text += random.Next(8) == 0 ? ", " : " ";
        text += vocabulary[static_cast<size_t>(random.Next(static_cast<int>(vocabulary.size())))];
    }
    return text;
}

void FillSite(CCDBProject& project, int documents) {
    Random random;
    const std::vector<CString> vocabulary = MakeVocabulary(random, 8000);
    CCDBBase* group = nullptr;
    for (int i = 0; i < documents; ++i) {
        if (i % 50 == 0) group = project.m_root.AddChild(new CCDBBase(CString::Formatted("Section %d", i / 50), CCDBBase::kGroup));
        auto* document = new CCDBDoc(Sentence(random, vocabulary, 4));
        document->SetFilename(CString::Formatted("page%d.htm", i));
        document->SetDescription(Sentence(random, vocabulary, 15));
        document->SetAuthor("Site Editor");
        document->m_text = Sentence(random, vocabulary, 300);
        for (int keyword = 0; keyword < 3; ++keyword) document->AddKeyword(Sentence(random, vocabulary, 1));
        group->AddChild(document);
    }
}

void Measure(int documents, int searchPages) {
    CCDBProject project("/nonexistent/bench");
    FillSite(project, documents);

    // One index: build, then write both texts.
    Clock::time_point start = Clock::now();
    CRESearchHRE index;
    index.Build(&project);
    const double buildMs = MillisecondsSince(start);
    start = Clock::now();
    CString documentsText, wordsText;
    index.WriteDocuments(documentsText, CString());
    index.WriteWords(wordsText);
    const double writeMs = MillisecondsSince(start);

    std::printf("%6d documents: %d words; build %.1f ms + write %.1f ms; %d bytes per page (documents %d, words %d)\n",
                documents, index.GetWordCount(), buildMs, writeMs, documentsText.GetLength() + wordsText.GetLength(),
                documentsText.GetLength(), wordsText.GetLength());

    // A build with several search pages: each page recomputes (as written) against one shared
    // computation and a copy per page.
    start = Clock::now();
    size_t check = 0;
    for (int page = 0; page < searchPages; ++page) {
        CString pageDocuments, pageWords;
        BuildSearchIndexTexts(&project, pageDocuments, pageWords);
        check += static_cast<size_t>(pageWords.GetLength());
    }
    const double recomputeMs = MillisecondsSince(start);

    start = Clock::now();
    CRESearchIndexCache cache;
    for (int page = 0; page < searchPages; ++page) {
        CString pageDocuments, pageWords;
        cache.GetTexts(&project, pageDocuments, pageWords);
        check += static_cast<size_t>(pageWords.GetLength());
    }
    const double cachedMs = MillisecondsSince(start);

    std::printf("        %d search pages: recomputed on each page %.1f ms (%.2f ms/page); shared by the build: "
                "%d computation + copies, %.1f ms (%.2f ms/page); %zu word bytes handed out\n",
                searchPages, recomputeMs, recomputeMs / searchPages, cache.GetComputeCount(), cachedMs,
                cachedMs / searchPages, check);
}

}  // namespace

int main(int argc, char** argv) {
    const int searchPages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    for (const int documents : {1000, 10000}) Measure(documents, searchPages);
    return 0;
}
