#pragma once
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

// A tab button of the edit screen; its mark shows the tab shown.
class Edit_UITabButton : public platform::Component {
public:
    platform::Handle<platform::Button> btn;
    platform::ObjectHandle focusGo;
    platform::Handle<platform::Label> caption;

    void Select();
    void UnSelect();

    static Edit_UITabButton& Create(platform::Object& parent, std::string name, platform::Vector2 at,
                                    platform::Vector2 size);
};

// One level cell of the class tab: the level number, or a lock.
class Edit_UILevelCell : public platform::Component {
public:
    platform::ObjectHandle lockGo, focusGo;
    platform::Handle<platform::Button> btn;
    platform::Handle<platform::Label> txtLevel;

    void Init(int level);
    void Lock();
    void UnLock();
    void Select();
    void UnSelect();
    void Focus() { Select(); }
    void Unfocus() { UnSelect(); }

    static Edit_UILevelCell& Create(platform::Object& parent, std::string name, platform::Vector2 at,
                                    float side);
};

// One race cell of the race tab: the race's picture, or a lock; a mark shows the race chosen.
class Edit_UIRaceCell : public platform::Component {
public:
    eRaceType raceType = eRaceType::None;
    bool isLock = false;
    platform::Handle<platform::Image> raceIcon;
    platform::ObjectHandle lockGo, selectGo;
    platform::Handle<platform::Button> btn;
    std::string raceAtlas;

    void Init();
    void Lock();
    void UnLock();
    void ActiveSelect();
    void Select();
    void UnSelect();

    static Edit_UIRaceCell& Create(platform::Object& parent, eRaceType type, platform::Vector2 at,
                                   float side);
};

} // namespace morvane
