/*
 * Evaluates arithmetic text in decimal, each value being a sign, an integer coefficient in base
 * 2^32 limbs (lowest first) and a count of fraction digits. The parser descends from expression
 * through term and unary to primary and computes as it reads, building no tree. An empty optional
 * from one level is passed up by the levels above, so malformed text, a zero divisor and an
 * oversized result all end the same way. Sums, products, quotients and literals leave through
 * Decimal::Fit, which rounds them to the allowed coefficient and scale or refuses them.
 */
#include "platform/DecimalExpression.h"

#include <algorithm>
#include <utility>

namespace morvane::platform {
namespace {

using Limbs = Decimal::Limbs;

// Gives each number a single form, without high zero limbs and with zero as the empty vector.
// compare and isZero rely on it.
void trim(Limbs& a) {
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

// Both operands must be trimmed, because the longer one counts as larger without a look at its
// limbs: an untrimmed {5, 0} would beat {7}.
int compare(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

Limbs add(const Limbs& a, const Limbs& b) {
    // The extra limb takes the last carry: {0xFFFFFFFF} + {1} gives {0, 1}. Without a carry, trim
    // removes it again.
    Limbs out(std::max(a.size(), b.size()) + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        uint64_t sum = carry;
        if (i < a.size())
            sum += a[i];
        if (i < b.size())
            sum += b[i];
        out[i] = uint32_t(sum);
        carry = sum >> 32;
    }
    trim(out);
    return out;
}

// a - b, with a >= b.
Limbs subtract(const Limbs& a, const Limbs& b) {
    Limbs out(a.size(), 0);
    int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // A negative difference borrows 2^32 from the next limb. For {0, 1} - {1} the low limb
        // becomes 0xFFFFFFFF, the high one 1 - 1 = 0, and trim leaves {0xFFFFFFFF}.
        int64_t d = int64_t(a[i]) - borrow - (i < b.size() ? int64_t(b[i]) : 0);
        borrow = d < 0 ? 1 : 0;
        if (d < 0)
            d += int64_t(1) << 32;
        out[i] = uint32_t(d);
    }
    trim(out);
    return out;
}

Limbs multiply(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty())
        return {};
    Limbs out(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            // Cannot overflow: the largest case, (2^32 - 1)^2 + 2 * (2^32 - 1), is exactly 2^64 -
            // 1.
            const uint64_t cur = uint64_t(a[i]) * b[j] + out[i + j] + carry;
            out[i + j] = uint32_t(cur);
            carry = cur >> 32;
        }
        // out[i + b.size()] is still zero in this row, so the carry fits there and the loop stays
        // within the vector.
        for (size_t k = i + b.size(); carry; ++k) {
            const uint64_t cur = uint64_t(out[k]) + carry;
            out[k] = uint32_t(cur);
            carry = cur >> 32;
        }
    }
    trim(out);
    return out;
}

// Computes a * factor + addend in place. With an empty a the loop does nothing and the addend
// becomes the first limb, which is how number() and divide() build values up from zero.
void multiplySmall(Limbs& a, uint32_t factor, uint32_t addend = 0) {
    uint64_t carry = addend;
    for (uint32_t& limb : a) {
        const uint64_t cur = uint64_t(limb) * factor + carry;
        limb = uint32_t(cur);
        carry = cur >> 32;
    }
    if (carry)
        a.push_back(uint32_t(carry));
    trim(a);
}

// Divides in place and answers the remainder.
uint32_t divideSmall(Limbs& a, uint32_t divisor) {
    uint64_t rem = 0;
    for (size_t i = a.size(); i-- > 0;) {
        // rem is below the divisor, so the quotient of each step fits one limb. The divisor must
        // not be zero.
        const uint64_t cur = (rem << 32) | a[i];
        a[i] = uint32_t(cur / divisor);
        rem = cur % divisor;
    }
    trim(a);
    return uint32_t(rem);
}

// Quotient and remainder by schoolbook division in base 2^32 (small operands: a few limbs).
std::pair<Limbs, Limbs> divide(const Limbs& a, const Limbs& b) {
    Limbs quotient, rem;
    // Brings down one bit of a at a time, from the top, and subtracts b whenever it fits. For 7 /
    // 2 the remainder goes 1, 3 - 2 = 1, 3 - 2 = 1, giving quotient bits 011 and remainder 1. b
    // must not be zero, or each comparison would succeed and set every quotient bit.
    for (size_t i = a.size() * 32; i-- > 0;) {
        multiplySmall(rem, 2, (a[i / 32] >> (i % 32)) & 1u);
        if (quotient.size() <= i / 32)
            quotient.resize(i / 32 + 1, 0);
        if (compare(rem, b) >= 0) {
            rem = subtract(rem, b);
            quotient[i / 32] |= 1u << (i % 32);
        }
    }
    trim(quotient);
    return {quotient, rem};
}

// The largest 96-bit coefficient, 2^96 - 1.
const Limbs& maxCoefficient() {
    static const Limbs max{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    return max;
}

bool fits(const Limbs& a) {
    return compare(a, maxCoefficient()) <= 0;
}

// Zero has no digits here, so the leading zeros of a quotient such as 1 / 3 do not use up the
// digit limit in Divide.
int decimalDigits(Limbs a) {
    int digits = 0;
    while (!a.empty()) {
        divideSmall(a, 10);
        ++digits;
    }
    return digits;
}

// Rounds the quotient half to even by the remainder of its division by `divisor`.
void roundHalfEven(Limbs& quotient, const Limbs& remainder, const Limbs& divisor) {
    // Doubling the remainder compares it with half the divisor without fractions. With divisor 10,
    // 25 leaves 2 remainder 5, a tie, and stays at the even 2; 35 goes from 3 to 4. An empty
    // quotient is zero, hence even, and has no limb to test.
    Limbs twice = remainder;
    multiplySmall(twice, 2);
    const int c = compare(twice, divisor);
    if (c > 0 || (c == 0 && !quotient.empty() && (quotient[0] & 1u)))
        quotient = add(quotient, {1});
}

Limbs powerOfTen(int n) {
    Limbs p{1};
    for (int i = 0; i < n; ++i)
        multiplySmall(p, 10);
    return p;
}

} // namespace

Decimal Decimal::FromInt(int64_t value) {
    Decimal d;
    d.negative_ = value < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    uint64_t m = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    d.magnitude_ = {uint32_t(m), uint32_t(m >> 32)};
    trim(d.magnitude_);
    return d;
}

bool Decimal::isZero() const {
    return magnitude_.empty();
}

Decimal Decimal::negated() const {
    Decimal d = *this;
    d.negative_ = !negative_;
    return d;
}

std::string Decimal::toString() const {
    std::string digits;
    Limbs m = magnitude_;
    while (!m.empty())
        digits.push_back(char('0' + divideSmall(m, 10)));
    // Pads until one digit stands before the point: coefficient 5 at scale 2 becomes "005", then
    // "0.05". Zero at scale 0 gets its "0" here as well.
    while (int(digits.size()) < scale_ + 1)
        digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale_ > 0)
        digits.insert(digits.end() - scale_, '.');
    // negated() flips the sign of zero too, so a negative zero can exist and is printed without
    // the minus.
    if (negative_ && !isZero())
        digits.insert(digits.begin(), '-');
    return digits;
}

