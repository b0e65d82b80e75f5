#pragma once
#include <string_view>

#include "foundation/app/SceneParams.h"

namespace morvane {

class App;

// One screen of the game as the application object sees it. The table of them belongs to the
// composition root above every layer, which installs it in App::Screens(): nothing below names
// a screen's controller.
struct ScreenEntry {
    const char* name;
    // Makes the screen's objects when it loads.
    void (*build)();
    // Hands the loaded screen's controller its Init with what the screen receives (one of
    // App's Initialize...Scene); null when the screen sets itself up.
    void (*init)(App& app, SceneParameters param);
    // The screen only moves on when the player acts (a headless run stops there).
    bool waitsForPlayer;
};

class IScreenTable {
public:
    virtual ~IScreenTable() = default;
    // The screen of that name, or null.
    virtual const ScreenEntry* Find(std::string_view name) const = 0;
};

} // namespace morvane
