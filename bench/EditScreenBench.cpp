#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/app/SceneParams.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Singletons.h"
#include "scenes/edit/EditMain.h"

namespace {

using namespace morvane;
using Tab = EditMain::eTabMenuType;

// The edit screen over a player with all ten classes at level 10, so every class, level and race
// cell of the tabs is open.
EditMain& OpenEditOfEveryClass() {
    platform::Log::SetEcho(false);
    platform::Singletons::ResetAll();
    platform::Runtime::Reset();
    platform::Clock::InstallFake();
    platform::Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    DataManager::Instance().LoadAllData();
    GameManager& game = GameManager::Instance();
    game.CreateGameInfo();
    for (int type = 100; type < 110; ++type) {
        auto entry = std::make_shared<UnlockedClassInfo>();
        entry->CreateNew(eClassType(type));
        while (entry->level < 10)
            GameManager::ApplyClassLevelReward(*entry, ++entry->level);
        game.GetGameInfo()->unlockedClassInfos.push_back(entry);
    }
    platform::SceneManager::Instance().RegisterScene("EditScene", BuildEditScene);
    platform::SceneManager::Instance().LoadScene("EditScene");
    platform::Runtime::Instance().step(platform::Runtime::kDefaultStep);
    EditMain& main = *platform::Runtime::Instance().findObjectOfType<EditMain>();
    auto param = std::make_shared<EditSceneParam>();
    param->classType = eClassType::Warrior;
    main.Init(param);
    return main;
}

// One switch between the class tab and the race tab: the tab shown destroyed at the frame's end,
// the other built from its template with every cell and filled for the working class.
void BM_EditTabSwitch(benchmark::State& state) {
    EditMain& main = OpenEditOfEveryClass();
    bool race = true;
    for (auto _ : state) {
        main.SelectTabMenu(race ? Tab::Race : Tab::Job);
        platform::Runtime::Instance().step(platform::Runtime::kDefaultStep);
        race = !race;
    }
    platform::Singletons::ResetAll();
    platform::Runtime::Reset();
}
BENCHMARK(BM_EditTabSwitch)->Unit(benchmark::kMicrosecond);

// One switch between the flask tab and the skill tab of the Warrior: the list of every flask with
// the other classes' pairs as pieces and the eight slot places, or the pool and the list of the
// other active skills with a piece in each cell.
void BM_EditFlaskSkillTabSwitch(benchmark::State& state) {
    EditMain& main = OpenEditOfEveryClass();
    bool flask = true;
    for (auto _ : state) {
        main.SelectTabMenu(flask ? Tab::Flask : Tab::Skill);
        platform::Runtime::Instance().step(platform::Runtime::kDefaultStep);
        flask = !flask;
    }
    platform::Singletons::ResetAll();
    platform::Runtime::Reset();
}
BENCHMARK(BM_EditFlaskSkillTabSwitch)->Unit(benchmark::kMicrosecond);

} // namespace
