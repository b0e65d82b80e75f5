/*
 * Supplies the base fixture for tests of the popup windows, with a small English text table and a
 * switch that turns development mode off for a scope. SetUp frees the popup slot and loads the
 * texts, but builds no scene. A test then calls OpenWithWindows for a given start, or
 * ContinueWithWindows to go through a saved board first; that sets main, player and windows, which
 * the accessors dereference. Models gives the choices' state, while Shop, LevelUp and Upgrade give
 * the windows that display it, so tests can compare one with the other.
 */
#pragma once
#include <set>
#include <stdexcept>
#include <string>

#include "UiDriver.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/game/GameLogger.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/ChoicePopups.h"
#include "game/TraceFixture.h"
#include "hero/items/IItem.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/Upgrade.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Runtime.h"
#include "platform/Version.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/GameDisplay.h"
#include "ui/popups/UIEscapeFromBeginner.h"
#include "ui/popups/UIGameOver.h"
#include "ui/popups/UIGamePopups.h"
#include "ui/popups/UIItemShop.h"
#include "ui/popups/UILevelUp.h"
#include "ui/popups/UIPopupUnlockClass.h"
#include "ui/popups/UIUpgrade.h"

namespace morvane::test {

// A few texts the windows show, in English.
inline std::string localisation() {
    // The text begins as "[", so a size above 1 means a row is already there and a comma is due.
    // Nothing is escaped: an id or text with a quote or backslash would break the JSON.
    std::string rows = "[";
    auto row = [&rows](const std::string& id, const std::string& en) {
        rows += (rows.size() > 1 ? "," : "") + std::string("{\"id\":\"") + id + "\",\"en\":\"" + en + "\"}";
    };
    for (int id = 100; id <= 339; ++id)
        row("item_name_" + std::to_string(id), "Item " + std::to_string(id));
    for (int id = 1000; id <= 1018; ++id) {
        row("upgrade_display_name_" + std::to_string(id), "Up" + std::to_string(id));
        // The upgrade tests rely on this shape: an item carrying value 2 must show "Value 2>>" at
        // the start, and an item without the upgrade must show no ">>".
        row("upgrade_desc_" + std::to_string(id), "Value x>>x+{0}");
    }
    for (int id = 100; id <= 109; ++id)
        row("class_type_" + std::to_string(id), "Class" + std::to_string(id));
    row("ingame_item_shop_max_armor", "Armour");
    row("ingame_item_shop_weapon_damage", "Damage");
    row("ingame_item_shop_max_health", "Health");
    row("ingame_cooldown", "Cooldown");
    row("game_log_type_took_damage", "Took {2} damage. Health {0}/{1}.");
    row("trophy_popup_title_for_unlock", "{0} unlocked");
    row("trophy_popup_desc_for_unlock", "You can play {0}");
    row("trophy_popup_title_for_levelup", "{0} grows");
    row("trophy_popup_desc_for_levelup", "{0} reached level {1}");
    return rows + "]";
}

// A release build's process for one test: the debug hooks do not exist.
struct DevBuildOff {
    // Member initialisers run before the constructor's body, so this holds the old setting, which
    // the destructor puts back even when an ASSERT leaves the test early.
    bool was = platform::isDevBuild();
    DevBuildOff() { platform::setDevBuild(false); }
    ~DevBuildOff() { platform::setDevBuild(was); }
};

// The game screen with its popup windows, as the window shows them, on the fixture tables.
class PopupWindowsTest : public TraceWorld {
protected:
    void SetUp() override {
        TraceWorld::SetUp();
        popupsToken.Reset(); // the windows take the popups' slot
        SkillSlotManager::Instance().onAssign = [](int, std::shared_ptr<Skill>) {};
        LocalizationManager::Instance().LoadLocalizationDataFromText(localisation());
        LocalizationManager::Instance().SetLanguage("en");
        platform::Screen::Instance().SetSize(1080, 1920);
    }
    void TearDown() override {
        GameManager::Instance().isAuto = false;
        TraceWorld::TearDown();
    }

    // As the composition root builds the game screen: the display, then its popups.
    virtual void BuildWindows() {
        BuildGameSceneWithDisplay();
        BuildGamePopups();
    }

