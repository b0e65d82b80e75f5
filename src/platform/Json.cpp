/*
 * Turns JSON text into a tree of values and a tree back into text. For reading, nlohmann's SAX
 * parser drives a builder that keeps the open containers on a stack; a finished value goes into
 * the container on top, and a value finished with none open is the root. Writing walks the tree
 * recursively and appends to one string. A real read from a document carries its source text
 * beside the double: asFloat() and numberText() use that text, while write() formats the double
 * afresh. Typed reads of the wrong kind answer a fallback or a shared empty value instead of
 * failing.
 */
#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace morvane::platform::json {
namespace {

// These shared empties let the const readers return a reference even when there is nothing to
// refer to. As function-local statics they outlive the call, so the reference does not dangle.
const Value& nullValue() {
    static const Value v;
    return v;
}
const Array& emptyArray() {
    static const Array a;
    return a;
}
const Object& emptyObject() {
    static const Object o;
    return o;
}
const std::string& emptyString() {
    static const std::string s;
    return s;
}

} // namespace

// The one place that fills realText_. A Value made from a plain double leaves it empty, and that
// is how asFloat() and numberText() tell the two apart.
Value Value::parsedReal(double d, std::string text) {
    Value v(d);
    v.realText_ = std::move(text);
    return v;
}

bool Value::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&data_))
        return *b;
    return fallback;
}

// Nothing is converted here: a parsed 3.0 is a Double and gives the fallback. Record fields get
// their integral reals through readInt64() instead.
int64_t Value::asInt(int64_t fallback) const {
    if (auto* i = std::get_if<int64_t>(&data_))
        return *i;
    return fallback;
}

double Value::asDouble(double fallback) const {
    switch (kind()) {
    case Kind::Int:
        // Integers beyond 2^53 may lose their low bits: 9007199254740993 becomes 9007199254740992.
        return double(std::get<int64_t>(data_));
    case Kind::Float:
        return double(std::get<float>(data_));
    case Kind::Double:
        return std::get<double>(data_);
    default:
        return fallback;
    }
}

float Value::asFloat(float fallback) const {
    switch (kind()) {
    case Kind::Int:
        return float(std::get<int64_t>(data_));
    case Kind::Float:
        return std::get<float>(data_);
    case Kind::Double:
        // Straight from the document text to the nearest float, avoiding double rounding.
        if (!realText_.empty())
            if (auto f = parseFloat(realText_))
                return *f;
        // Reached by a double made in code, which has no text, or when the text does not parse as
        // a float.
        return float(std::get<double>(data_));
    default:
        return fallback;
    }
}

const std::string& Value::asString() const {
    if (auto* s = std::get_if<std::string>(&data_))
        return *s;
    return emptyString();
}

std::string Value::numberText() const {
    switch (kind()) {
    case Kind::Int:
        return std::to_string(std::get<int64_t>(data_));
    case Kind::Float:
        return jsonReal(std::get<float>(data_));
    case Kind::Double:
        // The document's own spelling survives here, so a parsed 1.50 answers "1.50" rather than a
        // newly formatted number.
        return realText_.empty() ? jsonReal(std::get<double>(data_)) : realText_;
    default:
        return {};
    }
}

const Array& Value::items() const {
    if (auto* a = std::get_if<Array>(&data_))
        return *a;
    return emptyArray();
}

Array& Value::items() {
    // The old content is discarded, so calling this overload on a text loses the text. Go through
    // a const Value to look without changing.
    if (!isArray())
        data_ = Array{};
    return std::get<Array>(data_);
}

const Object& Value::members() const {
    if (auto* o = std::get_if<Object>(&data_))
        return *o;
    return emptyObject();
}

Object& Value::members() {
    if (!isObject())
        data_ = Object{};
    return std::get<Object>(data_);
}

Value& Value::set(std::string_view name, Value v) {
    // Also turns a non-object into an object. The reference returned below points into the member
    // vector, so adding or erasing members can invalidate it.
    Object& o = members();
    for (Member& m : o)
        if (m.first == name) {
            m.second = std::move(v);
            return m.second;
        }
    o.emplace_back(std::string(name), std::move(v));
    return o.back().second;
}

// An exact match wins over a case-blind one wherever it stands: with members "Id" and "id",
// find("id", true) answers the second. On a non-object the const members() is empty, so the answer
// is nullptr.
const Value* Value::find(std::string_view name, bool ignoreCase) const {
    const Object& o = members();
    for (const Member& m : o)
        if (m.first == name)
            return &m.second;
    if (ignoreCase)
        for (const Member& m : o)
            if (equalsIgnoreCase(m.first, name))
                return &m.second;
    return nullptr;
}

