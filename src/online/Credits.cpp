/*
 * Parses credits lists and loads the local copy from storage, giving none instead of an error to
 * the caller.
 */
#include "online/Credits.h"

#include "foundation/core/Debug.h"
#include "platform/Storage.h"

namespace morvane {

platform::json::ReadResult<Credits> Credits::FromJson(std::string_view text) {
    return platform::json::readText<Credits>(text);
}

std::optional<Credits> Credits::ReadLocal() {
    platform::IoValue<std::string> text = platform::Storage::Instance().ReadAllText(kLocalPath);
    if (!text) {
        // An absent file is an ordinary case and is not logged; other read failures are.
        if (!text.notFound())
            Debug::LogWarning(std::string(kLocalPath) + " could not be read: " + text.error());
        return std::nullopt;
    }
    platform::json::ReadResult<Credits> read = FromJson(*text);
    // Covers both a parse error and a null record; only the error has a reason to append.
    if (!read.hasValue()) {
        Debug::LogWarning(std::string(kLocalPath) + " is no credits list" +
                          (read.isError() ? ": " + read.error() : std::string()));
        return std::nullopt;
    }
    return std::move(read.value());
}

} // namespace morvane
