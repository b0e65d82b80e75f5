#pragma once
#include <string_view>

#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/services/Templates.h"
#include "platform/ui/RectTransform.h"

namespace morvane {

// A design-time field bound by child name: the named child's component, or none.
template <class T>
platform::Handle<T> BindComponent(const platform::TemplateFields& f, std::string_view key) {
    platform::Object* o = f.getObject(key);
    return o ? o->component<T>() : platform::Handle<T>();
}

inline platform::ObjectHandle BindObject(const platform::TemplateFields& f, std::string_view key) {
    platform::Object* o = f.getObject(key);
    return o ? o->handle() : platform::ObjectHandle();
}

// The middle of a rectangle on the screen (interface objects stand in screen pixels).
inline platform::Vector3 ScreenCentreOf(const platform::RectTransform& rect) {
    const auto c = rect.worldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0.0f};
}

inline void SetActive(const platform::ObjectHandle& o, bool active) {
    if (platform::Object* obj = o.get())
        obj->setActive(active);
}

} // namespace morvane
