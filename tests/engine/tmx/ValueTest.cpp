/*
 * Checks how a Value reads as an int, float, bool and string whatever it was built from, and that
 * it keeps the type it was given. A table pairs each source value with its four expected readings;
 * a second test covers type tags and map lookups.
 */
#include "tmx/Value.h"

#include <climits>

#include <gtest/gtest.h>

using eng::Value;

struct Conversion {
    Value v;
    int i;
    float f;
    bool b;
    const char* s;
};

TEST(Value, ConvertsBetweenTypesLikeADesignerExpects) {
    // The int reading cuts towards zero (-2.75 gives -2) and stops at INT_MAX for 1e12. The bool
    // reading does not go through it: 0.1 is 0 as an int yet true. Of the strings here, just "0",
    // "false" and the empty one are false.
    const Conversion cases[] = {
        {Value(), 0, 0.f, false, ""},
        {Value(42), 42, 42.f, true, "42"},
        {Value(-3), -3, -3.f, true, "-3"},
        {Value(2.75), 2, 2.75f, true, "2.75"},
        {Value(-2.75), -2, -2.75f, true, "-2.75"},
        {Value(0.1), 0, 0.1f, true, "0.1"},
        {Value(1e12), INT_MAX, 1e12f, true, "1e+12"},
        {Value(true), 1, 1.f, true, "true"},
        {Value(false), 0, 0.f, false, "false"},
        {Value("17"), 17, 17.f, true, "17"},
        {Value(" +5"), 5, 5.f, true, " +5"},
        {Value("2.9"), 2, 2.9f, true, "2.9"},
        {Value("1e3"), 1000, 1000.f, true, "1e3"},
        {Value("harbour"), 0, 0.f, true, "harbour"},
        {Value("0"), 0, 0.f, false, "0"},
        {Value("false"), 0, 0.f, false, "false"},
        {Value(""), 0, 0.f, false, ""},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_FLOAT_EQ(c.v.asFloat(), c.f);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asString(), c.s);
    }
}

TEST(Value, KeepsItsTypeAndLooksUpMissingKeysAsNull) {
    EXPECT_EQ(Value(1).getType(), Value::Type::Int);
    EXPECT_EQ(Value(1.0).getType(), Value::Type::Float);
    EXPECT_EQ(Value("1").getType(), Value::Type::String);  // not a bool
    EXPECT_NE(Value(1), Value("1"));

    eng::ValueMap m{{"prize", Value(2)}};
    EXPECT_EQ(eng::valueAt(m, "prize").asInt(), 2);
    EXPECT_TRUE(eng::valueAt(m, "missing").isNull());
}
