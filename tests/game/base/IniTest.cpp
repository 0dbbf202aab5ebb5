/*
 * Pins down the rules of the ini reader: which lines count as section headers, which line of a
 * section answers a lookup, and how its text becomes a number. The texts are passed in as strings,
 * so no files are involved. Lookups by key, the header parser and the line walkers are tested
 * apart, followed by the trim, replace and token helpers. The walker cases also cover early
 * stopping and lines longer than the reader's buffer.
 */
#include "base/Ini.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace {

// The name becomes the suffix of the test's name, so it must be unique and made of letters and
// digits.
struct FloatCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    float expected;
};

class IniFloatLookup : public ::testing::TestWithParam<FloatCase> {};

// The default of -1 marks a key that was not found, which keeps it apart from the 0 of a value
// that is no number.
TEST_P(IniFloatLookup, ReadsTheFirstMatchingKeyOfTheFirstSection) {
    const FloatCase& c = GetParam();
    EXPECT_FLOAT_EQ(BASE::readIni5(c.text, c.section, c.key, -1.f), c.expected);
}

// Two kinds of miss are told apart here: jump stands only in the second [fight] block and gives
// the default, while "fast" is found and reads as 0. A line that fails as a header does not end
// the section, so the speed after "[fight] # old" still belongs to [a].
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFloatLookup,
    ::testing::Values(
        FloatCase{"plain", "[fight]\nspeed = 7.5\n", "fight", "speed", 7.5f},
        FloatCase{"blanksInsideKey", "[fight]\nsp eed=7.5\n", "fight", "speed", 7.5f},
        FloatCase{"tabsAndCrlf", "[fight]\r\n\tspeed\t=\t7.5\r\n", "fight", "speed", 7.5f},
        FloatCase{"firstOfTwoLines", "[fight]\nspeed=7.5\nspeed=9\n", "fight", "speed", 7.5f},
        FloatCase{"secondBlockIgnored", "[fight]\nspeed=1\n[x]\n[fight]\nspeed=2\njump=3\n",
                  "fight", "jump", -1.f},
        FloatCase{"keyInOtherSection", "[fight]\ngravity=9\n[speed]\n", "speed", "gravity", -1.f},
        FloatCase{"absentSection", "[a]\nspeed=1\n", "fight", "speed", -1.f},
        FloatCase{"byteOrderMark", "\xEF\xBB\xBF[fight]\nspeed=2.5\n", "fight", "speed", 2.5f},
        FloatCase{"headerWithLeadingSpaces", "  [fight]\nspeed=4\n", "fight", "speed", 4.f},
        FloatCase{"headerWithRemarkIsNoHeader", "[a]\n[fight] # old\nspeed=4\n", "a", "speed", 4.f},
        FloatCase{"emptyHeaderIsNoHeader", "[a]\n[]\nspeed=4\n", "a", "speed", 4.f},
        FloatCase{"commentSkipped", "[a]\n# speed=9\n  #speed=8\nspeed=4\n", "a", "speed", 4.f},
        FloatCase{"namesAreCaseSensitive", "[Fight]\nspeed=4\n", "fight", "speed", -1.f},
        FloatCase{"textBeforeBracket", "[a]\nx [fight]\nspeed=4\n", "a", "speed", 4.f},
        FloatCase{"notANumber", "[a]\nspeed=fast\n", "a", "speed", 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The type of the default picks the form. The integer form reads leading digits and ignores the
// rest, so "12abc" gives 12 and "3 # a note" gives 3; the text form keeps the remark, as only
// whole lines can be comments.
TEST(IniLookup, IntegerAndTextForms) {
    std::string text = "[a]\nn = 12abc\nletters = abc\nspeed=3 # a note\nneg=-4\n";
    EXPECT_EQ(BASE::readIni5(text, "a", "n", 99), 12);
    EXPECT_EQ(BASE::readIni5(text, "a", "letters", 99), 0);
    EXPECT_EQ(BASE::readIni5(text, "a", "speed", 99), 3);
    EXPECT_EQ(BASE::readIni5(text, "a", "neg", 99), -4);
    EXPECT_EQ(BASE::readIni5(text, "a", "missing", 99), 99);
    EXPECT_EQ(BASE::readIni5(text, "a", "speed", std::string("d")), "3 # a note");
    EXPECT_EQ(BASE::readIni5(text, "b", "speed", std::string("d")), "d");
}

// An empty result means the line is no header. Blanks inside the brackets are kept, and text
// behind the closing bracket is allowed unless it is a remark.
TEST(IniHeader, Rules) {
    EXPECT_EQ(getIniSec("[fight]"), "fight");
    EXPECT_EQ(getIniSec(" \t[ fight ]tail"), " fight ");
    EXPECT_EQ(getIniSec("\xEF\xBB\xBF[a]\r"), "a");
    EXPECT_EQ(getIniSec("[a]#"), "");
    EXPECT_EQ(getIniSec("[]"), "");
    EXPECT_EQ(getIniSec("a[b]"), "");
    EXPECT_EQ(getIniSec("[open"), "");
    EXPECT_EQ(getIniSec("] ["), "");
}

TEST(IniWalk, DeliversSectionLinesAndStopsOnRequest) {
    std::string text = "top\n[t]\r\n\r\none\n# no\n\ntwo\nthree\n[u]\nfour\n";
    std::vector<std::string> all;
    // The line before the header, the blank lines, the comment and the lines of [u] are all held
    // back, and a carriage return alone counts as blank.
    BASE::eachIniSecLine5(text, "t", [&](char* line) { all.emplace_back(line); });
    EXPECT_EQ(all, (std::vector<std::string>{"one", "two", "three"}));

    std::vector<std::string> some;
    BASE::eachIniSecLine5_555(text, "t", [&](char* line) {
        some.emplace_back(line);
        // Returning kIniStop ends the walk after the line in hand, so "three" is never delivered;
        // the 1 lets it go on.
        return some.size() == 2 ? BASE::kIniStop : 1;
    });
    EXPECT_EQ(some, (std::vector<std::string>{"one", "two"}));
}

TEST(IniWalk, OverlongLineIsCutAndLoggedOncePerFile) {
    std::vector<std::string> logged;
    eng::LogSink previous = eng::setLogSink(
        [&](eng::LogLevel, const std::string&, const std::string& m) { logged.push_back(m); });
    // A cut is reported once per file text and process: each run of the test cuts new texts.
    static size_t run = 0;
    ++run;
    std::string longValue(10000 + run, '7');
    std::string text = "[a]\nbig=" + longValue + "\nsmall=5\n";
    std::vector<size_t> lengths;
    BASE::eachIniSecLine5(text, "a", [&](char* line) { lengths.push_back(std::strlen(line)); });
    // One byte of the buffer goes to the closing NUL. The cut rest of the long line is dropped,
    // not delivered as a line of its own, so the second length is the 7 of "small=5".
    EXPECT_EQ(lengths, (std::vector<size_t>{BASE::kIniLineBuffer - 1, 7}));
    EXPECT_EQ(BASE::readIni5(text, "a", "small", 0), 5);
    // The cut line holds kIniLineBuffer - 1 characters, and "big=" takes 4 of them.
    EXPECT_EQ(BASE::readIni5(text, "a", "big", std::string()).size(), BASE::kIniLineBuffer - 5);
    // A file without any line break at all.
    std::string oneLine = "[a]" + std::string(9000 + run, 'x');
    BASE::eachIniSecLine5(oneLine, "a", [](char*) {});
    eng::setLogSink(previous);
    // The first text is walked three times but logged once; the text without a line break adds the
    // second entry.
    EXPECT_EQ(logged.size(), 2u);
}

TEST(TextHelpers, TrimReplaceAndTokens) {
    std::string s = " \t x y \t";
    EXPECT_EQ(BASE::stringTrim(s, " \t"), "x y");
    std::string blanks = "   ";
    EXPECT_EQ(BASE::stringTrim(blanks, " "), "");
    std::string all = "r o\tl e";
    EXPECT_EQ(BASE::stringTrimAll(all, " \t"), "role");
    std::string rep = "aaa";
    // The text put in is not searched again, or replacing "a" by "aa" would never end.
    EXPECT_EQ(BASE::stringReplaceAll(rep, "a", "aa"), "aaaaaa");
    std::string none = "abc";
    EXPECT_EQ(BASE::stringReplaceAll(none, "x", "y"), "abc");

    std::vector<std::string> tokens{"kept"};
    // The result counts the tokens added, not the size of the vector, which already held one.
    // Empty tokens between separators are dropped.
    EXPECT_EQ(BASE::strtoken2Vec(",,a,,b c,", ",", tokens), 2);
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "a", "b c"}));
    std::vector<std::string> trimmed;
    BASE::strtoken2Vec(" a ; b ;", ";", trimmed, BASE::stringTrim, " ");
    EXPECT_EQ(trimmed, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
