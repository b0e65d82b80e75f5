#pragma once
#include <utility>

namespace morvane {

// Where a lower layer asks something of a higher one: the lower layer owns an interface and a
// slot for it, the higher layer installs its implementation and keeps the token. Dropping the
// token uninstalls it, so nothing is left pointing at an object that has gone. Installing over
// an installed implementation replaces it; the older token then uninstalls nothing. A slot is a
// static of its owner and lives for the whole process, so a token never outlives it.
template <class Interface> class Slot {
public:
    class [[nodiscard]] Token {
    public:
        Token() = default;
        Token(Token&& other) noexcept
            : slot(std::exchange(other.slot, nullptr)), installed(other.installed) {}
        Token& operator=(Token&& other) noexcept {
            if (this != &other) {
                Reset();
                slot = std::exchange(other.slot, nullptr);
                installed = other.installed;
            }
            return *this;
        }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { Reset(); }

        // Uninstalls now, when this token's implementation is still the one installed.
        void Reset() {
            if (slot && slot->current == installed)
                slot->current = nullptr;
            slot = nullptr;
        }

    private:
        friend class Slot;
        Token(Slot* slot, Interface* installed) : slot(slot), installed(installed) {}
        Slot* slot = nullptr;
        Interface* installed = nullptr;
    };

    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    Token Install(Interface& implementation) {
        current = &implementation;
        return Token(this, &implementation);
    }

    // The installed implementation, or null.
    Interface* Get() const { return current; }
    explicit operator bool() const { return current != nullptr; }
    Interface* operator->() const { return current; }

private:
    Interface* current = nullptr;
};

} // namespace morvane
