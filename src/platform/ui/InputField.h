#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace morvane::platform {

enum class ContentType { Standard, IntegerNumber };

// A one-line text entry. The character limit counts UTF-16 units (0: none) and never splits a
// surrogate pair; integer content takes digits and a leading '-'.
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& text() const { return text_; }
    // From code: filtered and cut to the limit; value-changed runs when the text changes.
    void setText(std::string_view t);
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int units);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t);

    // Typing: each code point is checked on its own (a rejected one is dropped).
    void typeText(std::string_view utf8);
    void backspace();
    // Ends editing (submit or focus lost): end-edit listeners get the text.
    void endEdit();
    bool focused() const;

    Listeners<const std::string&>& onValueChanged() { return onValueChanged_; }
    Listeners<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& e) override;

private:
    std::string filtered(std::string_view candidate) const;
    bool accepts(const std::string& current, char32_t cp) const;

    std::string text_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Listeners<const std::string&> onValueChanged_;
    Listeners<const std::string&> onEndEdit_;
};

} // namespace morvane::platform
