#include "enemies/flyers/FlyerTemplates.h"

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/services/Templates.h"
#include "platform/ui/RectTransform.h"

namespace morvane {

platform::Object& MakeFromTemplate(const std::string& name, platform::Object* parent,
                                   const platform::Vector3& at) {
    platform::Templates& templates = platform::Templates::Instance();
    // A template that exists may still give no instance, and that case falls through to the bare
    // object too.
    if (templates.exists(name))
        if (platform::Object* o = templates.instantiate(name, parent, platform::Placement::Local(at)))
            return *o;
    platform::Object& o = platform::Object::Create(name, parent);
    o.addComponent<platform::RectTransform>();
    o.transform().setLocalPosition(at);
    return o;
}

} // namespace morvane
