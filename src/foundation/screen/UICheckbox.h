#pragma once
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/ui/Selectable.h"

namespace morvane {

// A button with a marker object that shows while checked. It has no behaviour of its own: the
// screens that carry one read and switch the marker themselves.
class UICheckbox : public platform::Component {
public:
    platform::Handle<platform::Button> btn;
    platform::ObjectHandle checkedGo;

    bool IsChecked() const {
        const platform::Object* marker = checkedGo.get();
        return marker && marker->activeSelf();
    }
    void SetChecked(bool on) {
        if (platform::Object* marker = checkedGo.get())
            marker->setActive(on);
    }
};

} // namespace morvane
