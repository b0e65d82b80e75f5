#pragma once
#include <memory>

#include "foundation/core/Slot.h"

namespace morvane {

class Character;
class IGameScreenHud;
class Skill;

// Shows on the display what a gained stat skill changed; the skill has changed the hero before
// it announced itself. It lives with the game screen (not with the hero) because it talks to
// the display. Subscribed while it lives.
class SkillEventHandler {
public:
    SkillEventHandler(std::shared_ptr<Character> character, Slot<IGameScreenHud>& uiGame);
    ~SkillEventHandler();
    SkillEventHandler(const SkillEventHandler&) = delete;
    SkillEventHandler& operator=(const SkillEventHandler&) = delete;

    void Subscribe();
    void Unsubscribe();

    void OnExecuteSkillVitality(short eventType, Skill* skill);
    void OnExecuteSkillStrength(short eventType, Skill* skill);
    void OnExecuteSkillLuck(short eventType, Skill* skill);
    void OnExecuteSkillDexterity(short eventType, Skill* skill);
    void OnExecuteSkillDefense(short eventType, Skill* skill);
    void OnExecuteSkillDamage(short eventType, Skill* skill);
    void OnExecuteSkillCharisma(short eventType, Skill* skill);

    std::shared_ptr<Character> character;
    Slot<IGameScreenHud>& uiGame;
};

} // namespace morvane
