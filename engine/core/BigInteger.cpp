#include "engine/core/BigInteger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

BigInteger::BigInteger(int64_t value) {
    negative_ = value < 0;
    // The magnitude through unsigned arithmetic, so INT64_MIN has one too.
    uint64_t m = negative_ ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Peels off nine digits a turn: 1234567890123 becomes the limbs 567890123 and 1234. Zero never
    // enters the loop and stays empty.
    while (m > 0) {
        limbs_.push_back(static_cast<uint32_t>(m % kBase));
        m /= kBase;
    }
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign is already gone here, so a lone "-" counts as empty and is refused.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    BigInteger r;
    // Cuts from the right, so only the last limb made can be short: "12345678901" gives 345678901,
    // then 12.
    for (size_t end = text.size(); end > 0;) {
        size_t begin = end >= 9 ? end - 9 : 0;
        uint32_t limb = 0;
        for (size_t i = begin; i < end; ++i) limb = limb * 10 + static_cast<uint32_t>(text[i] - '0');
        r.limbs_.push_back(limb);
        end = begin;
    }
    r.negative_ = negative;
    // Leading zeros can leave zero limbs on top, and "-0" would otherwise keep its sign.
    r.Trim();
    return r;
}

void BigInteger::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    if (limbs_.empty()) negative_ = false;
}

// Comparing sizes first is right only for trimmed lists; a zero limb on top would make a small
// number look larger.
int BigInteger::CompareMagnitude(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    if (other.IsZero()) return *this;
    if (negative_ == other.negative_ || IsZero()) {
        if (IsZero()) negative_ = other.negative_;
        limbs_.resize(std::max(limbs_.size(), other.limbs_.size()), 0);
        uint32_t carry = 0;
        for (size_t i = 0; i < limbs_.size(); ++i) {
            // At most 999999999 + 999999999 + 1 = 1999999999, which fits 32 bits and never carries
            // more than 1.
            uint32_t sum = limbs_[i] + carry + (i < other.limbs_.size() ? other.limbs_[i] : 0);
            carry = sum >= kBase ? 1 : 0;
            limbs_[i] = sum - carry * kBase;
        }
        if (carry) limbs_.push_back(carry);
        return *this;
    }
    // Opposite signs: the smaller magnitude comes off the larger, which keeps its sign.
    int cmp = CompareMagnitude(limbs_, other.limbs_);
    if (cmp == 0) {
        limbs_.clear();
        negative_ = false;
        return *this;
    }
    // One of these refers to this number's own limbs, so the result is built in a separate vector
    // and moved in at the end.
    const std::vector<uint32_t>& big = cmp > 0 ? limbs_ : other.limbs_;
    const std::vector<uint32_t>& small = cmp > 0 ? other.limbs_ : limbs_;
    std::vector<uint32_t> out(big.size(), 0);
    int64_t borrow = 0;
    for (size_t i = 0; i < big.size(); ++i) {
        // Signed 64-bit, so the difference can go below zero. For 1000000000 - 1 the low limb
        // gives -1, stored as 999999999 with a borrow, and the top limb becomes 0, which Trim
        // removes.
        int64_t d = static_cast<int64_t>(big[i]) - borrow - (i < small.size() ? small[i] : 0);
        borrow = d < 0 ? 1 : 0;
        out[i] = static_cast<uint32_t>(d + borrow * kBase);
    }
    if (cmp < 0) negative_ = other.negative_;
    limbs_ = std::move(out);
    Trim();
    return *this;
}

BigInteger BigInteger::operator-() const {
    BigInteger r = *this;
    if (!r.IsZero()) r.negative_ = !r.negative_;
    return r;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.negative_ != b.negative_) return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    int m = BigInteger::CompareMagnitude(a.limbs_, b.limbs_);
    // Below zero the larger magnitude is the smaller number: -5 against -3 compares as 1, turned
    // into -1.
    if (a.negative_) m = -m;
    return m < 0 ? std::strong_ordering::less : (m > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

int BigInteger::DigitCount() const {
    if (limbs_.empty()) return 1;
    int top = 0;
    for (uint32_t v = limbs_.back(); v > 0; v /= 10) ++top;
    return top + 9 * static_cast<int>(limbs_.size() - 1);
}

std::string BigInteger::ToString() const {
    if (limbs_.empty()) return "0";
    std::string s = negative_ ? "-" : "";
    s += std::to_string(limbs_.back());
    char buf[16];
    for (size_t i = limbs_.size() - 1; i-- > 0;) {
        // Each limb below the top needs its leading zeros: limbs 5 and 1 print as "1000000005",
        // not "15".
        std::snprintf(buf, sizeof buf, "%09u", limbs_[i]);
        s += buf;
    }
    return s;
}

double BigInteger::ToDouble() const {
    // Exact decimal text through strtod rounds correctly, also for values past 2^53.
    std::string s = ToString();
    return std::strtod(s.c_str(), nullptr);
}

double BigInteger::Log10() const {
    if (negative_) return std::numeric_limits<double>::quiet_NaN();
    if (limbs_.empty()) return -std::numeric_limits<double>::infinity();
    // The top three limbs hold 19 or more digits, more than a double keeps.
    size_t n = limbs_.size();
    size_t take = std::min<size_t>(3, n);
    double lead = 0;
    for (size_t i = 0; i < take; ++i) lead = lead * kBase + limbs_[n - 1 - i];
    // Each limb left out adds nine to the logarithm. 10^27 has four limbs; the top three give
    // 10^18, so the result is 18 + 9 = 27.
    return std::log10(lead) + 9.0 * static_cast<double>(n - take);
}

std::string BigInteger::ToExponential(int decimals) const {
    decimals = std::clamp(decimals, 0, 60);
    std::string digits = ToString();
    std::string sign;
    if (digits.front() == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    int exponent = static_cast<int>(digits.size()) - 1;
    size_t keep = static_cast<size_t>(decimals) + 1;
    // A number with too few digits is padded with zeros: 5 with 2 decimals becomes "500", then
    // "5.00E+000".
    std::string mantissa = digits.substr(0, std::min(keep, digits.size()));
    mantissa.resize(keep, '0');
    // Only the first dropped digit decides, and the sign is already off, so both signs round
    // alike: 12355 with 2 decimals becomes "1.24E+004".
    if (digits.size() > keep && digits[keep] >= '5') {
        // Round up; a carry out of the first digit (9.99 -> 10.00) moves the exponent.
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0 && mantissa[static_cast<size_t>(i)] == '9'; --i) mantissa[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++mantissa[static_cast<size_t>(i)];
        } else {
            mantissa.insert(mantissa.begin(), '1');
            // Keeps the length at one digit plus the decimals: 9996 goes from "999" to "000", then
            // "1000", then "100", giving "1.00E+004".
            mantissa.pop_back();
            ++exponent;
        }
    }
    std::string out = sign + mantissa.substr(0, 1);
    if (decimals > 0) out += "." + mantissa.substr(1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "E+%03d", exponent);
    return out + buf;
}

} // namespace engine
