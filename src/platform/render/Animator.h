#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace morvane::platform {

// Named states with their lengths (from template data); one plays at a time on layer 0.
class Animator : public Component {
public:
    void addState(std::string name, float length) { states_[std::move(name)] = length; }
    bool hasState(std::string_view name) const { return states_.find(std::string(name)) != states_.end(); }

    // From the state's start; an unknown state is logged and changes nothing.
    bool play(std::string_view state);
    const std::string& currentState() const { return current_; }
    // 0 at the start, 1 at the end (it stays at 1 when complete).
    float normalizedTime() const;
    bool stateComplete() const { return complete_; }
    // Runs once when the playing state reaches its end (state name given).
    void setStateCompleteCallback(std::function<void(const std::string&)> f) { onComplete_ = std::move(f); }

    void step(float scaledDelta);
    static void StepAll(float scaledDelta);

private:
    std::map<std::string, float> states_;
    std::string current_;
    float elapsed_ = 0;
    bool complete_ = false;
    std::function<void(const std::string&)> onComplete_;
};

} // namespace morvane::platform
