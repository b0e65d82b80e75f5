/*
 * Shared helpers for the popup windows: they find template parts, wire buttons, write text and
 * sprites, and return input to the player. A window looks its parts up first and keeps the
 * handles; the later writes check each handle, so a missing part costs one element and not the
 * whole window.
 */
#include "ui/popups/PopupWidgets.h"

#include "foundation/core/Debug.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/ChoicePopups.h"
#include "game/GameMain.h"
#include "game/PlayerManager.h"
#include "platform/services/Audio.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace morvane {
namespace {

// The player manager is looked up again after the wait, since the one present at the start may be
// gone by then.
platform::Co giveInputBack(double seconds) {
    co_await platform::seconds(seconds);
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->SetIgnoreInput(false);
        Debug::Log("PlayerManager: input given back");
    }
}

} // namespace

std::string Localized(const std::string& key) {
    return LocalizationManager::Instance().GetLocalizedText(key);
}

ChoicePopups* ChoiceModels() {
    GameMain* main = GameMain::instance();
    return main ? main->choicePopups.get() : nullptr;
}

void GiveInputBackAfter(double seconds) {
    // The wait runs on the player manager, so it does not depend on the popup that asked for it.
    if (PlayerManager* player = PlayerManager::Instance())
        player->StartRoutine(giveInputBack(seconds));
}

platform::Object* FindPart(const platform::Object& under, std::string_view name) {
    platform::Object* part = under.findChild(name);
    if (!part)
        Debug::LogError(std::string("window ") + under.name() + " has no part " + std::string(name));
    return part;
}

void OnTap(const platform::Handle<platform::Button>& button, std::function<void()> action) {
    platform::Button* b = button.get();
    if (!b)
        return;
    // The click sounds even for an empty action; the check matters because calling an empty
    // std::function throws.
    b->onClick().add([action = std::move(action)] {
        platform::Audio::Instance().PlaySound(int(GameSceneLibrarySounds::click1));
        if (action)
            action();
    });
}

void SetText(const platform::Handle<platform::Label>& label, const std::string& text) {
    if (platform::Label* l = label.get())
        l->setText(text);
}

void SetActive(const platform::ObjectHandle& part, bool on) {
    if (platform::Object* o = part.get())
        o->setActive(on);
}

void SetSprite(const platform::Handle<platform::Image>& image, std::string_view atlas, std::string_view name,
               bool nativeSize) {
    platform::Image* img = image.get();
    if (!img)
        return;
    img->setSprite(atlas, name);
    // Without a sprite there is no native size to take, so the image keeps its current one.
    if (nativeSize && img->sprite())
        img->setNativeSize();
}

} // namespace morvane
