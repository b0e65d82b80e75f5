#include <gtest/gtest.h>

#include <string>

#include "platform/DecimalExpression.h"

namespace {

using morvane::platform::evaluateDecimal;

// Each expression and the exact text its result prints; "" where the evaluator refuses it.
struct Case {
    const char* expression;
    const char* text;
};

const Case kCases[] = {
    // The scale of the operands carries into the result.
    {"2+3", "5"},
    {"0.5+0.5", "1.0"},
    {"1.50+1", "2.50"},
    {"0.5*2", "1.0"},
    {"1.5*1.5", "2.25"},
    {"3-5", "-2"},
    {"1.25-1.25", "0.00"},
    {"10-0.5", "9.5"},
    // Precedence, parentheses, unary minus, white space and the two signs.
    {"2+3*4", "14"},
    {"(2+3)*4", "20"},
    {" 2 + ( 3 - 1 ) * -2 ", "-2"},
    {"--3", "3"},
    {"-(1.5+1)", "-2.5"},
    {"6\xC3\xB7"
     "4",
     "1.5"},
    {"1.5\xC3\x97"
     "2",
     "3.0"},
    {".5+1", "1.5"},
    // Division: exact at the preferred scale, extended as far as needed, else 28 digits.
    {"6/3", "2"},
    {"1/4", "0.25"},
    {"7.50/2.5", "3.0"},
    {"1.0/3", "0.3333333333333333333333333333"},
    {"1/3", "0.3333333333333333333333333333"},
    {"2/3", "0.6666666666666666666666666667"},
    {"1/8", "0.125"},
    // 96-bit coefficients: the largest one, and a product rounded back into range.
    {"79228162514264337593543950335", "79228162514264337593543950335"},
    {"0.0000000000000001*0.0000000000000001", "0.0000000000000000000000000000"},
    // Refused: the caller keeps its own text.
    {"1/0", ""},
    {"1/(2-2)", ""},
    {"79228162514264337593543950335+1", ""},
    {"79228162514264337593543950335*10", ""},
    {"2+", ""},
    {"2+*3", ""},
    {"(2+3", ""},
    {"2+3)", ""},
    {"x+1", ""},
    {"2 3", ""},
    {"", ""},
    {"1.2.3", ""},
    {"2+{0}", ""},
};

TEST(DecimalExpression, EachExpressionPrintsItsExactTextOrIsRefused) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expression);
        const auto value = evaluateDecimal(c.expression);
        if (*c.text == '\0') {
            EXPECT_FALSE(value.has_value()) << value->toString();
        } else {
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(value->toString(), c.text);
        }
    }
}

TEST(DecimalExpression, DeepNestingIsRefusedRatherThanOverflowingTheStack) {
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_FALSE(evaluateDecimal(deep).has_value());
    const std::string minuses = std::string(100000, '-') + "1";
    EXPECT_FALSE(evaluateDecimal(minuses).has_value());
    const std::string fine = std::string(20, '(') + "1" + std::string(20, ')');
    ASSERT_TRUE(evaluateDecimal(fine).has_value());
    EXPECT_EQ(evaluateDecimal(fine)->toString(), "1");
}

} // namespace
