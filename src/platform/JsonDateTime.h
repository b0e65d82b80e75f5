#pragma once
#include "platform/Clock.h"
#include "platform/JsonRecord.h"

// Date-time members in JSON: UTC ISO 8601 text ("2024-03-05T12:00:00Z", up to seven fraction
// digits, trailing zeros dropped). Include this next to JsonRecord.h in records that hold a
// DateTime. Reading takes the server forms too ('T' or ' ', "Z", "+hh:mm" or nothing for UTC);
// null gives the default date-time.
namespace morvane::platform::json {

template <> struct Codec<DateTime> {
    static Value Write(const DateTime& d) {
        return Value(d.Kind() == DateTimeKind::Local ? d.ToUniversalTime().ToIsoUtc() : d.ToIsoUtc());
    }
    static bool Read(const Value& v, DateTime& out, std::string& error) {
        if (v.isNull()) {
            out = DateTime::FromTicks(0, DateTimeKind::Utc);
            return true;
        }
        if (v.isString())
            if (auto d = DateTime::ParseServer(v.asString())) {
                out = DateTime::FromTicks(d->Ticks(), DateTimeKind::Utc);
                return true;
            }
        error = "expected a date-time, got " + detail::describe(v);
        return false;
    }
};

} // namespace morvane::platform::json
