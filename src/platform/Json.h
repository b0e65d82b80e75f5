#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// JSON value tree, parser and writer.
//
//   json::Result r = json::parse(text);   // a value, a null/empty document, or an error
//   if (r.isError()) ... r.error(), r.errorOffset()
//   std::string text = json::write(value, json::Indented);
//
// The writer is our own: saved files need single-precision reals in their shortest form and
// integral reals with ".0", which a generic library cannot produce. For reading and writing
// records through one member list see platform/JsonRecord.h.
namespace morvane::platform::json {

enum class Kind { Null, Bool, Int, Float, Double, String, Array, Object };

class Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
using Object = std::vector<Member>; // document order

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(int64_t(i)) {}
    Value(unsigned i) : data_(int64_t(i)) {}
    Value(long i) : data_(int64_t(i)) {}
    Value(long long i) : data_(int64_t(i)) {}
    Value(unsigned long i) : data_(int64_t(i)) {}
    // A single-precision real: written in float's shortest form.
    Value(float f) : data_(f) {}
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    static Value array() { return Value(Array{}); }
    static Value object() { return Value(Object{}); }
    // A real read from a document, keeping its text (read back into text or float fields).
    static Value parsedReal(double d, std::string text);

    Kind kind() const { return Kind(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isReal() const { return kind() == Kind::Float || kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isReal(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // Typed reads answer the fallback when the value is of another kind.
    bool asBool(bool fallback = false) const;
    int64_t asInt(int64_t fallback = 0) const;  // Int only
    double asDouble(double fallback = 0) const; // any number
    float asFloat(float fallback = 0) const;    // any number, nearest float
    const std::string& asString() const;        // "" unless a string
    // The JSON text of a number: its document text when parsed, else the written form.
    std::string numberText() const;

    // Arrays.
    const Array& items() const;
    Array& items(); // turns a non-array into an empty array first
    void push(Value v) { items().push_back(std::move(v)); }

    // Objects. set() replaces the value of an existing name in place (a repeated name keeps
    // its first position and its last value).
    const Object& members() const;
    Object& members(); // turns a non-object into an empty object first
    Value& set(std::string_view name, Value v);
    const Value* find(std::string_view name, bool ignoreCase = false) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    bool erase(std::string_view name);

    // Lookups that answer a null value when absent or of another kind.
    const Value& operator[](std::string_view name) const;
    const Value& operator[](const char* name) const { return (*this)[std::string_view(name)]; }
    const Value& operator[](size_t index) const;
    const Value& operator[](int index) const {
        return index < 0 ? (*this)[size_t(-1)] : (*this)[size_t(index)];
    }
    size_t size() const; // elements or members; 0 otherwise

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int64_t, float, double, std::string, Array, Object> data_;
    std::string realText_; // document text of a parsed real
};

// The outcome of parse(): a value, a null document (the text "null", an empty or blank
// text), or a syntax error with its message and byte offset.
class [[nodiscard]] Result {
public:
    static Result ofValue(Value v);
    static Result ofNull();
    static Result ofError(std::string message, size_t offset);

    bool hasValue() const { return state_ == State::Value; }
    bool isNull() const { return state_ == State::Null; }
    bool isError() const { return state_ == State::Error; }
    explicit operator bool() const { return hasValue(); }
    // The value (a null value unless hasValue()).
    const Value& value() const { return value_; }
    Value& value() { return value_; }
    const std::string& error() const { return error_; }
    size_t errorOffset() const { return offset_; }

private:
    enum class State { Value, Null, Error };
    State state_ = State::Null;
    Value value_;
    std::string error_;
    size_t offset_ = 0;
};

// A UTF-8 byte order mark at the start is dropped. Nesting deeper than kMaxDepth is refused
// (the tree is walked recursively when written or destroyed).
constexpr int kMaxDepth = 512;
Result parse(std::string_view text);

enum Format : unsigned {
    Compact = 0,  // no white space
    Indented = 1, // 2 spaces, "name": value, one member per line, "\n", no final newline
};

// Strings are written as raw UTF-8 with the escapes \" \\ \b \f \n \r \t and \u00XX for other
// control characters; invalid UTF-8 is replaced by U+FFFD so that the text always reads back.
// NaN and infinities are refused: an error is logged and 0.0 written.
std::string write(const Value& value, unsigned format = Compact);

// Appends the quoted, escaped form of a string.
void writeString(std::string& out, std::string_view text);

} // namespace morvane::platform::json
