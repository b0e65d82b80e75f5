#pragma once

namespace morvane {

// Base of the event bus's class payloads (see EventDispatcher): records below the bus derive
// from it without depending on the bus.
class EventPayload {
public:
    virtual ~EventPayload() = default;
};

// Base of the structured payload records; `type` is the id the payload was made for (routing
// never reads it).
class EventParam : public EventPayload {
public:
    explicit EventParam(short type) : type(type) {}
    short type;
};

} // namespace morvane