bool Value::erase(std::string_view name) {
    // Must come before members(): the mutable overload would turn a value of another kind into an
    // empty object.
    if (!isObject())
        return false;
    Object& o = members();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it->first == name) {
            o.erase(it);
            return true;
        }
    return false;
}

// A missing name answers a null value that can be indexed again, so v["a"]["b"] needs no check in
// between.
const Value& Value::operator[](std::string_view name) const {
    const Value* v = find(name);
    return v ? *v : nullValue();
}

const Value& Value::operator[](size_t index) const {
    const Array& a = items();
    // The int overload passes a negative index as size_t(-1), which is past the end of the array
    // and so answers the null value too.
    return index < a.size() ? a[index] : nullValue();
}

size_t Value::size() const {
    if (isArray())
        return items().size();
    if (isObject())
        return members().size();
    return 0;
}

bool operator==(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        // Two integers are compared exactly; through double, 9007199254740993 and 9007199254740992
        // would be equal. Mixed kinds compare as doubles, so 1 equals 1.0.
        if (a.isInt() && b.isInt())
            return a.asInt() == b.asInt();
        return a.asDouble() == b.asDouble();
    }
    // Kind and content must both match. Objects are vectors of members, so the same members in
    // another order are not equal.
    return a.data_ == b.data_;
}

Result Result::ofValue(Value v) {
    Result r;
    r.state_ = State::Value;
    r.value_ = std::move(v);
    return r;
}

Result Result::ofNull() {
    // A default Result is already in the Null state.
    return Result{};
}

Result Result::ofError(std::string message, size_t offset) {
    Result r;
    r.state_ = State::Error;
    r.error_ = std::move(message);
    r.offset_ = offset;
    return r;
}

namespace {

// Builds our tree straight from nlohmann's event stream, so reals keep their document text
// and repeated names keep the last value.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value root;
    // Tells a document that was read as null from one that never produced a value.
    bool haveRoot = false;
    std::string errorMessage;
    size_t errorOffset = 0;

