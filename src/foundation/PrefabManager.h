#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace morvane::platform {
class Object;
}

namespace morvane {

// A visual template: a named recipe that makes a copy of an object tree under a parent. The
// presentation layer's templates (declared as data) are handed to the manager through this.
class VisualTemplate {
public:
    virtual ~VisualTemplate() = default;
    virtual const std::string &name() const = 0;
    virtual platform::Object &Instantiate(platform::Object *parent) const = 0;
};

// Hands out the screen's visual templates by short name: the template name with every
// "Prefab" removed ("UICoinPrefab" is found as "UICoin"). The newest manager to wake is the
// instance.
class PrefabManager : public platform::Component {
public:
    static PrefabManager *instance;

    // Design-time list, filled by the screen before the object wakes.
    std::vector<std::shared_ptr<const VisualTemplate>> arrPrefabs;

    void Awake() override;
    void OnDestroy() override;

    // None (with a log line) when no template has that short name.
    const VisualTemplate *GetPrefabByName(const std::string &name) const;

    static std::string ShortName(std::string_view templateName);

private:
    std::map<std::string, std::shared_ptr<const VisualTemplate>, std::less<>> dicPrefabs;
};

} // namespace morvane
