#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector.h"
#include "platform/ui/Color.h"

namespace morvane::platform {

class Object;
class AnimationCurve;

// The data of one component in a template, as the component's builder reads it. Missing or
// mistyped members answer the default given.
class TemplateFields {
public:
    struct Node;
    TemplateFields(const Node* node, Object* root);

    bool has(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    int getInt(std::string_view key, int fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    Vector2 getVector2(std::string_view key, Vector2 fallback = {}) const;
    Vector3 getVector3(std::string_view key, Vector3 fallback = {}) const;
    Color getColor(std::string_view key, Color fallback = Color::white()) const;
    std::vector<std::string> getStrings(std::string_view key) const;
    std::vector<float> getFloats(std::string_view key) const;
    // A curve given as [[time, value, inTangent, outTangent], ...].
    AnimationCurve getCurve(std::string_view key) const;
    // A design-time reference: the member names a child of the instance (depth first);
    // null when absent.
    Object* getObject(std::string_view key) const;
    Object& instanceRoot() const { return *root_; }

private:
    const Node* node_;
    Object* root_;
};

// How an instance is placed under its parent.
struct Placement {
    std::optional<Vector3> localPosition;
    std::optional<Vector3> worldPosition;
    std::optional<Vector2> anchoredPosition;
    std::optional<Vector3> scale;

    static Placement Local(const Vector3& p) {
        Placement out;
        out.localPosition = p;
        return out;
    }
    static Placement World(const Vector3& p) {
        Placement out;
        out.worldPosition = p;
        return out;
    }
    static Placement Anchored(const Vector2& p) {
        Placement out;
        out.anchoredPosition = p;
        return out;
    }
    Placement& withScale(const Vector3& s) {
        scale = s;
        return *this;
    }
};

// Visual templates (prefabs) and screen layouts declared as data: named object trees with
// their components, read from "Templates/*.json" and "Layouts/*.json" under the resources.
//
//   {"name": "Card", "root": {"name": "Card", "components": [{"type": "Image", "sprite": "ui/card"}],
//                             "children": [{"name": "Title", "components": [{"type": "Label"}]}]}}
//
// The platform's own components are built in; game components register a builder by type
// name. Builders run after the whole tree exists, so fields can bind to any child by name;
// the instance wakes once it is complete.
class Templates {
public:
    using Builder = std::function<void(Object& target, const TemplateFields& fields)>;

    static Templates& Instance();
    static void ResetForTests();

    // Code-level registration (kept across resets).
    static void RegisterComponent(std::string typeName, Builder builder);

    // Parses and keeps one document; false (error logged) when it is not a template.
    bool addFromJson(std::string_view text, std::string_view origin);
    // Every template and layout under a resources folder; answers how many were read.
    int loadFolder(const std::string& resourcesRoot);

    bool exists(std::string_view name);
    std::vector<std::string> names();
    // The members of the documents read so far that no template reads ("Template Block.json:
    // unknown member root.children[0].colour"), each also logged as a warning when read. A
    // component's own fields are its builder's and are not checked here.
    std::vector<std::string> loadProblems();
    // The sprites the documents name that their atlases do not hold.
    std::vector<std::string> spriteProblems();
    // The child names that game components of an instance asked for and did not find, since
    // the last reset ("Template UIGame: UIGame.txtCoin names no child \"TxtCoin\"").
    std::vector<std::string> bindProblems() const;

    // A new instance under `parent` (a root when null); null with an error when the name is
    // unknown.
    Object* instantiate(std::string_view name, Object* parent = nullptr, const Placement& placement = {});

    ~Templates();
    Templates();

private:
    void ensureLoaded();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace morvane::platform
