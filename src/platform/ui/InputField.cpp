/*
 * Edits one line of UTF-8 text, putting each code point through the same check whether it comes
 * from code or from typing. Value-changed listeners run after the text is updated. The EventSystem
 * holds the focus, so at most one field has it, and a click ends the previous field's edit before
 * taking it.
 */
#include "platform/ui/InputField.h"

#include "platform/Text.h"

namespace morvane::platform {

bool InputField::accepts(const std::string& current, char32_t cp) const {
    if (cp == U'\n' || cp == U'\r' || cp == 0)
        return false; // one line
    if (contentType_ == ContentType::IntegerNumber) {
        if (cp == U'-')
            return current.empty();
        if (cp < U'0' || cp > U'9')
            return false;
    }
    if (limit_ > 0) {
        // Code points from 0x10000 up take two UTF-16 units: with 4 units present and a limit of
        // 5, an emoji is refused but a letter fits.
        const size_t units = utf16Length(current) + (cp >= 0x10000 ? 2 : 1);
        if (units > static_cast<size_t>(limit_))
            return false;
    }
    return true;
}

std::string InputField::filtered(std::string_view candidate) const {
    std::string out;
    // Judged against what was kept so far, not the raw input: as an integer, "a-12-3" becomes
    // "-123".
    for (const CodePoint& cp : codePoints(candidate))
        if (accepts(out, cp.value))
            appendUtf8(out, cp.value);
    return out;
}

void InputField::setText(std::string_view t) {
    std::string next = filtered(t);
    if (next == text_)
        return;
    text_ = std::move(next);
    onValueChanged_.invoke(text_);
}

void InputField::setCharacterLimit(int units) {
    limit_ = units < 0 ? 0 : units;
    if (limit_ > 0 && utf16Length(text_) > static_cast<size_t>(limit_)) {
        text_ = utf16Prefix(text_, static_cast<size_t>(limit_));
        onValueChanged_.invoke(text_);
    }
}

void InputField::setContentType(ContentType t) {
    contentType_ = t;
    setText(text_);
}

void InputField::typeText(std::string_view utf8) {
    if (!isInteractable())
        return;
    for (const CodePoint& cp : codePoints(utf8)) {
        if (!accepts(text_, cp.value))
            continue;
        appendUtf8(text_, cp.value);
        onValueChanged_.invoke(text_);
    }
}

void InputField::backspace() {
    if (!isInteractable() || text_.empty())
        return;
    const auto cps = codePoints(text_);
    // The offset is where the last code point starts, so all its bytes go together.
    text_.erase(cps.back().offset);
    onValueChanged_.invoke(text_);
}

void InputField::endEdit() {
    // Focus is dropped before the listeners run, so one that focuses another field is not undone
    // here.
    if (EventSystem::Instance().focusedField() == this)
        EventSystem::Instance().setFocusedField(nullptr);
    onEndEdit_.invoke(text_);
}

bool InputField::focused() const {
    return EventSystem::Instance().focusedField() == this;
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!isInteractable())
        return;
    InputField* previous = EventSystem::Instance().focusedField();
    if (previous && previous != this)
        previous->endEdit();
    EventSystem::Instance().setFocusedField(this);
}

} // namespace morvane::platform
