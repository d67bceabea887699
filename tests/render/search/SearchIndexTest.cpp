/*
 * Tests CRESearchHRE, which maps each upper-cased word to the set of documents holding it. Build
 * walks the project to fill that map; AddText and AddWord fill it directly; WriteWords and
 * WriteDocuments turn it into script text. Documents are numbered in pre-order, counting only
 * those that pass, and a set is written as hex digits, highest bit first. DataPieces and WordsText
 * take apart and rebuild the words script that the expectations are written against.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CTime.h"
#include "render/search/CRESearchHRE.h"
#include "tests/render/search/SearchFixture.h"

namespace {

// The word data string of a words text: the "strData +=" pieces joined (still escaped).
std::vector<std::string> DataPieces(const CString& words) {
    // Finds each "\tstrData += \"" and keeps the text up to the next "\";\r\n". Searching again
    // from at + 1 moves past the match just taken. Pieces keep their script escapes.
    std::vector<std::string> pieces;
    const std::string& text = words.str();
    const std::string start = "\tstrData += \"";
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        const size_t begin = at + start.size();
        pieces.push_back(text.substr(begin, text.find("\";\r\n", begin) - begin));
    }
    return pieces;
}

// Rebuilds the whole words script for the given pieces, so a test can state its expected data
// only.
CString WordsText(const std::vector<std::string>& pieces) {
    CString text = "{\r\n\tvar ar = new SYS_Archive();\r\n\tvar strData = \"\";\r\n";
    for (const std::string& piece : pieces) text += "\tstrData += \"" + CString(piece) + "\";\r\n";
    return text + "\tar.SetData(strData);\r\n\tg_sys_words.Serialize(ar);\r\n}\r\n\r\n";
}

class SearchIndexTest : public ::testing::Test {
protected:
    CCDBProject project{"/nonexistent/project"};
};

TEST_F(SearchIndexTest, TwoDocumentExampleEncodesAsOnePiece) {
    AddDocument(project.m_root, {.filename = ".htm"});
    AddDocument(project.m_root, {.filename = "news.htm"});
    CRESearchHRE index;
    ASSERT_TRUE(index.Build(&project));
    CString words;
    ASSERT_TRUE(index.WriteWords(words));
    // Read as "12" for two words, "13HTM" and "11C" for HTM in documents {0, 1} (binary 1100),
    // then "14NEWS" and "114" for NEWS in {1}. Each count or length is one digit giving its own
    // width, followed by its digits.
    EXPECT_EQ(words, WordsText({"1213HTM11C14NEWS114"}));
}

TEST_F(SearchIndexTest, WordsAreRunsOfWordCharactersInUpperCase) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    // An apostrophe, an underscore or a dot ends a word. High bytes are upper-cased too (0xE9 to
    // 0xC9, 0x9A to 0x8A) while 0xB5 stays. A repeated word counts once.
    const Case cases[] = {
        {"Hello, world-wide 2x", {"2X", "HELLO", "WORLD-WIDE"}},
        {"don't", {"DON", "T"}},
        {"my_file.htm", {"FILE", "HTM", "MY"}},
        {"  \t\r\n(!)", {}},
        {"caf\xE9 na\xEFve \xB5 \x9A" "a", {"CAF\xC9", "NA\xCFVE", "\x8A" "A", "\xB5"}},
        {"a A a", {"A"}},
    };
    for (const Case& c : cases) {
        CRESearchHRE index;
        index.AddText(c.text, 0);
        EXPECT_EQ(index.GetWordCount(), static_cast<int>(c.words.size())) << c.text;
        for (const std::string& word : c.words) {
            const CRESearchHRE::DocumentSet* documents = index.FindWord(CString(word));
            ASSERT_NE(documents, nullptr) << c.text << " / " << word;
            EXPECT_EQ(*documents, CRESearchHRE::DocumentSet{0});
        }
    }
}

TEST_F(SearchIndexTest, WordCharacterRule) {
    for (int byte = 0; byte < 256; ++byte) {
        // '-' is the only punctuation that belongs to a word. Every byte from 128 up counts as a
        // letter.
        const bool expected = byte == '-' || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                              (byte >= 'a' && byte <= 'z') || byte >= 128;
        EXPECT_EQ(CRESearchHRE::IsWordChar(static_cast<unsigned char>(byte)), expected) << byte;
    }
}

// Filenames split at the dot into INDEX and HTM. "{Project Name}" turns into HARBOUR only in the
// text, while the custom id yields PROJECT and NAME literally. The count of 12 shows no other word
// appears.
TEST_F(SearchIndexTest, EveryFieldIsIndexedAndPlaceholdersOnlyInTheText) {
    project.m_name = "Harbour";
    CCDBDoc* document = AddDocument(project.m_root, {.title = "Alpha",
                                                     .filename = "index.htm",
                                                     .description = "Bravo",
                                                     .text = "Delta {Project Name}",
                                                     .author = "Echo",
                                                     .shortTitle = "Charlie",
                                                     .customId = "{Project Name}"});
    document->AddKeyword("Foxtrot golf");
    CRESearchHRE index;
    index.Build(&project);
    for (const char* word : {"ALPHA", "INDEX", "HTM", "BRAVO", "CHARLIE", "ECHO", "DELTA", "HARBOUR", "PROJECT", "NAME",
                             "FOXTROT", "GOLF"})
        EXPECT_NE(index.FindWord(word), nullptr) << word;
    EXPECT_EQ(index.GetWordCount(), 12);
}

// A disabled or unsearchable document drops out by itself, but its children are still indexed. The
// group is no document at all. The three that pass are numbered 0, 1, 2 in pre-order.
TEST_F(SearchIndexTest, DocumentsFollowPreOrderOfThoseThatPass) {
    CCDBBase* group = AddGroup(project.m_root, "Group");
    CCDBDoc* disabled = AddDocument(*group, {.title = "hidden"});
    disabled->SetEnabled(false);
    AddDocument(*disabled, {.title = "one"});
    CCDBDoc* unsearchable = AddDocument(project.m_root, {.title = "secret"});
    unsearchable->SetSearchable(false);
    AddDocument(*unsearchable, {.title = "two"});
    AddDocument(project.m_root, {.title = "three"});

    CRESearchHRE index;
    index.Build(&project);
    EXPECT_EQ(index.GetDocumentCount(), 3);
    EXPECT_EQ(index.FindWord("HIDDEN"), nullptr);
    EXPECT_EQ(index.FindWord("SECRET"), nullptr);
    EXPECT_EQ(index.FindWord("GROUP"), nullptr);
    const std::pair<const char*, int> expected[] = {{"ONE", 0}, {"TWO", 1}, {"THREE", 2}};
    for (const auto& [word, document] : expected) {
        ASSERT_NE(index.FindWord(word), nullptr) << word;
        EXPECT_EQ(*index.FindWord(word), CRESearchHRE::DocumentSet{document}) << word;
    }
}

TEST_F(SearchIndexTest, DocumentSetEncodings) {
    for (int i = 0; i < 9; ++i) AddDocument(project.m_root, {});
    CRESearchHRE index;
    index.Build(&project);
    ASSERT_EQ(index.GetDocumentCount(), 9);
    struct Case {
        CRESearchHRE::DocumentSet documents;
        const char* bits;
    };
    // With 9 documents: {5} is "04" because bit 5 is the second bit of the second digit, and {3,
    // 6} is 0001 0010, giving "12". Digits stop at the last set bit, so {0} is "8", not "800". An
    // out-of-range number yields nothing.
    const Case cases[] = {
        {{0}, "8"}, {{5}, "04"}, {{8}, "008"}, {{0, 1, 2, 3, 4}, "F8"}, {{3, 6}, "12"}, {{}, ""}, {{9, -1}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(index.EncodeDocumentSet(c.documents), c.bits) << c.bits;
    // An index with no documents encodes every set as empty.
    EXPECT_EQ(CRESearchHRE().EncodeDocumentSet({0}), "");
}

TEST_F(SearchIndexTest, WordSetsHoldEachDocumentOnceInOrder) {
    CRESearchHRE index;
    // Repeats and order of insertion don't matter: the set holds 0, 1, 3 once each, ascending.
    for (int document : {3, 1, 3, 0, 1}) index.AddWord("W", document);
    EXPECT_EQ(*index.FindWord("W"), (CRESearchHRE::DocumentSet{0, 1, 3}));
}

TEST_F(SearchIndexTest, WordsAreOrderedByUnsignedBytesAndEscapedInTheData) {
    AddDocument(project.m_root, {.title = "\xC9t\xE9 zoo -x 9 Apple", .description = "\"</script>\\"});
    CRESearchHRE index;
    index.Build(&project);
    CString words;
    index.WriteWords(words);
    // "16" is six words ordered by unsigned byte: '-' (0x2D), then '9', then letters, with 0xC9
    // last. In the data the high byte is written as the escape \xC9, unlike JsEscape. The
    // description contributes only SCRIPT.
    EXPECT_EQ(DataPieces(words), std::vector<std::string>{"16" "12-X118" "119118" "15APPLE118" "16SCRIPT118"
                                                          "13ZOO118" "13\\xC9T\\xC9118"});
}

TEST_F(SearchIndexTest, EmptySiteAndMissingProject) {
    // A null project makes Build return false, an empty one true. Both leave the documents output
    // untouched and write a words script holding only "10", zero words.
    for (CCDBProject* target : {&project, static_cast<CCDBProject*>(nullptr)}) {
        CRESearchHRE index;
        EXPECT_EQ(index.Build(target), target != nullptr);
        CString documents = "kept", words;
        index.WriteDocuments(documents, CString());
        index.WriteWords(words);
        EXPECT_EQ(documents, "kept");
        EXPECT_EQ(words, WordsText({"10"}));
    }
}

TEST_F(SearchIndexTest, DataIsCutIntoPiecesOf160Characters) {
    // One document, one word of n letters: "11", "3" + three digits + the word, "118": n + 9.
    for (const int length : {151, 152, 311, 312}) {
        CRESearchHRE index;
        // With 160-character pieces, 151 letters give a total of 160, one piece. 152 give 161, two
        // pieces with one character in the last. 311 give exactly two pieces and 312 give three.
        // Each round starts with one document because of the DeleteAllChildren below.
        index.AddNode(&project, AddDocument(project.m_root, {}), false);
        index.AddWord(CString('W', length), 0);
        CString words;
        index.WriteWords(words);
        const std::vector<std::string> pieces = DataPieces(words);
        const size_t total = static_cast<size_t>(length) + 9;
        ASSERT_EQ(pieces.size(), (total + 159) / 160) << length;
        EXPECT_EQ(pieces.back().size(), total - 160 * (pieces.size() - 1)) << length;
        project.m_root.DeleteAllChildren();
    }
}

TEST_F(SearchIndexTest, ScriptEscape) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Quotes, backslashes and line breaks get backslash escapes. An apostrophe becomes \x27 and
    // '<' becomes \x3C, so "</script>" cannot end the script block. Tabs and high bytes stay raw.
    // A literal "\x27" keeps its meaning because its backslash is doubled.
    const Case cases[] = {
        {"say \"hi\" it's", "say \\\"hi\\\" it\\x27s"},
        {"back\\slash \\x27", "back\\\\slash \\\\x27"},
        {"line\r\nbreak", "line\\r\\nbreak"},
        {"</script><b>", "\\x3C/script>\\x3Cb>"},
        {"caf\xE9\ttab", "caf\xE9\ttab"},
    };
    for (const Case& c : cases) EXPECT_EQ(CRESearchHRE::JsEscape(c.text), c.escaped) << c.text;
}

TEST_F(SearchIndexTest, DocumentLines) {
    CCDBDoc* first = AddDocument(project.m_root, {.title = "Caf\xE9 \"Bar\"",
                                                  .filename = "cafe.htm",
                                                  .description = "Open\r\ndaily's",
                                                  .author = "Ann</script>"});
    AddDocument(project.m_root, {.title = "Second", .filename = "b.htm"});
    CRESearchHRE index;
    index.Build(&project);
    CString documents;
    // The line prefix is escaped like the fields ("\t'" becomes "\t\x27"). Each line lists title,
    // description, created and modified times, author and file name, and ends in CR LF.
    index.WriteDocuments(documents, "\t'");
    // Taken from the document itself, so the expectation doesn't depend on when the test runs.
    const CString times = "\", \"" + first->GetCreatedText() + "\", \"" + first->GetModifiedText() + "\", \"";
    EXPECT_EQ(documents.Left(documents.Find("\r\n") + 2),
              "\t\\x27g_sys_results.AddDoc(\"Caf\xE9 \\\"Bar\\\"\", \"Open\\r\\ndaily\\x27s" + times +
                  "Ann\\x3C/script>\", \"cafe.htm\");\r\n");
    // The second document's line starts right after the first line's CR LF.
    EXPECT_EQ(documents.Find("\t\\x27g_sys_results.AddDoc(\"Second\""), documents.Find("\r\n") + 2);
    EXPECT_EQ(documents.Right(2), "\r\n");
}

}  // namespace
