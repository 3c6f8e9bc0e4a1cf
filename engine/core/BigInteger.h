#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A signed whole number of any size, for scores that outgrow 64 bits: built from an int64 or from
// decimal text, added, compared, written back as decimal text or in the exponential form "1.23E+004".
class BigInteger {
public:
    BigInteger() = default;
    BigInteger(int64_t value); // NOLINT(google-explicit-constructor): scores mix with plain numbers

    // Decimal text with an optional leading sign ("-12", "+7", "007"); nothing for anything else.
    static std::optional<BigInteger> Parse(std::string_view text);

    BigInteger& operator+=(const BigInteger& other);
    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    BigInteger operator-() const;

    friend bool operator==(const BigInteger& a, const BigInteger& b) = default;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

    bool IsZero() const { return limbs_.empty(); }
    bool IsNegative() const { return negative_; }
    int Sign() const { return IsZero() ? 0 : (negative_ ? -1 : 1); }
    // Decimal digits of the magnitude (1 for zero).
    int DigitCount() const;

    std::string ToString() const;
    // The nearest double (infinity past its range).
    double ToDouble() const;
    // Base-10 logarithm of the value (NaN below zero, minus infinity at zero), from its leading digits,
    // so it holds far beyond the range of a double.
    double Log10() const;
    // Exponential form with `decimals` digits after the point, rounded half away from zero, and an
    // exponent of at least three digits: 12345 with 2 decimals is "1.23E+004".
    std::string ToExponential(int decimals = 2) const;

private:
    static constexpr uint32_t kBase = 1000000000u; // nine decimal digits a limb
    static int CompareMagnitude(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
    void Trim();
    std::vector<uint32_t> limbs_; // least significant first; empty for zero
    bool negative_ = false;       // never set for zero
};

} // namespace engine