    void OpenWithWindows(bool isNewGame) {
        BuildWindows();
        // The right-hand side of an assignment runs first, so without this Reset the new Install
        // would happen while the old token was still held.
        tutorialsToken.Reset();
        tutorialsToken = GameLoopServices::Tutorials().Install(tutorials);
        main = GameMain::instance();
        // A failed ASSERT returns from this helper alone, not from the test that called it.
        ASSERT_NE(main, nullptr);
        main->Init(std::make_shared<GameSceneParam>(isNewGame));
        step();
        player = main->playerManager.get();
        windows = platform::Runtime::Instance().findObjectOfType<UIGamePopups>();
        ASSERT_NE(windows, nullptr);
    }

    // The saved run holding this board (letters as the trace fixture reads them), continued.
    void ContinueWithWindows(const std::array<std::string, 6>& lines, int turnCount = 3) {
        // Turns the letters into a saved run, writes it to disk, reads it into a fresh record and
        // continues from that, so what the game gets has been through the file.
        std::vector<Special> specials;
        std::array<std::string, 6> plain = lines;
        // The last string is row 0: an 'S' in lines[1][2] becomes a Spiked special at row 4,
        // column 2. The letter is a reference into the copy, so 'c' replaces it there while lines
        // keeps the original.
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col)
                if (char& letter = plain[size_t(5 - row)][size_t(col)]; letter == 'S' || letter == 'M') {
                    specials.push_back(
                        {row, col, letter == 'S' ? eEnemyType::Spiked : eEnemyType::MeatShield});
                    letter = 'c';
                }
        SaveRunWithBoard(plain, turnCount, eEnemyState::stand_by, specials);
        // This pass reads the untouched letters and must come before SaveGameInfo, or the records
        // it swaps in would be missing from the file.
        auto& rows = GameManager::Instance().GetDungeonInfo()->boardInfos;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col)
                if (auto record = Extra(lines[size_t(5 - row)][size_t(col)], row, col))
                    rows[size_t(row)][size_t(col)] = record;
        GameManager& game = GameManager::Instance();
        game.SaveGameInfo();
        auto loaded = std::make_shared<GameInfo>();
        ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *loaded),
                  platform::SavedFile::Read::Parsed);
        game.UpdateGameInfo(loaded);
        OpenWithWindows(false);
        ASSERT_TRUE(
            stepUntil([] { return !Board::Instance().IsBlocksMoving() && Board::MoverCount() == 0; }));
    }

    ChoicePopups& Models() { return *main->choicePopups.get(); }
    UIItemShop& Shop() { return *windows->uiItemShop.get(); }
    UILevelUp& LevelUp() { return *windows->uiLevelUp.get(); }
    UIUpgrade& Upgrade() { return *windows->uiUpgrade.get(); }
    float TimeScale() { return platform::Runtime::Instance().timeScale(); }
    UiDriver Ui() {
        return UiDriver([this] { step(); });
    }
    // The part a handle holds (the test stops when it is absent).
    template <class T> static T& R(const platform::Handle<T>& h) {
        // A throw works where ASSERT can't, in a function that returns a value; gtest reports it
        // as a failure of the test.
        T* p = h.get();
        if (!p)
            throw std::runtime_error("an absent part");
        return *p;
    }
    static bool Shown(const platform::Object& o) { return o.activeInHierarchy(); }
    // An absent part counts as hidden, so EXPECT_FALSE(Shown(...)) also passes when the handle is
    // empty.
    static bool Shown(const platform::ObjectHandle& h) { return h && Shown(*h.get()); }
    template <class T> static bool Shown(const platform::Handle<T>& h) {
        return h && Shown(h.get()->object());
    }
    template <class T> static std::string Text(const platform::Handle<T>& h) {
        return h ? h.get()->text() : std::string("<absent>");
    }
    // The slide in (or out) has ended.
    void Slide() { stepSeconds(UIPopup::kSlideSeconds + 0.05); }

    // Found in the scene, not owned here; null until OpenWithWindows has run.
    UIGamePopups* windows = nullptr;
};

} // namespace morvane::test
