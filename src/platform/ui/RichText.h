#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace morvane::platform {

// One character of a label after its tags are taken out. Line breaks ("\n" and <br>) and
// spaces are characters too, but not visible ones.
struct RichChar {
    char32_t codepoint = 0;
    int sourceIndex = 0; // UTF-16 index in the label's text where the character comes from
    bool lineBreak = false;
    std::optional<Color> colour; // none: the label's colour
    float size = 0;              // 0: the label's font size
    bool bold = false;
    bool visible() const { return !lineBreak && codepoint != U' ' && codepoint != U'\t'; }
};

// The tag subset labels understand: <color=NAME>, <color=#RRGGBB[AA]>, <size=N>, <b>, their
// closing tags and <br>; <noparse>...</noparse> shows what it holds as written. An unknown or malformed tag,
// or a closing tag with nothing open, is shown as text; an unclosed tag runs to the end. With `rich` false
// every character shows as written. A bad UTF-8 byte reads as U+FFFD.
std::vector<RichChar> parseRichText(std::string_view text, bool rich);

// Outside text (a nickname, a server message, copied text) made safe to put into a rich label:
// it shows as written, and no tag of it can style or break what surrounds it.
std::string escapeRichText(std::string_view text);

// The characters that would be drawn, as UTF-8 (tags removed, <br> as "\n").
std::string richTextPlain(std::string_view text, bool rich);

} // namespace morvane::platform
