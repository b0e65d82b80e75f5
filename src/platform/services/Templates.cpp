/*
 * Turns JSON documents into trees of objects with components. Documents are kept by name, added
 * directly or read from the resource folders on first need. Building one runs in passes between
 * beginBuild and endBuild: create the objects, add the built-in components, run the registered
 * builders for other types, apply the placement, then switch off inactive objects. Builders read
 * their component through TemplateFields, which answers a fallback for a missing or mistyped value
 * and finds other objects by name from the instance's root. Unknown members and unresolved names
 * are collected as text beside the documents.
 */
#include "platform/services/Templates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ProcessInstance.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SpriteAtlas.h"

namespace morvane::platform {

using Json = nlohmann::ordered_json;

// What a TemplateFields reads from: one JSON node that it does not own, so the document must
// outlive it. With missingChildren null, a name that is not found is not noted; the pass over
// registered builders in instantiate is the one that supplies a list.
struct TemplateFields::Node {
    const Json* json;
    // The child names a builder asked for and the instance lacks ("field \"child\"").
    std::vector<std::string>* missingChildren = nullptr;
};

namespace {

// A function-local static, so it exists as soon as the first registration needs it, even one made
// from another static initialiser. It lives outside Impl, so ResetForTests keeps the registered
// builders.
std::map<std::string, Templates::Builder, std::less<>>& customBuilders() {
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}

// Accepts a null or non-object node and answers null for it, so callers need no check of their
// own. A key whose value is JSON null is still found, which makes has() true for it while the
// typed getters answer their fallback.
const Json* member(const Json* j, std::string_view key) {
    if (!j || !j->is_object())
        return nullptr;
    auto it = j->find(std::string(key));
    return it == j->end() ? nullptr : &*it;
}

// A number that fits a float; a value out of its range would be undefined to convert.
bool readFloat(const Json* j, float& out) {
    if (!j || !j->is_number())
        return false;
    const double d = j->get<double>();
    // 1e39 is a finite double but lies above the float limit of about 3.4e38, so it is refused and
    // out stays as it was.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(d);
    return true;
}

// Reads the first n elements and ignores further ones. A bad element ends it with the earlier ones
// already written, so after false the contents of out may be partly new.
bool readVector(const Json* j, float* out, size_t n) {
    if (!j || !j->is_array() || j->size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (!readFloat(&(*j)[i], out[i]))
            return false;
    return true;
}

// A text member of an object; anything else (a damaged file) answers the fallback.
std::string textMember(const Json& j, std::string_view key, std::string fallback = {}) {
    const Json* m = member(&j, key);
    return m && m->is_string() ? m->get<std::string>() : fallback;
}

} // namespace

TemplateFields::TemplateFields(const Node* node, Object* root) : node_(node), root_(root) {}

bool TemplateFields::has(std::string_view key) const {
    return member(node_->json, key) != nullptr;
}

std::string TemplateFields::getString(std::string_view key, std::string_view fallback) const {
    const Json* j = member(node_->json, key);
    return j && j->is_string() ? j->get<std::string>() : std::string(fallback);
}

float TemplateFields::getFloat(std::string_view key, float fallback) const {
    float v = fallback;
    return readFloat(member(node_->json, key), v) ? v : fallback;
}

// Takes JSON integers only: 3 is read, while 3.0 is parsed as a floating-point number and gives
// the fallback.
int TemplateFields::getInt(std::string_view key, int fallback) const {
    const Json* j = member(node_->json, key);
    if (!j || !j->is_number_integer())
        return fallback;
    // The parser stores non-negative integers as unsigned. They are compared as uint64_t, because
    // 18446744073709551615 read as int64_t would become -1 and pass the range check below.
    // 2147483648, one above the int maximum, gives the fallback.
    if (j->is_number_unsigned())
        return j->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? j->get<int>()
                                                                                            : fallback;
    const int64_t v = j->get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                        : fallback;
}

bool TemplateFields::getBool(std::string_view key, bool fallback) const {
    const Json* j = member(node_->json, key);
    return j && j->is_boolean() ? j->get<bool>() : fallback;
}

Vector2 TemplateFields::getVector2(std::string_view key, Vector2 fallback) const {
    float v[2];
    return readVector(member(node_->json, key), v, 2) ? Vector2{v[0], v[1]} : fallback;
}

Vector3 TemplateFields::getVector3(std::string_view key, Vector3 fallback) const {
    const Json* j = member(node_->json, key);
    float v[3] = {0, 0, 0};
    if (readVector(j, v, 3))
        return {v[0], v[1], v[2]};
    // Two numbers are enough, with z as 0: [4, 5] gives (4, 5, 0). An array whose third element is
    // not a number also lands here, so [4, 5, "x"] gives the same.
    if (readVector(j, v, 2))
        return {v[0], v[1], 0};
    return fallback;
}

Color TemplateFields::getColor(std::string_view key, Color fallback) const {
    Color c = fallback;
    const Json* j = member(node_->json, key);
    if (j && j->is_string())
        tryParseColor(j->get<std::string>(), c);
    return c;
}

// Elements that are not strings are dropped and the rest kept. A single string is not taken as a
// list of one; applyLabel handles that case itself for "style".
std::vector<std::string> TemplateFields::getStrings(std::string_view key) const {
    std::vector<std::string> out;
    const Json* j = member(node_->json, key);
    if (j && j->is_array())
        for (const Json& e : *j)
            if (e.is_string())
                out.push_back(e.get<std::string>());
    return out;
}

// Unreadable elements are dropped and later ones move up, so a caller that depends on positions
// must check the size: [1, "x", 3, 4] comes back as three values, which the margins and padding
// code then ignores.
std::vector<float> TemplateFields::getFloats(std::string_view key) const {
    std::vector<float> out;
    const Json* j = member(node_->json, key);
    if (j && j->is_array())
        for (const Json& e : *j)
            if (float v = 0; readFloat(&e, v))
                out.push_back(v);
    return out;
}

AnimationCurve TemplateFields::getCurve(std::string_view key) const {
    std::vector<Keyframe> keys;
    const Json* j = member(node_->json, key);
    if (j && j->is_array())
        for (const Json& k : *j) {
            // Declared inside the loop so that a short key starts from zeros and takes nothing
            // from the one before. [0, 1] gives 0, 1, 0, 0. Three numbers are too few for the
            // first read and fall to the second, so [0, 1, 5] also gives 0, 1, 0, 0. A key without
            // two leading numbers is skipped.
            float v[4] = {0, 0, 0, 0};
            if (readVector(&k, v, 4) || readVector(&k, v, 2))
                keys.push_back({v[0], v[1], v[2], v[3]});
        }
    return AnimationCurve(std::move(keys));
}

// Resolves a field that names another object of the same instance: the root itself is compared
// first, then findChild searches from it. An absent or empty name, or a missing root, answers null
// without a note. A name that is not found also answers null, and is noted when the node carries a
// list.
Object* TemplateFields::getObject(std::string_view key) const {
    const std::string name = getString(key);
    if (name.empty() || !root_)
        return nullptr;
    if (root_->name() == name)
        return root_;
    Object* child = root_->findChild(name);
    if (!child && node_->missingChildren)
        node_->missingChildren->push_back(std::string(key) + " names no child \"" + name + "\"");
    return child;
}

// ---- built-in components ----

namespace {

HorizontalAlign hAlignOf(const std::string& s) {
    if (s == "center" || s == "centre")
        return HorizontalAlign::Center;
    return s == "right" ? HorizontalAlign::Right : HorizontalAlign::Left;
}

VerticalAlign vAlignOf(const std::string& s) {
    if (s == "middle")
        return VerticalAlign::Middle;
    return s == "bottom" ? VerticalAlign::Bottom : VerticalAlign::Top;
}

ChildAlignment childAlignmentOf(const std::string& s) {
    // The index found here is cast straight to ChildAlignment, so the table must keep the enum's
    // order: "middleCenter" is entry 4 and becomes the value 4. A name not in the table falls back
    // to UpperLeft.
    static const char* kNames[] = {"upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
                                   "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
    for (int i = 0; i < 9; ++i)
        if (s == kNames[i])
            return static_cast<ChildAlignment>(i);
    return ChildAlignment::UpperLeft;
}

// Each fallback is the component's present value, so a field the template leaves out changes
// nothing.
void applyGraphic(Graphic& g, const TemplateFields& f) {
    g.setColor(f.getColor("color", g.color()));
    g.setRaycastTarget(f.getBool("raycastTarget", g.raycastTarget()));
    g.setMaterial(f.getString("material", g.material()));
}

void applyLabel(Label& l, const TemplateFields& f) {
    applyGraphic(l, f);
    // Unlike the colour or font size, this does not keep the component's own value: rich text is
    // on unless the template turns it off.
    l.setRichText(f.getBool("rich", true));
    l.setFontSize(f.getFloat("fontSize", l.fontSize()));
    FontStyle style = FontStyle::Normal;
    std::vector<std::string> styles = f.getStrings("style");
    // "style" may be a list or a single word. ["bold", "underline"] combines both flags, while
    // "bold" gives an empty list above and is added here as its one entry. Other words add no
    // flag.
    if (styles.empty() && f.has("style"))
        styles.push_back(f.getString("style"));
    for (const std::string& s : styles) {
        if (s == "bold")
            style = style | FontStyle::Bold;
        else if (s == "underline")
            style = style | FontStyle::Underline;
    }
    l.setFontStyle(style);
    // Unset fields keep the kind's own (a world text is centred and unwrapped).
    l.setAlignment(f.has("alignH") ? hAlignOf(f.getString("alignH")) : l.horizontalAlign(),
                   f.has("alignV") ? vAlignOf(f.getString("alignV")) : l.verticalAlign());
    l.setLineSpacing(f.getFloat("lineSpacing", 0));
    l.setParagraphSpacing(f.getFloat("paragraphSpacing", 0));
    l.setWordWrap(f.getBool("wrap", l.wordWrap()));
    // [left, top, right, bottom]
    const std::vector<float> m = f.getFloats("margins");
    if (m.size() == 4)
        l.setMargins({m[0], m[1], m[2], m[3]});
    l.setText(f.getString("text"));
}

// Adds the component that type names and sets it up from f. When type is not built in, known comes
// back false with the object untouched, and instantiate passes the component to a registered
// builder. Built-in names therefore win: a builder registered under one of them is not reached
// from a template.
void applyBuiltIn(const std::string& type, Object& o, const TemplateFields& f, bool& known) {
    known = true;
    if (type == "RectTransform") {
        RectTransform* rt = o.getComponent<RectTransform>();
        // An object that already has a RectTransform gets it set up in place instead of a second
        // one.
        if (!rt)
            rt = &o.addComponent<RectTransform>();
        rt->setAnchors(f.getVector2("anchorMin", rt->anchorMin()),
                       f.getVector2("anchorMax", rt->anchorMax()));
        rt->setPivot(f.getVector2("pivot", rt->pivot()));
        rt->setSizeDelta(f.getVector2("sizeDelta", rt->sizeDelta()));
        rt->setAnchoredPosition(f.getVector2("anchoredPosition", rt->anchoredPosition()));
    } else if (type == "Canvas") {
        Canvas& c = o.addComponent<Canvas>();
        c.setRenderMode(f.getString("renderMode") == "camera" ? RenderMode::ScreenSpaceCamera
                                                              : RenderMode::ScreenSpaceOverlay);
        c.setSortingOrder(f.getInt("sortingOrder", 0));
        c.setMatchWidthOrHeight(f.getFloat("match", 0));
        if (Object* cam = f.getObject("camera"))
            c.setWorldCamera(cam->getComponent<Camera>());
    } else if (type == "Image") {
        Image& img = o.addComponent<Image>();
        applyGraphic(img, f);
        if (f.has("sprite"))
            img.setSprite(f.getString("atlas", "ui"), f.getString("sprite"));
        img.setFillAmount(f.getFloat("fillAmount", 1.0f));
        const std::string method = f.getString("fillMethod", "horizontal");
        img.setFillMethod(method == "vertical"    ? FillMethod::Vertical
                          : method == "radial90"  ? FillMethod::Radial90
                          : method == "radial180" ? FillMethod::Radial180
                          : method == "radial360" ? FillMethod::Radial360
                                                  : FillMethod::Horizontal);
        if (f.getString("imageType") == "filled")
            img.setType(ImageType::Filled);
        if (f.getBool("nativeSize", false))
            img.setNativeSize();
    } else if (type == "Label") {
        applyLabel(o.addComponent<Label>(), f);
    } else if (type == "TextMesh") {
        applyLabel(o.addComponent<TextMesh>(), f);
    } else if (type == "CanvasGroup") {
        CanvasGroup& g = o.addComponent<CanvasGroup>();
        g.setAlpha(f.getFloat("alpha", 1));
        g.setBlocksRaycasts(f.getBool("blocksRaycasts", true));
        g.setInteractable(f.getBool("interactable", true));
    } else if (type == "Button") {
        o.addComponent<Button>().setInteractable(f.getBool("interactable", true));
    } else if (type == "ToggleGroup") {
        o.addComponent<ToggleGroup>().setAllowSwitchOff(f.getBool("allowSwitchOff", false));
    } else if (type == "Toggle") {
        Toggle& t = o.addComponent<Toggle>();
        t.setInteractable(f.getBool("interactable", true));
        t.setIsOnWithoutNotify(f.getBool("isOn", false));
        // The group's component must exist by now. Built-in components are added in tree order,
        // parents before children, so a ToggleGroup on a parent is in place when its children's
        // toggles look for it.
        if (Object* g = f.getObject("group"))
            if (ToggleGroup* group = g->getComponent<ToggleGroup>())
                t.setGroup(group);
    } else if (type == "Slider") {
        Slider& s = o.addComponent<Slider>();
        // The range goes in before the value, because the value's fallback is read back from the
        // slider's minimum.
        s.setMinValue(f.getFloat("min", 0));
        s.setMaxValue(f.getFloat("max", 1));
        s.setWholeNumbers(f.getBool("wholeNumbers", false));
        s.setValueWithoutNotify(f.getFloat("value", s.minValue()));
    } else if (type == "ScrollView") {
        ScrollView& s = o.addComponent<ScrollView>();
        s.setHorizontal(f.getBool("horizontal", false));
        s.setVertical(f.getBool("vertical", true));
        if (Object* v = f.getObject("viewport"))
            s.setViewport(v->getComponent<RectTransform>());
        if (Object* c = f.getObject("content"))
            s.setContent(c->getComponent<RectTransform>());
    } else if (type == "InputField") {
        InputField& i = o.addComponent<InputField>();
        i.setCharacterLimit(f.getInt("characterLimit", 0));
        if (f.getString("contentType") == "integer")
            i.setContentType(ContentType::IntegerNumber);
        i.setText(f.getString("text"));
    } else if (type == "VerticalLayoutGroup" || type == "HorizontalLayoutGroup" ||
               type == "GridLayoutGroup") {
        // Points at whichever of the three kinds is added, so that padding and child alignment,
        // which they share, are set once after the branches.
        LayoutGroup* g = nullptr;
        if (type == "VerticalLayoutGroup") {
            auto& v = o.addComponent<VerticalLayoutGroup>();
            v.spacing = f.getFloat("spacing", 0);
            v.controlChildWidth = f.getBool("controlChildWidth", false);
            g = &v;
        } else if (type == "HorizontalLayoutGroup") {
            auto& h = o.addComponent<HorizontalLayoutGroup>();
            h.spacing = f.getFloat("spacing", 0);
            h.controlChildHeight = f.getBool("controlChildHeight", false);
            g = &h;
        } else {
            auto& gr = o.addComponent<GridLayoutGroup>();
            gr.cellSize = f.getVector2("cellSize", gr.cellSize);
            gr.spacing = f.getVector2("spacing", gr.spacing);
            gr.fixedColumnCount = f.getInt("columns", 0);
            g = &gr;
        }
        // [left, right, top, bottom]
        const std::vector<float> pad = f.getFloats("padding");
        // Other lengths leave the group's own padding, so a single number is not spread to all
        // four sides.
        if (pad.size() == 4)
            g->padding = {pad[0], pad[1], pad[2], pad[3]};
        g->childAlignment = childAlignmentOf(f.getString("childAlignment", "upperLeft"));
    } else if (type == "ContentSizeFitter") {
        auto& c = o.addComponent<ContentSizeFitter>();
        c.horizontalFit =
            f.getString("horizontal") == "preferred" ? FitMode::PreferredSize : FitMode::Unconstrained;
        c.verticalFit =
            f.getString("vertical") == "preferred" ? FitMode::PreferredSize : FitMode::Unconstrained;
    } else if (type == "SpriteRenderer") {
        SpriteRenderer& s = o.addComponent<SpriteRenderer>();
        if (f.has("sprite"))
            s.setSprite(f.getString("atlas", "game"), f.getString("sprite"));
        s.color = f.getColor("color", s.color);
        s.material = f.getString("material", s.material);
        s.sortingOrder = f.getInt("sortingOrder", 0);
    } else if (type == "CircleCollider") {
        CircleCollider& c = o.addComponent<CircleCollider>();
        c.radius = f.getFloat("radius", c.radius);
        c.offset = f.getVector2("offset", c.offset);
    } else if (type == "ParticleSystem") {
        ParticleSystem& p = o.addComponent<ParticleSystem>();
        p.duration = f.getFloat("duration", p.duration);
        p.lifetime = f.getFloat("lifetime", p.lifetime);
        p.looping = f.getBool("looping", false);
        p.playOnAwake = f.getBool("playOnAwake", false);
        p.setUseUnscaledTime(f.getBool("unscaled", false));
        // Set only when given, so that the system's own speed is not overwritten by the fallback
        // of 1.
        if (f.has("simulationSpeed"))
            p.setSimulationSpeed(f.getFloat("simulationSpeed", 1));
    } else if (type == "LineRenderer") {
        LineRenderer& l = o.addComponent<LineRenderer>();
        l.startWidth = f.getFloat("startWidth", l.startWidth);
        l.endWidth = f.getFloat("endWidth", l.endWidth);
        l.material = f.getString("material", l.material);
        l.color = f.getColor("color", l.color);
        l.loop = f.getBool("loop", false);
    } else if (type == "Animator") {
        o.addComponent<Animator>();
    } else if (type == "Camera") {
        Camera& c = o.addComponent<Camera>();
        c.setOrthographicSize(f.getFloat("orthographicSize", c.orthographicSize()));
        const Vector2 xy = f.getVector2("viewportOrigin", {0, 0});
        const Vector2 wh = f.getVector2("viewportSize", {1, 1});
        // Origin and size join into one rect; with neither field given it is {0, 0, 1, 1}.
        c.setRect({xy.x, xy.y, wh.x, wh.y});
    } else {
        known = false;
    }
}

// Adds one state per member of "states", the key being its name and the value its length in
// seconds: {"open": 0.5} adds "open" with 0.5. It must follow applyBuiltIn, which adds the
// Animator it looks up, and it takes the raw JSON because it walks the member names. A value that
// is not a usable number is skipped.
void applyAnimatorStates(Object& o, const Json& comp) {
    Animator* a = o.getComponent<Animator>();
    const Json* states = member(&comp, "states");
    if (!a || !states || !states->is_object())
        return;
    for (auto it = states->begin(); it != states->end(); ++it)
        if (float seconds = 0; readFloat(&it.value(), seconds))
            a->addState(it.key(), seconds);
}

} // namespace

// ---- registry ----

struct Templates::Impl {
    // Keyed by the document's "name" member, not by its file. The transparent comparator lets a
    // string_view be looked up without building a string.
    std::map<std::string, Json, std::less<>> docs;
    bool loaded = false;
    bool lazyLoading = false; // the packaged files do not replace what was added on purpose
    std::vector<std::string> problems;
    // Filled while instantiating, unlike problems, which addFromJson fills; each text is held
    // once.
    std::vector<std::string> bindProblems;
};

Templates::Templates() : impl_(std::make_unique<Impl>()) {}
Templates::~Templates() = default;

Templates& Templates::Instance() {
    return ProcessInstance<Templates>::Get("Templates");
}

void Templates::ResetForTests() {
    // Replaces the state inside the live object, so references from Instance stay valid. The
    // documents go and loaded is false again, so the next lookup reads the folders anew.
    if (Templates* live = ProcessInstance<Templates>::Peek())
        live->impl_ = std::make_unique<Impl>();
}

// Registering a type name again replaces its earlier builder.
void Templates::RegisterComponent(std::string typeName, Builder builder) {
    customBuilders()[std::move(typeName)] = std::move(builder);
}

namespace {

// The members a template's document and its object nodes may hold; a component's fields are
// read by its builder.
void noteUnknownMembers(const Json& node, const std::string& at, bool isDocument,
                        std::vector<std::string>& out) {
    static const std::set<std::string, std::less<>> kDocument = {"name", "root"};
    static const std::set<std::string, std::less<>> kNode = {
        "name", "tag", "layer", "position", "rotation", "scale", "children", "components", "active"};
    const auto& known = isDocument ? kDocument : kNode;
    // The path tells where the member sits: a stray "colour" in the root's second child is noted
    // as root.children[1].colour, and one beside "root" as plain colour.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!known.count(it.key()))
            out.push_back(at.empty() ? it.key() : at + "." + it.key());
    if (isDocument) {
        if (const Json* root = member(&node, "root"); root && root->is_object())
            noteUnknownMembers(*root, "root", false, out);
        return;
    }
    if (const Json* children = member(&node, "children"); children && children->is_array())
        for (size_t i = 0; i < children->size(); ++i)
            if ((*children)[i].is_object())
                noteUnknownMembers((*children)[i], at + ".children[" + std::to_string(i) + "]", false, out);
}

} // namespace

std::vector<std::string> Templates::loadProblems() {
    ensureLoaded();
    return impl_->problems;
}

bool Templates::addFromJson(std::string_view text, std::string_view origin) {
    // With exceptions off, bad text gives a discarded value to test rather than a throw. The
    // checks that follow guarantee a string name and an object root, which is why spriteProblems
    // and instantiate can index doc["root"] directly.
    Json doc = Json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        Log::Write(LogLevel::Error, "Template " + std::string(origin) + ": " + why);
        return false;
    };
    if (doc.is_discarded())
        return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string())
        return fail("no \"name\"");
    if (!doc.contains("root") || !doc["root"].is_object())
        return fail("no \"root\" object");
    const std::string name = doc["name"].get<std::string>();
    // During the lazy load the first document of a name stays: one added beforehand is not
    // replaced by a packaged file, and a file in Templates wins over one in Layouts. The skipped
    // file still counts as read, and its unknown members are not noted. At other times a later
    // document replaces the earlier one.
    if (impl_->lazyLoading && impl_->docs.count(name))
        return true;
    std::vector<std::string> unknown;
    noteUnknownMembers(doc, "", true, unknown);
    for (const std::string& m : unknown) {
        impl_->problems.push_back("Template " + std::string(origin) + ": unknown member " + m);
        Log::Write(LogLevel::Warning, impl_->problems.back());
    }
    impl_->docs[name] = std::move(doc);
    return true;
}

// Returns how many files were accepted. Called directly, it neither sets loaded nor turns
// lazyLoading on, so its files replace documents of the same name and the packaged folders are
// still read on the next need.
int Templates::loadFolder(const std::string& resourcesRoot) {
    int read = 0;
    for (const char* sub : {"Templates", "Layouts"})
        for (const auto& [file, text] :
             Resources::ReadFolder(std::filesystem::path(resourcesRoot) / sub, ".json"))
            if (addFromJson(text, file))
                ++read;
    return read;
}

void Templates::ensureLoaded() {
    if (impl_->loaded)
        return;
    // Set before anything is read, so there is one attempt until a reset, even when the root is
    // empty or files are refused.
    impl_->loaded = true;
    const std::filesystem::path root = Resources::Instance().Root();
    if (root.empty())
        return;
    // On just for this load, so that a later direct addition can still replace a document.
    impl_->lazyLoading = true;
    loadFolder(root.string());
    impl_->lazyLoading = false;
}

std::vector<std::string> Templates::bindProblems() const {
    return impl_->bindProblems;
}

namespace {
void collectSprites(const std::string& doc, const Json& node, const std::string& path,
                    std::vector<std::string>& out) {
    if (const Json* comps = member(&node, "components"); comps && comps->is_array())
        for (const Json& comp : *comps) {
            const std::string type = textMember(comp, "type");
            // A component that is not a JSON object reads as type "" and leaves here, before
            // contains is asked about it.
            if ((type != "Image" && type != "SpriteRenderer") || !comp.contains("sprite"))
                continue;
            // These default atlases repeat the ones in applyBuiltIn and must change together with
            // them, or the check would look in a different atlas from the one the built component
            // uses.
            const std::string atlas = textMember(comp, "atlas", type == "Image" ? "ui" : "game");
            const std::string sprite = textMember(comp, "sprite");
            if (!SpriteAtlases::Instance().sprite(atlas, sprite))
                out.push_back("Template " + doc + ": " + path + " " + type + " sprite \"" + sprite +
                              "\" is not in the atlas \"" + atlas + "\"");
        }
    if (const Json* children = member(&node, "children"); children && children->is_array())
        for (const Json& child : *children)
            if (child.is_object())
                collectSprites(doc, child, path + "/" + textMember(child, "name"), out);
}
} // namespace

// Checks the stored documents themselves and builds no objects, so templates that were not
// instantiated are covered too.
std::vector<std::string> Templates::spriteProblems() {
    ensureLoaded();
    std::vector<std::string> out;
    for (const auto& [name, doc] : impl_->docs)
        collectSprites(name, doc["root"], textMember(doc["root"], "name"), out);
    return out;
}

bool Templates::exists(std::string_view name) {
    ensureLoaded();
    return impl_->docs.find(name) != impl_->docs.end();
}

std::vector<std::string> Templates::names() {
    ensureLoaded();
    std::vector<std::string> out;
    for (const auto& [n, doc] : impl_->docs)
        out.push_back(n);
    return out;
}

namespace {

// Ties a created object to its JSON node, so the later passes can run over a flat list instead of
// walking the tree again.
struct Built {
    Object* object;
    const Json* node;
};

// Creates the objects and their transforms, without components. Entries go into out depth first, a
// parent before its children, and the later passes keep that order. An entry in "children" that is
// not an object is skipped.
Object& buildTree(const Json& node, Object* parent, std::vector<Built>& out) {
    Object& o = Object::Create(textMember(node, "name", "GameObject"), parent);
    if (node.contains("tag") && node["tag"].is_string())
        o.setTag(node["tag"].get<std::string>());
    if (node.contains("layer") && node["layer"].is_string())
        o.setLayer(node["layer"].get<std::string>());
    TemplateFields::Node n{&node};
    // No root is given, since the fields read here name no other object.
    TemplateFields f(&n, nullptr);
    o.transform().setLocalPosition(f.getVector3("position", o.transform().localPosition()));
    o.transform().setLocalEulerAngles(f.getVector3("rotation", o.transform().localEulerAngles()));
    o.transform().setLocalScale(f.getVector3("scale", o.transform().localScale()));
    out.push_back({&o, &node});
    if (const Json* children = member(&node, "children"); children && children->is_array())
        for (const Json& child : *children)
            if (child.is_object())
                buildTree(child, &o, out);
    return o;
}

} // namespace

Object* Templates::instantiate(std::string_view name, Object* parent, const Placement& placement) {
    ensureLoaded();
    auto it = impl_->docs.find(name);
    if (it == impl_->docs.end()) {
        Log::Write(LogLevel::Error, "Template not found: " + std::string(name));
        return nullptr;
    }
    const Json& doc = it->second; // stays put: the map is not changed while building
    Runtime& rt = Runtime::Instance();
    // Opens the build that endBuild closes below. A new early return belongs above this line, as
    // the one for an unknown template does.
    rt.beginBuild();
    // This list and custom hold pointers into the document until the end, so a registered builder
    // must not replace this template or reset the registry while it runs. Adding one under another
    // name is fine, as the nodes of a std::map do not move.
    std::vector<Built> built;
    Object& root = buildTree(doc["root"], parent, built);
    // Built-in components first, everywhere, so that game components can bind to them.
    std::vector<std::pair<Object*, const Json*>> custom;
    for (const Built& b : built) {
        const Json* comps = member(b.node, "components");
        if (!comps || !comps->is_array())
            continue;
        for (const Json& comp : *comps) {
            const std::string type = textMember(comp, "type");
            TemplateFields::Node n{&comp};
            // Names are looked up from this instance's root, not from parent, so a field does not
            // bind to a sibling instance that has children of the same names.
            TemplateFields fields(&n, &root);
            bool known = false;
            applyBuiltIn(type, *b.object, fields, known);
            if (known && type == "Animator")
                applyAnimatorStates(*b.object, comp);
            if (!known)
                custom.emplace_back(b.object, &comp);
        }
    }
    for (const auto& [object, comp] : custom) {
        const std::string type = textMember(*comp, "type");
        // A fresh list for each component, so that its notes can be given the right type below.
        std::vector<std::string> missing;
        TemplateFields::Node n{comp, &missing};
        TemplateFields fields(&n, &root);
        auto builder = customBuilders().find(type);
        if (builder != customBuilders().end()) {
            // A failing builder costs its own component, not the build: the instance still wakes.
            try {
                builder->second(*object, fields);
            } catch (const std::exception& e) {
                Log::Write(LogLevel::Error, "Template " + std::string(name) + ": component \"" + type +
                                                "\" failed: " + e.what());
            }
        } else
            Log::Write(LogLevel::Error,
                       "Template " + std::string(name) + ": unknown component type \"" + type + "\"");
        // Runs after a failed builder too, so the names it missed before throwing are still
        // reported.
        for (const std::string& miss : missing) {
            // With the template "shop", the type "Panel" and a field "title" naming "Title", the
            // text reads: Template shop: Panel.title names no child "Title".
            const std::string problem = "Template " + std::string(name) + ": " + type + "." + miss;
            // Keeps one entry per text, so building the same template a hundred times logs a
            // missing child once.
            if (std::find(impl_->bindProblems.begin(), impl_->bindProblems.end(), problem) ==
                impl_->bindProblems.end()) {
                impl_->bindProblems.push_back(problem);
                Log::Write(LogLevel::Warning, problem);
            }
        }
    }
    // The placement comes after the builders and overrides what the document or they set on the
    // root. worldPosition follows localPosition, so it has the last word when both are given;
    // anchoredPosition is dropped when the root has no RectTransform.
    if (placement.scale)
        root.transform().setLocalScale(*placement.scale);
    if (placement.localPosition)
        root.transform().setLocalPosition(*placement.localPosition);
    if (placement.worldPosition)
        root.transform().setPosition(*placement.worldPosition);
    if (placement.anchoredPosition)
        if (RectTransform* r = root.getComponent<RectTransform>())
            r->setAnchoredPosition(*placement.anchoredPosition);
    // Waits until the builders have run, so none of them finds an object already switched off by
    // its "active" field. Only an explicit false acts; true, or a value that is not a boolean,
    // changes nothing.
    for (const Built& b : built)
        if (b.node->contains("active") && (*b.node)["active"].is_boolean() &&
            !(*b.node)["active"].get<bool>())
            b.object->setActive(false);
    rt.endBuild();
    return &root;
}

} // namespace morvane::platform
