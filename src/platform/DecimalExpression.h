#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::platform {

// A decimal number as the interface texts print it: a coefficient of up to 96 bits and a
// scale of 0 to 28 that the arithmetic keeps, so 0.5 + 0.5 prints "1.0" and 2 + 3 prints "5".
class Decimal {
public:
    static constexpr int kMaxScale = 28;

    Decimal() = default;
    // Whole numbers; scale 0.
    static Decimal FromInt(int64_t value);

    bool negative() const { return negative_; }
    int scale() const { return scale_; }
    bool isZero() const;
    // In its own scale: "1.0", "2.50", "-3", "0.3333333333333333333333333333".
    std::string toString() const;

    // Each answers none on overflow (and the division on a zero divisor).
    static std::optional<Decimal> Add(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> Subtract(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> Multiply(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> Divide(const Decimal& a, const Decimal& b);
    Decimal negated() const;

    // The magnitude, least significant 32-bit limb first (no trailing zero limbs).
    using Limbs = std::vector<uint32_t>;

private:
    friend class DecimalParser;
    // Rounds (half to even) until the coefficient fits 96 bits and the scale 28; none when
    // even scale 0 does not fit.
    static std::optional<Decimal> Fit(bool negative, Limbs magnitude, int scale);

    Limbs magnitude_;
    int scale_ = 0;
    bool negative_ = false;
};

// An arithmetic text: numbers with an optional fraction, + - * / (also × and ÷), parentheses,
// unary minus and white space. None for a syntax error, a division by zero or an overflow:
// the caller keeps its own text then.
std::optional<Decimal> evaluateDecimal(std::string_view text);

} // namespace morvane::platform
