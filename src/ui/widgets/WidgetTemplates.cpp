/*
 * Connects component names used in templates to code that builds the matching widgets. Each
 * registered function adds its component to the given object and fills the public fields from the
 * template's values. References are resolved here through the two bind helpers, while widgets that
 * need no values are registered through Marker. The whole registration runs behind a once flag, so
 * the entry point may be called repeatedly.
 */
#include "ui/widgets/WidgetTemplates.h"

#include <mutex>

#include "foundation/screen/UICheckbox.h"
#include "platform/services/Templates.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "ui/widgets/LayoutWidgets.h"
#include "ui/widgets/MotionWidgets.h"
#include "ui/widgets/TextWidgets.h"

namespace morvane {
namespace {

using platform::Object;
using platform::TemplateFields;

// A field naming a child of the instance; the component of that type on it, or on the
// object itself when the field is absent.
template <class T> platform::Handle<T> Bind(Object& self, const TemplateFields& f, const char* key) {
    // Only an absent field falls back to the object itself. A field that is present but resolves
    // to no object gives an empty handle, so a broken reference does not quietly bind to the wrong
    // component.
    Object* o = f.has(key) ? f.getObject(key) : &self;
    return platform::Handle<T>(o ? o->getComponent<T>() : nullptr);
}

platform::ObjectHandle BindObject(const TemplateFields& f, const char* key) {
    // Unlike Bind, this never falls back to the object itself: optional nodes such as a loading
    // mark stay empty, and the widgets test for that before using them.
    Object* o = f.getObject(key);
    return o ? o->handle() : platform::ObjectHandle();
}

// Registers a component that takes nothing from the template. Some of these find what they need
// themselves, as AutoResizeHeight does in Awake and FitImageToSize in Start; others are empty
// classes.
template <class T> void Marker(const char* name) {
    platform::Templates::RegisterComponent(name,
                                           [](Object& o, const TemplateFields&) { o.addComponent<T>(); });
}

} // namespace

void RegisterUiWidgetComponents() {
    static std::once_flag once;
    // Concurrent callers wait here until the first registration has finished, so none returns
    // before the names are in place.
    std::call_once(once, [] {
        using platform::Templates;
        Templates::RegisterComponent("UICheckbox", [](Object& o, const TemplateFields& f) {
            // The reference returned by addComponent is used to fill the fields right after the
            // component is created.
            UICheckbox& c = o.addComponent<UICheckbox>();
            c.btn = Bind<platform::Button>(o, f, "btn");
            c.checkedGo = BindObject(f, "checkedGo");
        });
        Templates::RegisterComponent("BlinkTextSmooth", [](Object& o, const TemplateFields& f) {
            BlinkTextSmooth& b = o.addComponent<BlinkTextSmooth>();
            b.textLabel = Bind<platform::Label>(o, f, "textLabel");
            // The fallback values here repeat the member defaults in the widget's class. Change
            // both together, or a widget made from a template will differ from one made in code.
            b.blinkDuration = f.getFloat("blinkDuration", 1.0f);
            b.visibleDuration = f.getFloat("visibleDuration", 1.0f);
        });
        Templates::RegisterComponent("UIRotate", [](Object& o, const TemplateFields& f) {
            o.addComponent<UIRotate>().rotSpeed = f.getFloat("rotSpeed", 100.0f);
        });
        Templates::RegisterComponent("UIShaker", [](Object& o, const TemplateFields& f) {
            UIShaker& s = o.addComponent<UIShaker>();
            s.uiTransform = Bind<platform::RectTransform>(o, f, "uiTransform");
            s.shakeDuration = f.getFloat("shakeDuration", 0.5f);
            s.shakeAmount = f.getFloat("shakeAmount", 10.0f);
            s.decreaseFactor = f.getFloat("decreaseFactor", 1.0f);
            // Shaking is off unless the template asks for it, and TriggerShake then returns
            // without doing anything.
            s.useShake = f.getBool("useShake", false);
        });
        Templates::RegisterComponent("UIImageFillPosition", [](Object& o, const TemplateFields& f) {
            UIImageFillPosition& p = o.addComponent<UIImageFillPosition>();
            p.image = Bind<platform::Image>(o, f, "image");
            p.point = Bind<platform::RectTransform>(o, f, "point");
        });
        Templates::RegisterComponent("UIMakeCenterDependOnChild", [](Object& o, const TemplateFields& f) {
            // The tallest child is not read from the template, because Start works it out from the
            // object's children.
            UIMakeCenterDependOnChild& c = o.addComponent<UIMakeCenterDependOnChild>();
            c.vertical = Bind<platform::VerticalLayoutGroup>(o, f, "vertical");
            c.parentRectTransform = Bind<platform::RectTransform>(o, f, "parentRectTransform");
        });
        Templates::RegisterComponent("UIMatchTextSize", [](Object& o, const TemplateFields& f) {
            // The content fitter is left out here since Awake looks it up on its own.
            UIMatchTextSize& m = o.addComponent<UIMatchTextSize>();
            m.text = Bind<platform::Label>(o, f, "text");
            m.image = Bind<platform::Image>(o, f, "image");
            m.fixedWidth = f.getFloat("fixedWidth");
            m.offsetHight = f.getFloat("offsetHight");
            m.useIfEmptyTextDefaultSize = f.getVector2("useIfEmptyTextDefaultSize");
            // Either corner node may be left empty; LateUpdate then places just the other one.
            m.topTrans = BindObject(f, "topTrans");
            m.bottomTrans = BindObject(f, "bottomTrans");
        });
        Templates::RegisterComponent("UITimeDisplay", [](Object& o, const TemplateFields& f) {
            o.addComponent<UITimeDisplay>().timeText = Bind<platform::Label>(o, f, "timeText");
        });
        Templates::RegisterComponent("DrawLine", [](Object& o, const TemplateFields& f) {
            o.addComponent<DrawLine>().line = Bind<platform::Image>(o, f, "line");
        });
        Templates::RegisterComponent("ScrollViewLoader", [](Object& o, const TemplateFields& f) {
            ScrollViewLoader& l = o.addComponent<ScrollViewLoader>();
            l.scrollRect = Bind<platform::ScrollView>(o, f, "scrollRect");
            l.loadingIndicator = BindObject(f, "loadingIndicator");
        });
        // The quoted names are what templates refer to, so renaming a class must leave its string
        // as it is.
        Marker<SafeAreaUI>("SafeAreaUI");
        Marker<AutoResizeHeight>("AutoResizeHeight");
        Marker<FitImageToSize>("FitImageToSize");
        Marker<TextClickHandler>("TextClickHandler");
        Marker<UIPlayTimeText>("UIPlayTimeText");
        Marker<InfiniteScroll>("InfiniteScroll");
        Marker<FxEyeLight>("FxEyeLight");
    });
}

} // namespace morvane
