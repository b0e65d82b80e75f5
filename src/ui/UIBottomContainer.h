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

// The bottom bar of the display. Its developer setters write a value of the bar's own into
// the hero (never filling a goal, never above the maximum health); they exist only where the
// debug hooks do, and each use marks the run.
class UILongPressButtonValue;

class UIBottomContainer : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    int health = 0;
    platform::Handle<platform::Image> healthGauge;
    platform::Handle<platform::Label> healthText;
    int goldPoint = 0;
    platform::Handle<platform::Image> goldPointGauge;
    platform::Handle<platform::Label> goldPointText;
    int upgradePoint = 0;
    platform::Handle<platform::Image> upgradePointGauge;
    platform::Handle<platform::Label> upgradePointText;
    int expPoint = 0;
    platform::Handle<platform::Image> expPointGauge;
    platform::Handle<platform::Label> expPointText;
    platform::Handle<UILongPressButtonValue> longPressButtonBaseDamage, longPressButtonWeaponDamage,
        longPressButtonArmor, longPressButtonUpgradePoint;
    platform::ObjectHandle baseDamagePoint, weaponDamagePoint, armorPoint, upgradePointPoint;

    // A long press on one of the four values explains it in the display's tooltip bubble
    // above its anchor; the release hides it.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowExplanation(const platform::ObjectHandle& anchor, const std::string& key, bool fit);
    void HideExplanation();

    // False (nothing changes) outside development builds.
    bool UpdateGoldPoint();
    bool UpdateUpgradePoint();
    bool UpdateExpPoint();
    bool UpdateHealth();

private:
    // The buttons' objects, whose parts are found when the bar wakes.
    platform::ObjectHandle buttonGos[4];
    struct Listening {
        platform::Handle<UILongPressButtonValue> button;
        int longPressId = 0;
        int releaseId = 0;
    };
    Listening listening[4];
};

} // namespace morvane
