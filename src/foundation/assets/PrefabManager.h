#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/services/Templates.h"

namespace morvane::platform {
class Object;
}

namespace morvane {

// A visual template: a named recipe that makes a copy of an object tree under a parent.
class VisualTemplate {
public:
    virtual ~VisualTemplate() = default;
    virtual const std::string& name() const = 0;
    // The new copy, or null when it could not be made.
    virtual platform::Object* Instantiate(platform::Object* parent,
                                          const platform::Placement& placement) const = 0;
    platform::Object* Instantiate(platform::Object* parent = nullptr) const {
        return Instantiate(parent, {});
    }
};

// A template declared as data under the resources (Templates/*.json), by its name.
class DataTemplate : public VisualTemplate {
public:
    explicit DataTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    platform::Object* Instantiate(platform::Object* parent,
                                  const platform::Placement& placement) const override;
    using VisualTemplate::Instantiate;

private:
    std::string name_;
};

// Hands out the screen's visual templates by short name: the template name with every
// "Prefab" removed ("UICoinPrefab" is found as "UICoin"). The newest manager to wake is the
// instance.
class PrefabManager : public platform::Component {
public:
    static PrefabManager* instance;

    // Design-time list, filled by the screen before the object wakes.
    std::vector<std::shared_ptr<const VisualTemplate>> arrPrefabs;

    void Awake() override;
    void OnDestroy() override;

    // None (with a log line) when no template has that short name.
    const VisualTemplate* GetPrefabByName(const std::string& name) const;

    static std::string ShortName(std::string_view templateName);
    // Every template declared as data, for a screen that lists them all.
    static std::vector<std::shared_ptr<const VisualTemplate>> AllDataTemplates();

private:
    std::map<std::string, std::shared_ptr<const VisualTemplate>, std::less<>> dicPrefabs;
};

} // namespace morvane
