#pragma once
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Json.h"
#include "platform/Nullable.h"
#include "platform/Text.h"

// Reading and writing records through one member list.
//
// A record lists its members once, in the order they are written; member names are the
// field names:
//
//   struct HeroInfo {
//       int level = 1;
//       float gold = 0;
//       std::vector<std::shared_ptr<SkillInfo>> skills;
//       template <class Io> void Members(Io& io) {
//           io("level", level);
//           io("gold", gold);
//           io("skills", skills);
//       }
//   };
//   std::string text = json::write(hero, json::Indented);
//   json::ReadResult<HeroInfo> r = json::read<HeroInfo>(json::parse(text));
//   if (r.isError()) ... r.error();   // r.isNull() for an empty/"null" document
//
// Field types: bool, every integer type, enums (written as numbers), float (written in
// float's shortest form), double, std::string, json::Value (embedded as is), nested records,
// std::vector, std::array (fixed slots, null slots allowed for pointers), std::optional,
// std::shared_ptr (null written as null), std::map / std::unordered_map with string keys,
// std::vector<std::pair<std::string, T>> (an object in insertion order), and
// platform::Nullable<C> (a list, map or array where null and empty differ: null is read and
// written back as null), and any type with a json::Codec specialisation:
//   template <> struct json::Codec<DateTime> {
//       static json::Value Write(const DateTime& d);
//       static bool Read(const json::Value& v, DateTime& out, std::string& error);
//   };
//
// A document inside a text member: json::readText<std::vector<int>>(field) and
// json::write(record) into the text field.
//
// Reading rules: an absent member keeps the field's value; an unknown member is ignored (and
// collected when Options::unknownMembers is set); a
// repeated member keeps its last value; null into a number, bool or enum gives the type's
// default and a warning (null into text, lists, maps and records empties them, into pointers
// and optionals resets them); int fields take integers, integral reals and texts holding a
// decimal integer; float and double fields take any number (and real text); a text field
// given a number takes its JSON text; an enum field also takes a value's name (see
// platform/Text.h enumFromText). Anything else fails the whole read with a message
// naming the member path ("cells[2][0].type: expected an integer, got \"x\"").
// Options{.ignoreCase = true} matches member names ignoring ASCII case.
//
// Polymorphic records derive from json::Polymorphic and each class of the family names
// itself with MORVANE_JSON_TYPE(Class):
//
//   struct BlockInfo : json::Polymorphic {
//       MORVANE_JSON_TYPE(BlockInfo)
//       int type = 0;
//       template <class Io> void Members(Io& io) { io("type", type); }
//   };
//   struct CoinBlockInfo : BlockInfo {
//       MORVANE_JSON_TYPE(CoinBlockInfo)
//       int countOfReliquary = 0;      // hides BlockInfo::countOfReliquary
//       template <class Io> void Members(Io& io) {
//           io.except({"countOfReliquary"}, [&] { BlockInfo::Members(io); });
//           io("countOfReliquary", countOfReliquary);
//       }
//   };
//
// Where the dynamic type differs from the declared type of the field, element or slot, the
// object's first member is "$type": "CoinBlockInfo, Morvane". On reading, the name before the
// comma is looked up in the allow-list given for that position; absent means the declared
// type, the declared type's own name is always accepted, and any other name fails the read
// with an error naming it (nothing is ever made by name outside the list):
//
//   static const auto kCellTypes = json::TypeSet<BlockInfo>::of<CoinBlockInfo, PotionBlockInfo>();
//   io("cells", cells, kCellTypes);   // applies to every shared_ptr<BlockInfo> inside cells
//
// Hidden base members: io.except({names}, body) skips those names inside body; besides, a
// name already handled in the same object is skipped (the first declaration wins), so a
// derived record may also list its own member before calling the base's Members.
//
// Records without a default constructor (or that need members before they are made) declare
//   static std::shared_ptr<T> JsonConstruct(json::Reader& r);
// which reads the same-named members first with r.get("id", id), may refuse with
// r.fail("...") and answers the object (nullptr fails the read); the other members are then
// read into it. Such records are held by shared_ptr.
namespace morvane::platform::json {

constexpr std::string_view kTypeMember = "$type";
constexpr std::string_view kTypeLabel = "Morvane";

struct Options {
    bool ignoreCase = false;
    // When set, collects the path of every member that no field of its record takes
    // ("rows[3].colour"); the caller reports them with the file they came from.
    std::vector<std::string>* unknownMembers = nullptr;
};

class Writer;
class Reader;

class Polymorphic {
public:
    virtual ~Polymorphic() = default;
    virtual std::string_view JsonTypeName() const = 0;
    virtual void JsonWrite(Writer& io) const = 0;
    virtual void JsonRead(Reader& io) = 0;
};

#define MORVANE_JSON_TYPE(Type)                                                                              \
public:                                                                                                      \
    static constexpr std::string_view JsonStaticTypeName() {                                                 \
        return #Type;                                                                                        \
    }                                                                                                        \
    std::string_view JsonTypeName() const override {                                                         \
        return #Type;                                                                                        \
    }                                                                                                        \
    void JsonWrite(::morvane::platform::json::Writer& io) const override {                                   \
        const_cast<Type*>(this)->Members(io);                                                                \
    }                                                                                                        \
    void JsonRead(::morvane::platform::json::Reader& io) override {                                          \
        Members(io);                                                                                         \
    }

// Specialise for field types that are neither records nor the built-in kinds.
template <class T> struct Codec;

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
// An ordered map: name/value pairs kept in insertion order, written as an object.
template <class T> struct IsPairList : std::false_type {};
template <class E, class A> struct IsPairList<std::vector<std::pair<std::string, E>, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class E, size_t N> struct IsArray<std::array<E, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class E> struct IsShared<std::shared_ptr<E>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class E, class C, class A> struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {};
template <class E, class H, class Q, class A>
struct IsStringMap<std::unordered_map<std::string, E, H, Q, A>> : std::true_type {};

template <class T>
concept HasCodec = requires(const T& c, T& m, const Value& v, std::string& e) {
    { Codec<T>::Write(c) } -> std::convertible_to<Value>;
    { Codec<T>::Read(v, m, e) } -> std::convertible_to<bool>;
};
template <class T>
concept IsRecord = requires(T& t, Writer& w) {
    t.Members(w);
};
template <class T>
concept HasConstructHook = requires(Reader& r) {
    { T::JsonConstruct(r) } -> std::convertible_to<std::shared_ptr<T>>;
};

struct ReadContext {
    Options options;
    std::string error;
    std::vector<std::string> path;
    bool failed() const { return !error.empty(); }
    std::string where() const;
    void fail(const std::string& message);
    void warn(const std::string& message);
    void push(std::string_view name) { path.emplace_back(name); }
    // Built piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + std::to_string(i).
    void pushIndex(size_t i) {
        std::string piece(1, '[');
        piece += std::to_string(i);
        piece += ']';
        path.push_back(std::move(piece));
    }
    void pop() { path.pop_back(); }
};

std::string describe(const Value& v); // short text of a value for error messages
bool readInt64(const Value& v, int64_t& out, ReadContext& ctx);
bool readBool(const Value& v, bool& out, ReadContext& ctx);
bool readFloat(const Value& v, float& out, ReadContext& ctx);
bool readDouble(const Value& v, double& out, ReadContext& ctx);
bool readString(const Value& v, std::string& out, ReadContext& ctx);
// The name before the comma of a "$type" member, or "" when absent; false when malformed.
bool typeNameOf(const Value& object, std::string& name, ReadContext& ctx);

template <class T> Value encode(const T& v);
template <class T, class B> void decode(const Value& v, T& out, ReadContext& ctx, const void* types);

} // namespace detail

