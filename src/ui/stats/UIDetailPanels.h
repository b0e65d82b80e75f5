#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class Skill;
struct ClassInfo;

// The hero's class and what its flasks do; opened by the stats popup's class button.
class UIClassDetail : public platform::Component {
public:
    static constexpr platform::Vector2 kPosition{82.0f, 562.0f};
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Button> btnClose;
    platform::ObjectHandle mainGo;
    platform::Handle<platform::Label> classTypeText, detailText;

    void Open();
    void Close();
};

// The hero's race, its racial bonus, its mortal enemy and that enemy's effect.
class UIRaceDetail : public platform::Component {
public:
    static constexpr platform::Vector2 kPosition{-70.0f, 562.0f};
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Button> btnClose;
    platform::ObjectHandle mainGo;
    platform::Handle<platform::Label> raceTypeText, detailText;

    void Open();
    void Close();
};

// A scroll skill of a shop offer: picture, name and description, while the press is held.
class UIScrollDetail : public platform::Component {
public:
    static constexpr float kIconSize = 150.0f;
    static constexpr float kLift = 150.0f;
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Button> btnClose;
    platform::ObjectHandle mainGo;
    platform::Handle<platform::Label> textName, textDesc;
    platform::Handle<platform::Image> icon;

    void Open(const Skill& skill);
    // At p.y + 150, keeping the panel's x.
    void Reposition(const platform::Vector2& localPosition);
    void Close();
};

// The tooltip of a special enemy held on the board.
class UISpecialDescription : public platform::Component {
public:
    static constexpr float kLift = 300.0f;
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Label> nameText, txtDesc;
    platform::Handle<platform::Image> img;
    platform::ObjectHandle mainGo;
    platform::Handle<platform::Camera> uiCamera;
    platform::Handle<platform::Canvas> canvas;

    void Show(int id, bool isMortalEnemy);
    // Centred, 300 units above the world point as the canvas sees it.
    void Reposition(const platform::Vector3& worldPos);
    void Hide();
};

// The texts of the panels, from the tables and the localisation table.
std::string ClassDetailText(int classType, const ClassInfo& classInfo);
std::string RaceDetailText(int raceType);
std::string SpecialEnemyName(int id);
std::string SpecialEnemyDescription(int id, bool isMortalEnemy, int heroRace);

} // namespace morvane
