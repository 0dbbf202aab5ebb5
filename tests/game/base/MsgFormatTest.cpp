/*
 * Checks a printf-like formatter that compares the format with the types of its arguments before
 * using it. When they fit, the text is filled in as printf would; when they do not, the format
 * comes back unchanged. The fallback cases share one argument list, and msgConversionCount is
 * tested on formats alone.
 */
#include "base/MsgFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MsgFormat, SubstitutesFittingArguments) {
    EXPECT_EQ(BASE::formatMsg("Next: %s +%u", "HP", 5u), "Next: HP +5");
    EXPECT_EQ(BASE::formatMsg("Day %d%s%s", 3, "\n", std::string("Pouch")), "Day 3\nPouch");
    // 2.25 lies exactly between two roundings and goes to the even digit, 2.2, padded to width 5.
    EXPECT_EQ(BASE::formatMsg("%5.1f|%-4d|%03u|%x|%c", 2.25, 7, 9u, 255, 'k'),
              "  2.2|7   |009|ff|k");
    // %hhu keeps the low 8 bits: 300 - 256 = 44. Surplus arguments are no misfit, as the "no
    // placeholders" line shows.
    EXPECT_EQ(BASE::formatMsg("100%% sure %lu %hhu", 12ul, 300), "100% sure 12 44");
    EXPECT_EQ(BASE::formatMsg("Lv%u", -1), "Lv4294967295");
    EXPECT_EQ(BASE::formatMsg("no placeholders", 1, "x"), "no placeholders");
    EXPECT_EQ(BASE::formatMsg("", 1), "");
}

struct Unfit {
    const char* name;
    const char* format;
};

class MsgFormatFallback : public ::testing::TestWithParam<Unfit> {};

// Each of these would be undefined behaviour in printf with the arguments (7, "x").
TEST_P(MsgFormatFallback, ShowsTheTextUnchanged) {
    const char* f = GetParam().format;
    EXPECT_EQ(BASE::formatMsg(f, 7, "x"), f);
    // msgFits is asked separately, since an unchanged text alone would not show that the check
    // refused it.
    EXPECT_FALSE(BASE::msgFits(f, {7, "x"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MsgFormatFallback,
                         ::testing::Values(Unfit{"textGivenNumber", "%s and %s"},
                                           Unfit{"numberGivenText", "%d %d"},
                                           Unfit{"writeBack", "%d%n"}, Unfit{"pointer", "%d %p"},
                                           Unfit{"tooMany", "%d %s %d"}, Unfit{"starWidth", "%*d"},
                                           Unfit{"positional", "%1$d"}, Unfit{"cutOff", "%d %"},
                                           Unfit{"hugeWidth", "%99999999d"},
                                           Unfit{"unknown", "%d %k"}, Unfit{"wideString", "%d %ls"},
                                           Unfit{"floatGivenInt", "%f"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MsgFormat, CountsConversions) {
    EXPECT_EQ(BASE::msgConversionCount("a %s b %u %% c"), 2);
    EXPECT_EQ(BASE::msgConversionCount("none"), 0);
    // -1 marks a format that is not accepted, as distinct from 0 for one without conversions.
    EXPECT_EQ(BASE::msgConversionCount("%n"), -1);
}

}  // namespace
