/*
 * Holds the part of record reading that needs no templates: turning one JSON value into a number,
 * bool or text, finding the "$type" name, and listing members that no field took. The functions
 * share a ReadContext, whose path names the member being read and whose error text doubles as the
 * failed flag. A value reader that cannot convert records the error, answers false and leaves its
 * output untouched; the decode templates check the flag and stop.
 */
#include "platform/JsonRecord.h"

#include <cctype>

#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace morvane::platform::json::detail {

std::string ReadContext::where() const {
    std::string out;
    for (const std::string& p : path) {
        // Indexes attach without a dot: "cells", "[2]", "[0]", "type" becomes cells[2][0].type. An
        // empty member name is fine, as p[0] is then the terminating null.
        if (!out.empty() && p[0] != '[')
            out.push_back('.');
        out += p;
    }
    return out;
}

void ReadContext::fail(const std::string& message) {
    // The first error is kept. The path is read at the moment of the call, so fail() must run
    // before the caller pops its piece.
    if (failed())
        return;
    std::string at = where();
    error = at.empty() ? message : at + ": " + message;
}

void ReadContext::warn(const std::string& message) {
    std::string at = where();
    Log::Write(LogLevel::Warning, "JSON: " + (at.empty() ? message : at + ": " + message));
}

std::string describe(const Value& v) {
    switch (v.kind()) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return v.asBool() ? "true" : "false";
    case Kind::Int:
    case Kind::Float:
    case Kind::Double:
        return v.numberText();
    case Kind::String: {
        // Enough to recognise the value; never a whole document.
        std::string s = v.asString().substr(0, 40);
        std::string out;
        // Cutting at 40 bytes can split a character; writeString() replaces the broken bytes, so
        // the message stays valid UTF-8.
        writeString(out, s);
        return out;
    }
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "a value";
}

bool readInt64(const Value& v, int64_t& out, ReadContext& ctx) {
    if (v.isInt()) {
        out = v.asInt();
        return true;
    }
    if (v.isReal()) {
        double d = v.asDouble();
        // 3.0 passes and 3.5 does not. The upper bound is strict because 2^63 does not fit an
        // int64_t, and converting it would be undefined; -2^63 fits exactly.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 &&
            d < 9223372036854775808.0) {
            out = int64_t(d);
            return true;
        }
        ctx.fail("expected an integer, got " + describe(v));
        return false;
    }
    if (v.isString()) {
        if (auto i = parseInt64(v.asString())) {
            out = *i;
            return true;
        }
    }
    ctx.fail("expected an integer, got " + describe(v));
    return false;
}

bool readBool(const Value& v, bool& out, ReadContext& ctx) {
    if (v.isBool()) {
        out = v.asBool();
        return true;
    }
    // Any integer but 0 is true, so 2 reads as true. Reals and texts such as "1" are refused.
    if (v.isInt()) {
        out = v.asInt() != 0;
        return true;
    }
    if (v.isString()) {
        const std::string& s = v.asString();
        if (equalsIgnoreCase(s, "true") || equalsIgnoreCase(s, "false")) {
            out = equalsIgnoreCase(s, "true");
            return true;
        }
    }
    ctx.fail("expected true or false, got " + describe(v));
    return false;
}

bool readFloat(const Value& v, float& out, ReadContext& ctx) {
    std::optional<float> f;
    if (v.isNumber())
        f = v.asFloat();
    else if (v.isString())
        f = parseFloat(v.asString());
    if (!f) {
        ctx.fail("expected a number, got " + describe(v));
        return false;
    }
    // A number that is not finite as a float gets its own message, so that it is not taken for a
    // value of the wrong kind.
    if (!std::isfinite(*f)) {
        ctx.fail("the number " + describe(v) + " is out of range");
        return false;
    }
    out = *f;
    return true;
}

bool readDouble(const Value& v, double& out, ReadContext& ctx) {
    std::optional<double> d;
    if (v.isNumber())
        d = v.asDouble();
    else if (v.isString())
        d = parseReal(v.asString());
    if (!d || !std::isfinite(*d)) {
        ctx.fail("expected a number, got " + describe(v));
        return false;
    }
    out = *d;
    return true;
}

// null fails here; decode() handles it before calling. The spellings True and False read back
// through readBool(), which ignores case.
bool readString(const Value& v, std::string& out, ReadContext& ctx) {
    if (v.isString())
        out = v.asString();
    else if (v.isNumber())
        out = v.numberText();
    else if (v.isBool())
        out = v.asBool() ? "True" : "False";
    else {
        ctx.fail("expected a text, got " + describe(v));
        return false;
    }
    return true;
}

bool typeNameOf(const Value& object, std::string& name, ReadContext& ctx) {
    name.clear();
    const Value* t = object.find(kTypeMember, ctx.options.ignoreCase);
    // True with an empty name means that the declared type applies; false means that an error was
    // recorded.
    if (!t || t->isNull())
        return true;
    if (!t->isString()) {
        ctx.fail("the member \"$type\" must be a text, got " + describe(*t));
        return false;
    }
    std::string_view text = t->asString();
    // "CoinBlockInfo, Morvane" leaves "CoinBlockInfo". Without a comma find() answers npos and the
    // whole text is kept.
    text = text.substr(0, text.find(','));
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) {
        ctx.fail("the member \"$type\" names no type");
        return false;
    }
    name = std::string(text);
    return true;
}

} // namespace morvane::platform::json::detail

namespace morvane::platform::json {

namespace {
bool sameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (ignoreCase) {
            // tolower() is undefined for negative values, hence the cast to unsigned char first.
            x = char(std::tolower(static_cast<unsigned char>(x)));
            y = char(std::tolower(static_cast<unsigned char>(y)));
        }
        if (x != y)
            return false;
    }
    return true;
}
} // namespace

// Must run after the record's members were read, since the lists of names are complete only then.
void Reader::NoteUnknownMembers() {
    std::vector<std::string>* unknown = ctx_.options.unknownMembers;
    if (!unknown || ctx_.failed())
        return;
    const bool ignoreCase = ctx_.options.ignoreCase;
    // A name counts as known if a field listed it or a construction hook asked for it with get(),
    // which does not mark it as handled.
    auto known = [&](std::string_view name) {
        for (const std::string& n : filter_.handled())
            if (sameName(n, name, ignoreCase))
                return true;
        for (const std::string& n : taken_)
            if (sameName(n, name, ignoreCase))
                return true;
        return false;
    };
    // The path still ends at the record itself here, so "rows[3]" and the member "colour" give
    // "rows[3].colour".
    const std::string at = ctx_.where();
    for (const Member& m : object_.members())
        if (m.first != kTypeMember && !known(m.first))
            unknown->push_back(at.empty() ? m.first : at + "." + m.first);
}

} // namespace morvane::platform::json
