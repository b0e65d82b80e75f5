#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Image;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

// The trace's floating damage panel: seven texts that the move preview shows and fills.
class UIDamage : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Label> txtDamage, txtCoin, txtShield, txtPotion, txtDamageToAttacker,
        txtLifeLeech, txtFlameDamage;

    void HideAll();
};

// One icon of the row of waiting special enemies; `id` is what the row's removal matches.
class UISpecialAppear : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Image> img;
    int id = 0;

    void Init(int specialId, const std::string& atlas, const std::string& spriteName);
};

} // namespace morvane