template <class Base> class TypeSet {
public:
    using Factory = std::function<std::shared_ptr<Base>(Reader&)>;

    template <class... Ts> static TypeSet of() {
        TypeSet s;
        (s.template add<Ts>(), ...);
        return s;
    }
    template <class T> TypeSet& add();
    TypeSet& add(std::string name, Factory make) {
        entries_.emplace_back(std::move(name), std::move(make));
        return *this;
    }
    const Factory* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.first == name)
                return &e.second;
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, Factory>> entries_;
};

namespace detail {
// Names skipped by Writer and Reader: the ones excluded by except() and those already handled.
class MemberFilter {
public:
    bool skip(std::string_view name) {
        for (const auto& group : excluded_)
            for (std::string_view n : group)
                if (n == name)
                    return true;
        for (const std::string& n : seen_)
            if (n == name)
                return true;
        seen_.emplace_back(name);
        return false;
    }
    template <class F> void except(std::initializer_list<std::string_view> names, F&& body) {
        excluded_.emplace_back(names);
        body();
        excluded_.pop_back();
    }
    const std::vector<std::string>& handled() const { return seen_; }

private:
    std::vector<std::vector<std::string_view>> excluded_;
    std::vector<std::string> seen_;
};
} // namespace detail

class Writer {
public:
    static constexpr bool isReading = false;
    explicit Writer(Value& object) : object_(object) { object_.members(); }

