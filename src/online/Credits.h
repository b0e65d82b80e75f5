#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonRecord.h"

namespace morvane {

// The contributors list of the content server, and its local copy "Credits/credits.json" (the
// server's text as it came).
struct Contributor {
    int portrait_number = 0;
    std::string nickname;
    std::string contribution_type;
    template <class Io> void Members(Io& io) {
        io("portrait_number", portrait_number);
        io("nickname", nickname);
        io("contribution_type", contribution_type);
    }
};

struct Credits {
    static constexpr const char* kLocalPath = "Credits/credits.json";

    std::string version; // a decimal integer as text
    std::vector<Contributor> contributors;
    template <class Io> void Members(Io& io) {
        io("version", version);
        io("contributors", contributors);
    }

    static platform::json::ReadResult<Credits> FromJson(std::string_view text);
    // The local copy; none when it is missing or not a credits record (logged).
    static std::optional<Credits> ReadLocal();
};

} // namespace morvane