std::optional<Decimal> Decimal::Fit(bool negative, Limbs magnitude, int scale) {
    trim(magnitude);
    // Each pass gives up the last fraction digit. At scale 0 only whole digits remain, so a
    // coefficient that is still too large is refused.
    while (scale > kMaxScale || !fits(magnitude)) {
        if (scale == 0)
            return std::nullopt;
        const Limbs ten{10};
        auto [quotient, remainder] = divide(magnitude, ten);
        roundHalfEven(quotient, remainder, ten);
        magnitude = std::move(quotient);
        --scale;
    }
    Decimal d;
    d.negative_ = negative;
    d.magnitude_ = std::move(magnitude);
    d.scale_ = scale;
    return d;
}

std::optional<Decimal> Decimal::Add(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale_, b.scale_);
    Limbs x = a.magnitude_, y = b.magnitude_;
    // Brings both coefficients to the larger scale: 1.5 + 0.25 becomes 150 + 25 at scale 2. They
    // may outgrow 96 bits on the way, and Fit deals with that at the end.
    for (int i = a.scale_; i < scale; ++i)
        multiplySmall(x, 10);
    for (int i = b.scale_; i < scale; ++i)
        multiplySmall(y, 10);
    if (a.negative_ == b.negative_)
        return Fit(a.negative_, add(x, y), scale);
    // With opposite signs the smaller magnitude is taken from the larger, as subtract requires,
    // and the larger one gives the sign.
    if (compare(x, y) >= 0)
        return Fit(a.negative_, subtract(x, y), scale);
    return Fit(b.negative_, subtract(y, x), scale);
}

std::optional<Decimal> Decimal::Subtract(const Decimal& a, const Decimal& b) {
    return Add(a, b.negated());
}

std::optional<Decimal> Decimal::Multiply(const Decimal& a, const Decimal& b) {
    return Fit(a.negative_ != b.negative_, multiply(a.magnitude_, b.magnitude_), a.scale_ + b.scale_);
}