    template <class T> void operator()(std::string_view name, const T& field) {
        if (!filter_.skip(name))
            object_.set(name, detail::encode(field));
    }
    template <class T, class B> void operator()(std::string_view name, const T& field, const TypeSet<B>&) {
        (*this)(name, field);
    }
    template <class F> void except(std::initializer_list<std::string_view> names, F&& body) {
        filter_.except(names, std::forward<F>(body));
    }

private:
    Value& object_;
    detail::MemberFilter filter_;
};

class Reader {
public:
    static constexpr bool isReading = true;
    Reader(const Value& object, detail::ReadContext& ctx) : object_(object), ctx_(ctx) {}

    template <class T> void operator()(std::string_view name, T& field) {
        readMember<T, void>(name, field, nullptr);
    }
    template <class T, class B> void operator()(std::string_view name, T& field, const TypeSet<B>& types) {
        readMember<T, B>(name, field, &types);
    }
    template <class F> void except(std::initializer_list<std::string_view> names, F&& body) {
        filter_.except(names, std::forward<F>(body));
    }

    // For construction hooks: reads one member without marking it as handled; false when it
    // is absent or cannot be read (the latter also fails the read).
    template <class T> bool get(std::string_view name, T& out) {
        taken_.emplace_back(name);
        const Value* v = object_.find(name, ctx_.options.ignoreCase);
        if (!v || ctx_.failed())
            return false;
        ctx_.push(name);
        detail::decode<T, void>(*v, out, ctx_, nullptr);
        ctx_.pop();
        return !ctx_.failed();
    }
    // Fails the whole read with this message (the member path is added).
    void fail(const std::string& message) { ctx_.fail(message); }
    bool failed() const { return ctx_.failed(); }
    const Value& object() const { return object_; }
    const Options& options() const { return ctx_.options; }
    detail::ReadContext& context() { return ctx_; }

    // After the record's members were read: collects the object's members that none took.
    void NoteUnknownMembers();

private:
    template <class T, class B> void readMember(std::string_view name, T& field, const TypeSet<B>* types) {
        if (ctx_.failed() || filter_.skip(name))
            return;
        const Value* v = object_.find(name, ctx_.options.ignoreCase);
        if (!v)
            return;
        ctx_.push(name);
        detail::decode<T, B>(*v, field, ctx_, types);
        ctx_.pop();
    }

    const Value& object_;
    detail::ReadContext& ctx_;
    detail::MemberFilter filter_;
    std::vector<std::string> taken_; // read by get() for a construction hook
};

