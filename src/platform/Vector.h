/*
 * Two- and three-component float vectors with arithmetic, length and distance. The plain operators
 * return new values and leave their operands alone; the compound forms assign such a result back.
 * A Vector2 converts to a Vector3 implicitly with z = 0, while the way back is the explicit call
 * xy(), which drops z.
 */
#pragma once
#include <cmath>

namespace morvane::platform {

// Small value types for positions, scales and screen points. Plain floats: several rules
// compare single-precision results exactly.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: with s == 0 the result holds infinities, or NaN for a component
    // that is itself 0.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    // Compares member by member with no tolerance. 0.0f equals -0.0f, and a vector holding a NaN
    // is unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only an order of distances is needed; a limit has to be squared
    // too. (3, 4) gives 25 where magnitude() gives 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // Component by component, not a dot product: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
};

} // namespace morvane::platform
