// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AttributeIO.h"
#include "ModelTestSupport.h"

#include <climits>
#include <clocale>
#include <optional>
#include <string>

using namespace brevane::model;
using brevane::model::test::ParsedXml;

namespace {

// An element with attribute V set to value, or without V when value is nothing.
std::string elementText(const std::optional<std::string>& value) {
    return value ? "<E V=\"" + *value + "\"/>" : std::string("<E/>");
}

} // namespace

TEST(FormatPoints, ShowsOneDecimalOnlyAboveAThousandth) {
    struct Case {
        double points;
        const char* text;
    };
    const Case cases[] = {
        {0.5, "0.5"},      {9.0, "9"},      {12.04, "12.0"},
        {12.0004, "12"},   {10.05, "10.1"}, {10.0005, "10"},
        {0.0, "0"},        {-1.0, "-1"},    {36.0, "36"},
        {19.0011, "19.0"}, {2.96, "3.0"},   {1e12, "1000000000000"}, // beyond int: no overflowing cast
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(FormatPointsValue(c.points), c.text);
    }
}

// A GUI toolkit may switch the process to the user's locale; the points must still read 0.5, never 0,5.
TEST(FormatPoints, KeepsTheDecimalPointInACommaLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            comma = name;
            break;
        }
    if (!comma) {
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(FormatPointsValue(0.5), "0.5");
    EXPECT_EQ(FormatPointsValue(202.5), "202.5");
    EXPECT_EQ(FormatPointsValue(10.05), "10.1");
    EXPECT_EQ(FormatPointsValue(36.0), "36");
    EXPECT_EQ(FormatPointsValue(1e12), "1000000000000");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(AttributeIO, YesNoReadsOnlyExactLowerCaseYes) {
    struct Case {
        std::optional<std::string> value;
        bool read;
        int flag; // starting from 7, so an untouched flag shows
    };
    const Case cases[] = {
        {"yes", true, 1}, {"Yes", true, 0}, {"YES", true, 0}, {"yes ", true, 0},        {" yes", true, 0},
        {"no", true, 0},  {"", true, 0},    {"1", true, 0},   {std::nullopt, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(elementText(c.value));
        ParsedXml x(elementText(c.value));
        int flag = 7;
        EXPECT_EQ(ReadYesNo("V", flag, x.root()), c.read);
        EXPECT_EQ(flag, c.flag);
    }
}

TEST(AttributeIO, LetterTakesTheFirstCharacter) {
    struct Case {
        std::optional<std::string> value;
        bool read;
        char letter; // starting from '#'
    };
    const Case cases[] = {
        {"C", true, 'C'},
        {"Cx", true, 'C'},
        {"", true, '\0'},
        {" B", true, ' '},
        {"\xC3\x89x", true, '\xC9'},     // U+00C9, as Latin-1 holds it
        {"\xC2\x80", true, '\x80'},      // U+0080, the first of them
        {"\xD0\x96", true, '?'},         // U+0416: no Latin-1 character
        {"\xE2\x82\xAC", true, '?'},     // U+20AC
        {"\xF0\x9F\x98\x80", true, '?'}, // U+1F600
        {"\xC3", true, '\xC3'},          // no UTF-8 character: the byte as it is
        {"\xA9x", true, '\xA9'},
        {std::nullopt, false, '#'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(elementText(c.value));
        // Set through the document rather than parsed: a file may not hold bytes that are no UTF-8, but
        // an edit may still give them.
        brevane::xml::Document doc;
        brevane::xml::Element e = doc.createRoot("E");
        if (c.value)
            e.setAttribute("V", *c.value);
        char letter = '#';
        EXPECT_EQ(ReadLetter("V", letter, e), c.read);
        EXPECT_EQ(letter, c.letter);
    }
}

TEST(AttributeIO, NumberReadsLikeADecimalPrefixAndSaturates) {
    struct Case {
        std::optional<std::string> value;
        bool read;
        int number; // starting from 99
    };
    const Case cases[] = {
        {"42", true, 42},
        {"  42", true, 42},
        {"\t\n 8", true, 8},
        {"-7", true, -7},
        {"+5", true, 5},
        {"12abc", true, 12},
        {"3.9", true, 3},
        {"abc", true, 0},
        {"", true, 0},
        {"-", true, 0},
        {"- 3", true, 0},
        {"--3", true, 0},
        {"007", true, 7},
        {"2147483647", true, INT_MAX},
        {"2147483648", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"-2147483649", true, INT_MIN},
        {"99999999999999999999999999", true, INT_MAX},
        {"-99999999999999999999999999", true, INT_MIN},
        {std::nullopt, false, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(elementText(c.value));
        ParsedXml x(elementText(c.value));
        int number = 99;
        EXPECT_EQ(ReadNumber("V", number, x.root()), c.read);
        EXPECT_EQ(number, c.number);
    }
}

TEST(AttributeIO, WritersProduceTheArmyFormValues) {
    brevane::xml::Document doc;
    brevane::xml::Element e = doc.createRoot("E");
    EXPECT_TRUE(WriteYesNo("A", 1, e));
    EXPECT_TRUE(WriteYesNo("B", 0, e));
    EXPECT_TRUE(WriteYesNo("C", 5, e)); // any non-zero flag is set
    EXPECT_TRUE(WriteLetter("D", 'H', e));
    EXPECT_TRUE(WriteLetter("F", '\0', e)); // no embedded NUL: an empty value
    EXPECT_TRUE(WriteNumber("G", -1, e));
    EXPECT_TRUE(WriteNumber("H", INT_MIN, e));
    EXPECT_EQ(e.xml(), "<E A=\"yes\" B=\"no\" C=\"yes\" D=\"H\" F=\"\" G=\"-1\" H=\"-2147483648\"/>");

    char letter = 'x';
    EXPECT_TRUE(ReadLetter("F", letter, e));
    EXPECT_EQ(letter, '\0');
    int number = 0;
    EXPECT_TRUE(ReadNumber("H", number, e));
    EXPECT_EQ(number, INT_MIN);
}

// An army file must stay UTF-8 when it is saved: a letter above 0x7F is written as a character.
TEST(AttributeIO, EveryLetterWritesUtf8AndReadsBack) {
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        brevane::xml::Document doc;
        brevane::xml::Element e = doc.createRoot("E");
        const char letter = static_cast<char>(code);
        EXPECT_TRUE(WriteLetter("V", letter, e));
        const std::string value = e.attribute("V").value_or(std::string());
        std::string expected(1, letter);
        if (code >= 0x80)
            expected = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        EXPECT_EQ(value, expected);
        char back = '\0';
        EXPECT_TRUE(ReadLetter("V", back, e));
        EXPECT_EQ(back, letter);
    }
}
