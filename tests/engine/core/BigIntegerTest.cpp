/*
 * Checks decimal integers of any length: parsing, sums, comparison, logarithm, conversion to
 * double and exponential text. Small values are compared with int64_t arithmetic, and longer ones
 * with results written out by hand. Most long inputs go through Big(), so a parser fault shows up
 * in many tests at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/BigInteger.h"

using engine::BigInteger;

namespace {

// For text that must parse. A refusal marks the test as failed but returns a default value, so the
// remaining checks still run.
BigInteger Big(const std::string& s) {
    auto v = BigInteger::Parse(s);
    EXPECT_TRUE(v.has_value()) << s;
    return v.value_or(BigInteger{});
}

TEST(BigIntegerTest, AgreesWithInt64OnSumsComparisonsAndText) {
    // The extremes are halved so that a + b below fits an int64_t: twice min / 2 is exactly min.
    // The values near a billion step from nine digits to ten.
    const int64_t values[] = {0, 1, -1, 7, -999999999, 999999999, 1000000000, -1000000001, 123456789012345678,
                              -98765432109876543, std::numeric_limits<int64_t>::max() / 2, std::numeric_limits<int64_t>::min() / 2};
    for (int64_t a : values) {
        EXPECT_EQ(BigInteger(a).ToString(), std::to_string(a));
        EXPECT_EQ(Big(std::to_string(a)), BigInteger(a));
        for (int64_t b : values) {
            EXPECT_EQ((BigInteger(a) + BigInteger(b)).ToString(), std::to_string(a + b)) << a << " + " << b;
            EXPECT_EQ(BigInteger(a) < BigInteger(b), a < b) << a << " < " << b;
            EXPECT_EQ(BigInteger(a) > BigInteger(b), a > b) << a << " > " << b;
            EXPECT_EQ(BigInteger(a) == BigInteger(b), a == b);
        }
    }
    // The smallest int64_t has no positive counterpart, so taking its magnitude by plain negation
    // would overflow.
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::max()).ToString(), "9223372036854775807");
}

TEST(BigIntegerTest, LongDecimalsCarryBorrowAndCompareByLength) {
    BigInteger nines = Big("999999999999999999999999999999");
    // The carry runs through all thirty nines and adds a digit; the next line borrows all the way
    // back and must drop it.
    EXPECT_EQ((nines + 1).ToString(), "1000000000000000000000000000000");
    EXPECT_EQ((Big("1000000000000000000000000000000") + -1).ToString(), "999999999999999999999999999999");
    EXPECT_EQ((Big("-5000000000000000000000") + Big("4999999999999999999999")).ToString(), "-1");
    EXPECT_EQ((Big("123456789123456789123456789") + Big("-123456789123456789123456789")).ToString(), "0");
    EXPECT_FALSE((Big("-0") + 0).IsNegative()) << "no negative zero";
    // Twenty digits against twenty-one: comparing from the first digit would put 9 above 1, so
    // length has to decide first. For negatives the order turns round.
    EXPECT_LT(Big("99999999999999999999"), Big("100000000000000000000"));
    EXPECT_LT(Big("-100000000000000000000"), Big("-99999999999999999999"));
    EXPECT_EQ(Big("000000000000000000042").ToString(), "42");
    EXPECT_EQ(Big("+17").ToString(), "17");
    EXPECT_EQ(Big("1" + std::string(40, '0')).DigitCount(), 41);
}

TEST(BigIntegerTest, ParseRefusesWhatIsNotADecimalNumber) {
    for (const char* bad : {"", "-", "+", "12a", " 12", "1.5", "1e3", "--1", "0x10"}) EXPECT_FALSE(BigInteger::Parse(bad)) << bad;
}

TEST(BigIntegerTest, Log10AndDoubleHoldFarPastADouble) {
    EXPECT_DOUBLE_EQ(BigInteger(1000).Log10(), 3.0);
    EXPECT_NEAR(BigInteger(999999).Log10(), std::log10(999999.0), 1e-12);
    EXPECT_NEAR(Big("1" + std::string(400, '0')).Log10(), 400.0, 1e-9);
    EXPECT_NEAR(Big("25" + std::string(500, '0')).Log10(), 500 + std::log10(25.0), 1e-9);
    EXPECT_TRUE(std::isinf(BigInteger(0).Log10()));
    EXPECT_TRUE(std::isnan(BigInteger(-3).Log10()));
    EXPECT_DOUBLE_EQ(BigInteger(1234567).ToDouble(), 1234567.0);
    EXPECT_DOUBLE_EQ(Big("123456789012345678901234567890").ToDouble(), 1.2345678901234568e29);
    EXPECT_TRUE(std::isinf(Big("1" + std::string(400, '0')).ToDouble()));
}

TEST(BigIntegerTest, ExponentialFormRoundsAndCarriesIntoTheExponent) {
    // With two decimals, 12350 is 1.235E4 and the tie goes up to 1.24. 99950 is 9.995E4, which
    // rounds to 10.00 and so becomes 1.00 with the exponent raised to 5. 9994999 stays just below
    // that tie. Exponents are padded to three digits but may grow longer.
    struct Case {
        const char* value;
        const char* e2;
    } cases[] = {
        {"0", "0.00E+000"},         {"7", "7.00E+000"},       {"12345", "1.23E+004"}, {"12350", "1.24E+004"},
        {"99950", "1.00E+005"},     {"-12345", "-1.23E+004"}, {"1000000000000000000000000000000000000", "1.00E+036"},
        {"9994999", "9.99E+006"},
    };
    for (const auto& c : cases) EXPECT_EQ(Big(c.value).ToExponential(2), c.e2) << c.value;
    EXPECT_EQ(Big("1" + std::string(1200, '0')).ToExponential(2), "1.00E+1200");
    EXPECT_EQ(BigInteger(5).ToExponential(0), "5E+000");
}

} // namespace
