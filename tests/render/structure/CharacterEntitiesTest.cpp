// The character-entity pass over a written page part.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "render/REValidator.h"

namespace {

std::string Entities(const std::string& text)
{
    CString value(text);
    CREValidator::ReplaceCharacterEntities(value);
    return value.str();
}

TEST(ReplaceCharacterEntities, NamesRawBytesAndReferences)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"caf\xE9 &#233;", "caf&eacute; &eacute;"},
        // undefined Windows-1252 bytes and their references disappear
        {"a\x8E" "b &#142;c", "ab c"},
        // 8364 only marks its low byte; its own reference stays
        {"&#8364; \x80 &#128;", "&#8364; &euro; &euro;"},
        // colours, anchors and small references mark nothing
        {"<a href=\"#top\" style=\"color:#E9E9E9;\">&#65;&#38;</a>", "<a href=\"#top\" style=\"color:#E9E9E9;\">&#65;&#38;</a>"},
        // a number after '#' only counts as written with "&#" and ";"
        {"#233 &#233 &#0233; &#233;", "#233 &#233 &#0233; &eacute;"},
        {"<img alt=\"\x84quoted\x93\" /><script>x='\xFF';</script>",
         "<img alt=\"&bdquo;quoted&ldquo;\" /><script>x='&yuml;';</script>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Entities(c.text), c.expected);
    }
}

TEST(ReplaceCharacterEntities, CoversEveryHighByte)
{
    const std::set<int> dropped = {129, 141, 142, 143, 144, 157, 158};
    std::set<std::string> seen;
    for (int c = 128; c < 256; ++c) {
        std::string entity = Entities(std::string(1, static_cast<char>(c)));
        EXPECT_EQ(Entities("&#" + std::to_string(c) + ";"), entity) << c;
        if (dropped.count(c)) {
            EXPECT_EQ(entity, "") << c;
            continue;
        }
        ASSERT_GE(entity.size(), 4u) << c;
        EXPECT_EQ(entity.front(), '&') << c;
        EXPECT_EQ(entity.back(), ';') << c;
        EXPECT_TRUE(seen.insert(entity).second) << "repeated entity " << entity;
    }
    EXPECT_EQ(Entities("\x80\x8A\x8C\x91\x9C\x9F\xA0\xAD\xD7\xDE\xF7\xFF"),
              "&euro;&Scaron;&OElig;&lsquo;&oelig;&Yuml;&nbsp;&shy;&times;&THORN;&divide;&yuml;");
}

}  // namespace
