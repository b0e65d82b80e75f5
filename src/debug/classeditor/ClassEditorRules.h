#pragma once
#include <string>
#include <string_view>

#include "foundation/core/EnumTypes.h"

namespace morvane {

struct UnlockedClassInfo;

// What the class editor does to the saved game's unlocked classes, apart from its cells: each
// change is written at once, and what the player must be told comes back as the alert's text.
class ClassEditorRules {
public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 10;

    struct Outcome {
        std::string alert;              // empty: nothing to tell
        bool changed = false;           // the saved game changed
        bool workingClassMoved = false; // the working class fell back to the first class
        bool heroDropped = false;       // the saved hero and its run went with the class
    };

    static bool IsUnlocked(eClassType classType);
    static std::string NotUnlockedAlert(eClassType classType);

    // The class leaves the unlocked classes. The working class, when it was this one, falls back
    // to the first class; the saved hero of this class is dropped with its run, whether a hero
    // object was made this session or not (a run of a locked class could not be played).
    static Outcome Lock(eClassType classType);
    // A new entry at level 1 (saved); nothing for a class already unlocked.
    static Outcome Unlock(eClassType classType);
    // Race, flasks and skills reset, then the unlocks of levels 2 to n; the alert names the level
    // the class had and the new one. The first class has no levels; a text that is no whole
    // number from 1 to 10 changes nothing.
    static Outcome SetLevel(eClassType classType, std::string_view levelText);
    // Ten lines: class, race, level, skill changes, open slots, perks, flaws, race change, plays
    // and kills.
    static std::string Summary(const UnlockedClassInfo& info);

private:
    static void Save();
};

} // namespace morvane
