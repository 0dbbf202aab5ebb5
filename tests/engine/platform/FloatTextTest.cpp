/*
 * Checks the conversions between numbers and text that the engine supplies itself. The first two
 * tests run each input through both the standard from_chars or to_chars and the portable function,
 * so the expected results come from the standard library of the machine running the tests. The
 * last two state their expectations outright: how writing fails when the buffer is too short, and
 * which texts count as one whole int or double. The tests share no state and can run in any order.
 */
#include "platform/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The C-library path stands in for the standard overloads in the browser build: on the
// desktop both exist, so the one is checked against the other on texts maps and tables hold
// and on the edges of the grammar.
TEST(FloatText, ReadingTakesTheSamePrefixAndValueAsTheStandardLibrary) {
    const char* texts[] = {"0",
                           "-0",
                           "12",
                           "12.5",
                           ".5",
                           "5.",
                           "-3.25",
                           "1e3",
                           "1E-3",
                           "2.5e+2",
                           "7e",
                           "7e+",
                           "1.5x",
                           "  1",
                           "+1",
                           "",
                           "-",
                           ".",
                           "0x1p3",
                           "inf",
                           "-Infinity",
                           "nan",
                           "nan(12)",
                           "nanx",
                           "1e400",
                           "-1e400",
                           "1e-310",
                           "0.1",
                           "123456789012345678901234",
                           "3.14159265358979323846",
                           "e5",
                           "--1",
                           "1..2"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const char* last = text + std::strlen(text);
        // Both start from the same odd value because from_chars leaves its output alone on
        // failure. For "-" or "1e400" the portable reader must therefore leave -42 in place too.
        double expected = -42, actual = -42;
        auto want = std::from_chars(text, last, expected);
        auto got = eng::fromCharsPortable(text, last, actual);
        EXPECT_EQ(got.ec, want.ec);
        // Offsets show where reading stopped: "7e+" has no exponent digits, so only the 7 is taken
        // and the offset is 1.
        EXPECT_EQ(got.ptr - text, want.ptr - text);
        // NaN is unequal even to itself, so the equality check below would fail on a correct
        // result.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
        } else {
            EXPECT_EQ(actual, expected);
            // 0.0 == -0.0 holds, so only the sign bit tells "-0" from "0".
            EXPECT_EQ(std::signbit(actual), std::signbit(expected));
        }
    }
}

TEST(FloatText, WritingGivesTheStandardLibrarysShortestText) {
    // Shortest decides the notation as well as the digits: 100000 becomes "1e+05", while 123456
    // stays "123456".
    const double values[] = {0.0,      -0.0,     1.0,      -2.5,      0.1,
                             1.0 / 3,  100000.0, 1e15,     1e16,      1e21,
                             123456.0, 1e-5,     0.000123, 5e-324,    1.7976931348623157e308,
                             640.5,    854.0,    HUGE_VAL, -HUGE_VAL, std::nan("")};
    for (double value : values) {
        char want[64], got[64];
        auto w = std::to_chars(want, want + sizeof want, value);
        auto g = eng::toCharsPortable(got, got + sizeof got, value);
        ASSERT_EQ(g.ec, std::errc());
        // to_chars writes no terminating zero, so the returned pointers mark where each text ends.
        EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr));
    }
}

TEST(FloatText, WritingIntoTooSmallARoomFails) {
    // "0.125" needs five characters and only three fit.
    char room[3];
    auto r = eng::toCharsPortable(room, room + sizeof room, 0.125);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, room + sizeof room);
}

// The command line, the settings file and input scripts read their numbers whole.
TEST(FloatText, AWholeNumberIsAllOfTheTextAndWithinItsType) {
    // The value is compared only where a flag is true; the zeros in rejected rows are fillers.
    // 4294967296 is 2^32, too large for a 32-bit int but exact as a double.
    struct Case {
        const char* text;
        bool asInt, asDouble;
        double value;
    };
    const Case cases[] = {
        {"12", true, true, 12},
        {"-3", true, true, -3},
        {"2.5", false, true, 2.5},
        {"1e3", false, true, 1000},
        {"", false, false, 0},
        {" 1", false, false, 0},
        {"1 ", false, false, 0},
        {"+1", false, false, 0},
        {"12px", false, false, 0},
        {"0x10", false, false, 0},
        {"4294967296", false, true, 4294967296.0},
        {"1e400", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int i = 0;
        EXPECT_EQ(eng::readWhole(c.text, i), c.asInt);
        if (c.asInt) {
            EXPECT_EQ(i, int(c.value));
        }
        double d = 0;
        EXPECT_EQ(eng::readWhole(c.text, d), c.asDouble);
        if (c.asDouble) {
            EXPECT_EQ(d, c.value);
        }
    }
}

}  // namespace
