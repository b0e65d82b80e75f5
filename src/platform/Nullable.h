#pragma once
#include <algorithm>
#include <type_traits>
#include <utility>

namespace morvane::platform {

// A list, map or fixed array that a saved file may hold as null ("none"), where none and
// empty are different things. It is the container itself, plus one flag: made or read as
// null it stays null, and is written back as null, until something is put in it or it is
// cleared or assigned on purpose.
template <class C> class Nullable : public C {
public:
    using container_type = C;

    // None, as a record's field is before its creator sets anything.
    Nullable() = default;
    Nullable(const C& value) : C(value), null_(false) {}
    Nullable(C&& value) : C(std::move(value)), null_(false) {}
    Nullable(const Nullable&) = default;
    Nullable(Nullable&&) = default;
    Nullable& operator=(const Nullable&) = default;
    Nullable& operator=(Nullable&&) = default;
    Nullable& operator=(const C& value) {
        C::operator=(value);
        null_ = false;
        return *this;
    }
    Nullable& operator=(C&& value) {
        C::operator=(std::move(value));
        null_ = false;
        return *this;
    }

    // Empty (an array: every slot empty), and no longer none.
    void clear() {
        if constexpr (requires(C & c) { c.clear(); })
            C::clear();
        else
            std::fill(C::begin(), C::end(), typename C::value_type{});
        null_ = false;
    }
    // Back to none.
    void SetNull() {
        clear();
        null_ = true;
    }
    // Read from a file that held it, even as an empty list.
    void MarkPresent() { null_ = false; }
    // None, and nothing was put in since.
    bool IsNull() const {
        if (!null_)
            return false;
        if constexpr (requires(C & c) { c.clear(); })
            return C::empty();
        else // a fixed array: every slot still empty
            return std::all_of(C::begin(), C::end(),
                               [](const auto& e) { return e == typename C::value_type{}; });
    }

private:
    bool null_ = true;
};

template <class T> struct IsNullable : std::false_type {};
template <class C> struct IsNullable<Nullable<C>> : std::true_type {};

} // namespace morvane::platform
