// Outside text as the game reads and echoes it: repeated JSON keys found with their place, and
// bytes that could steer a terminal escaped before a message prints them.

#include <gtest/gtest.h>

#include "engine/core/JsonText.h"
#include "engine/core/TextFormat.h"

namespace {

using Keys = std::vector<std::string>;

TEST(FindJsonDuplicateKeys, NamesEveryRepeatedKeyByItsPlace) {
    struct Case {
        const char* text;
        Keys expected;
    };
    const Case cases[] = {
        {R"({"coin":1234,"diamond":3})", {}},
        {R"({"coin":1234,"coin":5})", {"/coin"}},
        {R"({"a":{"b":1,"b":2},"c":[0,{"d":1,"d":2,"d":3}]})", {"/a/b", "/c/1/d", "/c/1/d"}},
        {R"([{"x":1},{"x":2},[{"x":3,"x":4}]])", {"/2/0/x"}},
        {R"({"a/b":1,"a~b":2,"a/b":3,"a~b":4})", {"/a~1b", "/a~0b"}},
        {R"({"a":[1,2,3],"b":{"a":1},"a":{}})", {"/a"}},  // the same key in another object is no repeat
        {R"({"coin":1,"coin":)", {}},                      // not JSON: the parser reports it
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::FindJsonDuplicateKeys(c.text), c.expected) << c.text;
}

TEST(PrintableText, EscapesWhatCouldSteerATerminalAndKeepsTheRest) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"Replays/run 1.replay", "Replays/run 1.replay"},
        {"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
        {"line\nnext\ttab\r\x7f", "line\\x0anext\\x09tab\\x0d\\x7f"},
        {"C:\\save", "C:\\\\save"},
        {"\xea\xb2\x8c\xec\x9e\x84 caf\xc3\xa9", "\xea\xb2\x8c\xec\x9e\x84 caf\xc3\xa9"},  // Hangul, Latin-1 letters
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},                                              // a C1 control (CSI)
        {"\xff\xc3(\xe0\x80\xaf\xed\xa0\x80", "\\xff\\xc3(\\xe0\\x80\\xaf\\xed\\xa0\\x80"},  // broken, overlong, surrogate
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::PrintableText(c.text), c.expected) << c.expected;
}

TEST(PrintableText, CutsLongTextOnAWholeCharacter) {
    EXPECT_EQ(engine::PrintableText(std::string(300, 'a'), 10), "aaaaaaaaaa...");
    EXPECT_EQ(engine::PrintableText("abcdefgh\x1b", 10), "abcdefgh...");          // \x1b would need 4 bytes
    EXPECT_EQ(engine::PrintableText("abcdefghi\xea\xb2\x8c", 10), "abcdefghi...");  // no half a Hangul letter
    EXPECT_EQ(engine::PrintableText("abcdefghij", 10), "abcdefghij");
}

TEST(GroupedDigits, GroupsThousandsByCommas) {
    const std::pair<long long, const char*> cases[] = {{0, "0"},          {999, "999"},     {1600, "1,600"},
                                                       {13800, "13,800"}, {-25000, "-25,000"}, {1234567, "1,234,567"},
                                                       {-100, "-100"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::GroupedDigits(value), text) << value;
}

}  // namespace