namespace detail {

template <class T> std::shared_ptr<T> construct(Reader& r) {
    if constexpr (HasConstructHook<T>) {
        std::shared_ptr<T> made = T::JsonConstruct(r);
        if (!made && !r.failed())
            r.fail("the record could not be made");
        return made;
    } else if constexpr (std::is_abstract_v<T>) {
        r.fail("the member \"$type\" is required here");
        return nullptr;
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "a record without a default constructor needs JsonConstruct");
        return std::make_shared<T>();
    }
}

template <class T> Value encode(const T& v) {
    if constexpr (std::is_same_v<T, Value>) {
        return v;
    } else if constexpr (HasCodec<T>) {
        return Codec<T>::Write(v);
    } else if constexpr (IsNullable<T>::value) {
        return v.IsNull() ? Value() : encode(static_cast<const typename T::container_type&>(v));
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(int64_t(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(int64_t(v));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return Value(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Value(std::string_view(v));
    } else if constexpr (IsPairList<T>::value) {
        Value o = Value::object();
        for (const auto& [key, e] : v)
            o.set(key, encode(e));
        return o;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        Value a = Value::array();
        for (const auto& e : v)
            a.push(encode(e));
        return a;
    } else if constexpr (IsOptional<T>::value) {
        return v ? encode(*v) : Value();
    } else if constexpr (IsStringMap<T>::value) {
        Value o = Value::object();
        for (const auto& [key, e] : v)
            o.set(key, encode(e));
        return o;
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (!v)
            return Value();
        if constexpr (std::is_base_of_v<Polymorphic, E>) {
            Value o = Value::object();
            std::string_view dynamicName = v->JsonTypeName();
            if (dynamicName != E::JsonStaticTypeName())
                o.set(kTypeMember, std::string(dynamicName) + ", " + std::string(kTypeLabel));
            Writer w(o);
            v->JsonWrite(w);
            return o;
        } else {
            return encode(*v);
        }
    } else if constexpr (IsRecord<T>) {
        Value o = Value::object();
        Writer w(o);
        const_cast<T&>(v).Members(w);
        return o;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be written as JSON");
    }
}

template <class T, class B> void decode(const Value& v, T& out, ReadContext& ctx, const void* types) {
    if constexpr (std::is_same_v<T, Value>) {
        out = v;
    } else if constexpr (HasCodec<T>) {
        std::string error;
        if (!Codec<T>::Read(v, out, error))
            ctx.fail(error.empty() ? "unreadable value " + describe(v) : error);
    } else if constexpr (IsNullable<T>::value) {
        if (v.isNull())
            return out.SetNull();
        typename T::container_type& inner = out;
        decode<typename T::container_type, B>(v, inner, ctx, types);
        out.MarkPresent();
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        if (v.isNull()) {
            ctx.warn("null read into a value field; default used");
            out = T{};
        } else if constexpr (std::is_same_v<T, bool>) {
            readBool(v, out, ctx);
        } else if constexpr (std::is_same_v<T, float>) {
            readFloat(v, out, ctx);
        } else if constexpr (std::is_floating_point_v<T>) {
            double d = 0;
            if (readDouble(v, d, ctx))
                out = T(d);
        } else {
            using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                  std::type_identity<T>>::type;
            if constexpr (std::is_enum_v<T>) {
                // Written as numbers; a name (any case) is read too.
                if (v.isString()) {
                    if (auto e = enumFromText<T>(v.asString()))
                        out = *e;
                    else
                        ctx.fail("no value named " + describe(v));
                    return;
                }
            }
            int64_t i = 0;
            if (!readInt64(v, i, ctx))
                return;
            bool fits = true;
            if constexpr (std::is_unsigned_v<I>)
                fits = i >= 0 && uint64_t(i) <= uint64_t(std::numeric_limits<I>::max());
            else
                fits = i >= int64_t(std::numeric_limits<I>::min()) &&
                       i <= int64_t(std::numeric_limits<I>::max());
            if (!fits)
                ctx.fail("the integer " + describe(v) + " is out of range");
            else
                out = T(I(i));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.isNull())
            out.clear();
        else
            readString(v, out, ctx);
    } else if constexpr (IsPairList<T>::value) {
        out.clear();
        if (v.isNull())
            return;
        if (!v.isObject())
            return ctx.fail("expected an object, got " + describe(v));
        for (const Member& m : v.members()) {
            if (ctx.failed())
                return;
            typename T::value_type::second_type e{};
            ctx.push(m.first);
            decode<typename T::value_type::second_type, B>(m.second, e, ctx, types);
            ctx.pop();
            out.emplace_back(m.first, std::move(e));
        }
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        if (v.isNull())
            return;
        if (!v.isArray())
            return ctx.fail("expected an array, got " + describe(v));
        const Array& a = v.items();
        out.reserve(a.size());
        for (size_t i = 0; i < a.size() && !ctx.failed(); ++i) {
            typename T::value_type e{};
            ctx.pushIndex(i);
            decode<typename T::value_type, B>(a[i], e, ctx, types);
            ctx.pop();
            out.push_back(std::move(e));
        }
    } else if constexpr (IsArray<T>::value) {
        for (auto& e : out)
            e = typename T::value_type{};
        if (v.isNull())
            return;
        if (!v.isArray())
            return ctx.fail("expected an array, got " + describe(v));
        const Array& a = v.items();
        if (a.size() > out.size())
            ctx.warn("array of " + std::to_string(a.size()) + " elements read into " +
                     std::to_string(out.size()) + " slots; the rest ignored");
        for (size_t i = 0; i < a.size() && i < out.size() && !ctx.failed(); ++i) {
            ctx.pushIndex(i);
            decode<typename T::value_type, B>(a[i], out[i], ctx, types);
            ctx.pop();
        }
    } else if constexpr (IsOptional<T>::value) {
        if (v.isNull()) {
            out.reset();
            return;
        }
        typename T::value_type e{};
        decode<typename T::value_type, B>(v, e, ctx, types);
        if (!ctx.failed())
            out = std::move(e);
    } else if constexpr (IsStringMap<T>::value) {
        out.clear();
        if (v.isNull())
            return;
        if (!v.isObject())
            return ctx.fail("expected an object, got " + describe(v));
        for (const Member& m : v.members()) {
            if (ctx.failed())
                return;
            typename T::mapped_type e{};
            ctx.push(m.first);
            decode<typename T::mapped_type, B>(m.second, e, ctx, types);
            ctx.pop();
            out[m.first] = std::move(e);
        }
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (v.isNull()) {
            out.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Polymorphic, E>) {
            if (!v.isObject())
                return ctx.fail("expected an object, got " + describe(v));
            std::string name;
            if (!typeNameOf(v, name, ctx))
                return;
            Reader r(v, ctx);
            std::shared_ptr<E> made;
            if (name.empty() || name == E::JsonStaticTypeName()) {
                made = construct<E>(r);
            } else {
                const typename TypeSet<E>::Factory* factory = nullptr;
                if constexpr (std::is_same_v<B, E>)
                    if (types)
                        factory = static_cast<const TypeSet<E>*>(types)->find(name);
                if (!factory)
                    return ctx.fail("unknown type \"" + name + "\" for " +
                                    std::string(E::JsonStaticTypeName()));
                made = (*factory)(r);
                if (!made && !ctx.failed())
                    ctx.fail("the record of type \"" + name + "\" could not be made");
            }
            if (!made || ctx.failed())
                return;
            made->JsonRead(r);
            r.NoteUnknownMembers();
            if (!ctx.failed())
                out = std::move(made);
        } else if constexpr (IsRecord<E>) {
            if (!v.isObject())
                return ctx.fail("expected an object, got " + describe(v));
            Reader r(v, ctx);
            std::shared_ptr<E> made = construct<E>(r);
            if (!made || ctx.failed())
                return;
            made->Members(r);
            r.NoteUnknownMembers();
            if (!ctx.failed())
                out = std::move(made);
        } else {
            auto made = std::make_shared<E>();
            decode<E, B>(v, *made, ctx, types);
            if (!ctx.failed())
                out = std::move(made);
        }
    } else if constexpr (IsRecord<T>) {
        if (v.isNull()) {
            if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
                out = T{};
            return;
        }
        if (!v.isObject())
            return ctx.fail("expected an object, got " + describe(v));
        if constexpr (std::is_base_of_v<Polymorphic, T>) {
            std::string name;
            if (!typeNameOf(v, name, ctx))
                return;
            if (!name.empty() && name != T::JsonStaticTypeName())
                return ctx.fail("unknown type \"" + name + "\" for " + std::string(T::JsonStaticTypeName()));
        }
        Reader r(v, ctx);
        out.Members(r);
        r.NoteUnknownMembers();
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from JSON");
    }
}

} // namespace detail

template <class Base> template <class T> TypeSet<Base>& TypeSet<Base>::add() {
    static_assert(std::is_base_of_v<Base, T>, "a type set lists kinds of its base record");
    return add(std::string(T::JsonStaticTypeName()),
               [](Reader& r) -> std::shared_ptr<Base> { return detail::construct<T>(r); });
}

// The outcome of read(): a value, a null or empty document, or an error.
template <class T> class [[nodiscard]] ReadResult {
public:
    bool hasValue() const { return value_.has_value(); }
    bool isNull() const { return !value_ && error_.empty(); }
    bool isError() const { return !error_.empty(); }
    explicit operator bool() const { return hasValue(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const std::string& error() const { return error_; }

    static ReadResult ofValue(T v) {
        ReadResult r;
        r.value_ = std::move(v);
        return r;
    }
    static ReadResult ofError(std::string e) {
        ReadResult r;
        r.error_ = std::move(e);
        return r;
    }
    static ReadResult ofNull() { return ReadResult{}; }

private:
    std::optional<T> value_;
    std::string error_;
};

template <class T> Value toValue(const T& record) {
    return detail::encode(record);
}

template <class T>
requires(!std::is_same_v<T, Value>) std::string write(const T& record, unsigned format = Compact) {
    return write(detail::encode(record), format);
}

// Reads into an existing object (members absent from the document keep their values).
// Answers "" on success, else the error.
template <class T> std::string readInto(const Value& v, T& out, const Options& options = {}) {
    detail::ReadContext ctx;
    ctx.options = options;
    detail::decode<T, void>(v, out, ctx, nullptr);
    return ctx.error;
}

template <class T> ReadResult<T> read(const Value& v, const Options& options = {}) {
    if (v.isNull())
        return ReadResult<T>::ofNull();
    T out{};
    std::string error = readInto(v, out, options);
    if (!error.empty())
        return ReadResult<T>::ofError(std::move(error));
    return ReadResult<T>::ofValue(std::move(out));
}

template <class T> ReadResult<T> read(const Result& parsed, const Options& options = {});

// A root value of a polymorphic family (e.g. std::shared_ptr<BlockInfo>) with its allow-list.
template <class T, class B>
ReadResult<T> read(const Value& v, const TypeSet<B>& types, const Options& options = {}) {
    if (v.isNull())
        return ReadResult<T>::ofNull();
    detail::ReadContext ctx;
    ctx.options = options;
    T out{};
    detail::decode<T, B>(v, out, ctx, &types);
    if (ctx.failed())
        return ReadResult<T>::ofError(std::move(ctx.error));
    return ReadResult<T>::ofValue(std::move(out));
}

// A document held in a text member (an int array written as text, an embedded record).
template <class T> ReadResult<T> readText(std::string_view text, const Options& options = {}) {
    return read<T>(parse(text), options);
}

template <class T> ReadResult<T> read(const Result& parsed, const Options& options) {
    if (parsed.isError())
        return ReadResult<T>::ofError("JSON syntax error at offset " + std::to_string(parsed.errorOffset()) +
                                      ": " + parsed.error());
    return read<T>(parsed.value(), options);
}

} // namespace morvane::platform::json
