#pragma once
#include <functional>
#include <string>

#include "foundation/core/HeroEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

// One class in a row of classes (home screen, edit screen's class tab, class editor): its
// picture and level, or a lock; a frame marks the chosen one. A tap hands the class to
// onClickJobCell, whose handler plays the click.
class Home_UIJobCell : public platform::Component {
public:
    eClassType classType = eClassType::None;
    int level = 0;
    std::function<void(eClassType)> onClickJobCell;
    bool isDebugEditor = false;

    platform::Handle<platform::Image> thumb;
    platform::Handle<platform::Label> txtLevel;
    platform::ObjectHandle lockGo, focusGo;
    platform::Handle<platform::Label> debugText;
    platform::Handle<platform::Button> btn;

    void Start() override;
    void Init(eClassType type, int newLevel);
    void UpdateLevel(int newLevel);
    void Lock();
    void UnLock();
    void Focus();
    void UnFocus();
    void Select() { Focus(); }
    void UnSelect() { UnFocus(); }
    void OnClick();

    // A cell of `side` pixels for the class, its picture from the class table, locked.
    static Home_UIJobCell& Create(platform::Object& parent, eClassType type, platform::Vector2 at,
                                  float side);
};

// One flask slot: the perk above, the flaw below, each with its own lock mark.
class Home_UIFlaskCell : public platform::Component {
public:
    platform::Handle<platform::Image> imgPerk, imgFlaw;
    platform::ObjectHandle lockPerk, lockFlaw;
    std::string atlas, uiAtlas;

    void Init();
    void Lock();
    void UnLock();
    void ClearPerk();
    void ClearFlaw();
    void SetPerk(int id);
    void SetFlaw(int id);

    // The cell's unscaled size; `scale` shrinks it to its place.
    static constexpr platform::Vector2 kSize{180, 350};
    static Home_UIFlaskCell& Create(platform::Object& parent, std::string name, platform::Vector2 at,
                                    float scale);

private:
    void Show(const platform::Handle<platform::Image>& image, int id);
};

} // namespace morvane
