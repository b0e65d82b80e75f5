#include "ui/UIHudWidgets.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "ui/UiBinding.h"

namespace morvane {

void UIDamage::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIDamage& d = target.addComponent<UIDamage>();
    d.txtDamage = BindComponent<platform::Label>(f, "txtDamage");
    d.txtCoin = BindComponent<platform::Label>(f, "txtCoin");
    d.txtShield = BindComponent<platform::Label>(f, "txtShield");
    d.txtPotion = BindComponent<platform::Label>(f, "txtPotion");
    d.txtDamageToAttacker = BindComponent<platform::Label>(f, "txtDamageToAttacker");
    d.txtLifeLeech = BindComponent<platform::Label>(f, "txtLifeLeech");
    d.txtFlameDamage = BindComponent<platform::Label>(f, "txtFlameDamage");
}

void UIDamage::HideAll() {
    for (const auto* label :
         {&txtDamage, &txtDamageToAttacker, &txtLifeLeech, &txtFlameDamage, &txtCoin, &txtShield, &txtPotion})
        label->with([](platform::Label& l) { l.object().setActive(false); });
}

void UISpecialAppear::Build(platform::Object& target, const platform::TemplateFields& f) {
    UISpecialAppear& icon = target.addComponent<UISpecialAppear>();
    icon.img = BindComponent<platform::Image>(f, "img");
}

void UISpecialAppear::Init(int specialId, const std::string& atlas, const std::string& spriteName) {
    id = specialId;
    img.with([&](platform::Image& image) { image.setSprite(atlas, spriteName); });
}

} // namespace morvane