    bool null() override { return add(Value()); }
    bool boolean(bool b) override { return add(Value(b)); }
    bool number_integer(number_integer_t i) override { return add(Value(int64_t(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        // Int holds an int64_t, so a larger number becomes a real that keeps its digits as text:
        // 18446744073709551615 is rounded as a double, but numberText() still gives it in full.
        if (u <= uint64_t(INT64_MAX))
            return add(Value(int64_t(u)));
        return add(Value::parsedReal(double(u), std::to_string(u)));
    }
    bool number_float(number_float_t d, const string_t& text) override {
        return add(Value::parsedReal(d, text));
    }
    bool string(string_t& s) override { return add(Value(std::move(s))); }
    bool binary(binary_t&) override { return add(Value()); }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t& k) override {
        // The name waits in the entry of the innermost open object until its value is complete. In
        // {"a":{"b":1}}, "a" stays one level down while "b" is read, and is used when the inner
        // object closes.
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // Numbers too large for a double, such as 1e999, also arrive here, as out_of_range errors.
        // That is why the prefix test stops at "[json.exception".
        std::string what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        errorMessage = what;
        errorOffset = position;
        // Answering false stops the parser.
        return false;
    }

private:
    // The three stacks grow and shrink together, one entry for each open container. Arrays leave
    // their key and index entries unused, but need them so that back() means the same level in all
    // three.
    std::vector<Value> stack_;
    std::vector<std::string> keys_;
    std::vector<std::unordered_map<std::string, size_t>> indexes_;

    bool add(Value v) {
        // No container is open, so this value is the whole document.
        if (stack_.empty()) {
            root = std::move(v);
            haveRoot = true;
            return true;
        }
        Value& top = stack_.back();
        if (top.isArray()) {
            top.push(std::move(v));
            return true;
        }
        // A name index keeps big objects linear; a repeated name keeps its place, takes the value.
        Object& members = top.members();
        auto& index = indexes_.back();
        // The key is copied into the index because it is moved into the member list afterwards.
        // For {"a":1,"b":2,"a":3} the index holds a=0 and b=1; the second "a" is not added, so
        // members[0] takes 3 and the order stays a, b.
        auto [it, added] = index.try_emplace(keys_.back(), members.size());
        if (added)
            members.emplace_back(std::move(keys_.back()), std::move(v));
        else
            members[it->second].second = std::move(v);
        return true;
    }
    bool open(Value container) {
        // Tested before the push, so 512 open containers are accepted and the next one is refused.
        if (int(stack_.size()) >= kMaxDepth) {
            errorMessage = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        stack_.push_back(std::move(container));
        keys_.emplace_back();
        indexes_.emplace_back();
        return true;
    }
    bool close() {
        // The container has to leave the stacks before add() runs, so that it lands in its parent,
        // or becomes the root, and not in itself.
        Value done = std::move(stack_.back());
        stack_.pop_back();
        keys_.pop_back();
        indexes_.pop_back();
        return add(std::move(done));
    }
};

bool isBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

} // namespace

Result parse(std::string_view text) {
    // Dropped before the blank test, so that a text holding just the mark counts as empty and not
    // as a syntax error.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (isBlank(text))
        return Result::ofNull();
    TreeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // Syntax errors come back through parse_error(); this takes exceptions thrown while the
        // tree is being built, such as a failed allocation.
        return Result::ofError(e.what(), 0);
    }
    if (!ok || !builder.haveRoot) {
        if (builder.errorMessage.empty())
            builder.errorMessage = "malformed JSON";
        return Result::ofError(builder.errorMessage, builder.errorOffset);
    }
    if (builder.root.isNull())
        return Result::ofNull();
    return Result::ofValue(std::move(builder.root));
}

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 when it is malformed (the decoder
// answers U+FFFD over one byte only for a malformed sequence).
size_t utf8SequenceLength(std::string_view text, size_t i) {
    const CodePoint cp = decodeCodePoint(text, i);
    // The length decides: a genuine U+FFFD in the text takes three bytes and is kept.
    return cp.value == 0xFFFD && cp.length == 1 ? 0 : cp.length;
}

void writeReal(std::string& out, double d, bool single) {
    if (!std::isfinite(d)) {
        Log::Write(LogLevel::Error, "JSON: cannot write the real " + shortForm(d) + "; 0.0 written");
        out += "0.0";
        return;
    }
    // A Float was widened to double exactly, so the cast back restores it. 0.1f is then formatted
    // as a float and not with the extra digits of its double value.
    out += single ? jsonReal(float(d)) : jsonReal(d);
}

void newline(std::string& out, int depth) {
    out.push_back('\n');
    out.append(size_t(depth) * 2, ' ');
}

// depth is the level of v itself: children are indented one level further and the closing bracket
// returns to depth. Empty containers stay on one line, as [] or {}, even when indented.
void writeValue(std::string& out, const Value& v, bool indented, int depth) {
    switch (v.kind()) {
    case Kind::Null:
        out += "null";
        break;
    case Kind::Bool:
        out += v.asBool() ? "true" : "false";
        break;
    case Kind::Int:
        out += std::to_string(v.asInt());
        break;
    case Kind::Float:
        writeReal(out, v.asDouble(), true);
        break;
    case Kind::Double:
        writeReal(out, v.asDouble(), false);
        break;
    case Kind::String:
        writeString(out, v.asString());
        break;
    case Kind::Array: {
        const Array& a = v.items();
        out.push_back('[');
        for (size_t i = 0; i < a.size(); ++i) {
            if (i)
                out.push_back(',');
            if (indented)
                newline(out, depth + 1);
            writeValue(out, a[i], indented, depth + 1);
        }
        if (indented && !a.empty())
            newline(out, depth);
        out.push_back(']');
        break;
    }
    case Kind::Object: {
        const Object& o = v.members();
        out.push_back('{');
        for (size_t i = 0; i < o.size(); ++i) {
            if (i)
                out.push_back(',');
            if (indented)
                newline(out, depth + 1);
            writeString(out, o[i].first);
            out += indented ? ": " : ":";
            writeValue(out, o[i].second, indented, depth + 1);
        }
        if (indented && !o.empty())
            newline(out, depth);
        out.push_back('}');
        break;
    }
    }
}

} // namespace

void writeString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out.push_back('"');
    // The loop has no step of its own because a multi-byte sequence advances by its length and
    // other bytes by one.
    for (size_t i = 0; i < text.size();) {
        // Unsigned, so that bytes from 0x80 up do not compare as negative numbers.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t n = utf8SequenceLength(text, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                // Skips just the bad byte and tries again at the next, so valid text after it is
                // kept.
                ++i;
            } else {
                out.append(text, i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            } else {
                out.push_back(char(c));
            }
        }
        ++i;
    }
    out.push_back('"');
}

std::string write(const Value& value, unsigned format) {
    std::string out;
    // format is tested as a bit, so other bits have no effect.
    writeValue(out, value, (format & Indented) != 0, 0);
    return out;
}

} // namespace morvane::platform::json