std::optional<Decimal> Decimal::Divide(const Decimal& a, const Decimal& b) {
    if (b.isZero())
        return std::nullopt;
    // q = a / b at scale s is a.m * 10^(s - a.s + b.s) / b.m; the scale grows until the
    // quotient is exact or holds 28 digits.
    int scale = std::max(0, a.scale_ - b.scale_);
    Limbs numerator = multiply(a.magnitude_, powerOfTen(scale - a.scale_ + b.scale_));
    auto [quotient, remainder] = divide(numerator, b.magnitude_);
    // This can only fail at scale 0: with a higher starting scale the numerator is a's own
    // coefficient, which division does not enlarge. No fraction digits are left to round away.
    if (!fits(quotient))
        return std::nullopt;
    // Long division, one decimal digit per pass; the remainder is below the divisor, so each digit
    // is at most 9. For 1 / 8 the remainders 1, 2, 4 yield the digits 1, 2, 5, and the loop stops
    // exact at 125 with scale 3.
    while (!remainder.empty() && scale < kMaxScale && decimalDigits(quotient) < kMaxScale) {
        multiplySmall(remainder, 10);
        auto [digit, rest] = divide(remainder, b.magnitude_);
        multiplySmall(quotient, 10);
        quotient = add(quotient, digit);
        remainder = std::move(rest);
        ++scale;
    }
    if (!remainder.empty())
        roundHalfEven(quotient, remainder, b.magnitude_);
    return Fit(a.negative_ != b.negative_, std::move(quotient), scale);
}

// expression := term (("+" | "-") term)*; term := unary (("*" | "/") unary)*;
// unary := "-" unary | primary; primary := number | "(" expression ")".
class DecimalParser {
public:
    explicit DecimalParser(std::string_view text) : text_(text) {}

    std::optional<Decimal> parseAll() {
        std::optional<Decimal> value = expression();
        skipSpace();
        // Text left over after a complete expression, as in "1 2", makes the whole input invalid.
        if (!value || pos_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    // Nesting deeper than this is not an expression a text would hold.
    static constexpr int kMaxDepth = 64;

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Skips white space even when the token does not match, and takes the two-byte signs whole or
    // not at all.
    bool accept(std::string_view token) {
        skipSpace();
        if (text_.substr(pos_, token.size()) != token)
            return false;
        pos_ += token.size();
        return true;
    }

    std::optional<Decimal> expression() {
        // Parentheses and unary minuses share this counter, which bounds the recursion. The early
        // return leaves it raised, which is harmless because the empty result ends the parse.
        if (++depth_ > kMaxDepth)
            return std::nullopt;
        std::optional<Decimal> value = term();
        // Folding in a loop makes the operators group from the left: 10 - 3 - 2 is 7 - 2 = 5.
        while (value) {
            if (accept("+")) {
                std::optional<Decimal> rhs = term();
                value = rhs ? Decimal::Add(*value, *rhs) : std::nullopt;
            } else if (accept("-")) {
                std::optional<Decimal> rhs = term();
                value = rhs ? Decimal::Subtract(*value, *rhs) : std::nullopt;
            } else {
                break;
            }
        }
        --depth_;
        return value;
    }

    std::optional<Decimal> term() {
        std::optional<Decimal> value = unary();
        while (value) {
            if (accept("*") || accept("\xC3\x97")) { // ×
                std::optional<Decimal> rhs = unary();
                value = rhs ? Decimal::Multiply(*value, *rhs) : std::nullopt;
            } else if (accept("/") || accept("\xC3\xB7")) { // ÷
                std::optional<Decimal> rhs = unary();
                value = rhs ? Decimal::Divide(*value, *rhs) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<Decimal> unary() {
        if (accept("-")) {
            if (++depth_ > kMaxDepth)
                return std::nullopt;
            std::optional<Decimal> value = unary();
            --depth_;
            return value ? std::optional<Decimal>(value->negated()) : std::nullopt;
        }
        return primary();
    }

    std::optional<Decimal> primary() {
        if (accept("(")) {
            std::optional<Decimal> value = expression();
            if (!value || !accept(")"))
                return std::nullopt;
            return value;
        }
        return number();
    }

    // Reads 1.25 as coefficient 125 at scale 2. ".5" and "5." are accepted and a lone "." is not;
    // a second point ends the literal.
    std::optional<Decimal> number() {
        skipSpace();
        Limbs magnitude;
        int scale = 0;
        bool anyDigit = false, fraction = false;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c >= '0' && c <= '9') {
                multiplySmall(magnitude, 10, uint32_t(c - '0'));
                anyDigit = true;
                if (fraction)
                    ++scale;
                // A literal longer than any coefficient is refused, not read on for ever.
                if (magnitude.size() > 4)
                    return std::nullopt;
            } else if (c == '.' && !fraction) {
                fraction = true;
            } else {
                break;
            }
        }
        if (!anyDigit)
            return std::nullopt;
        // Up to 128 bits can arrive here, so surplus fraction digits are rounded off, while a
        // whole number above 2^96 - 1 is refused.
        return Decimal::Fit(false, std::move(magnitude), scale);
    }

    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
};

std::optional<Decimal> evaluateDecimal(std::string_view text) {
    return DecimalParser(text).parseAll();
}

} // namespace morvane::platform
