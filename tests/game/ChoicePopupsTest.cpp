#include <set>

#include "GameScreenFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "game/ChoicePopups.h"
#include "hero/items/IItem.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Runtime.h"

namespace morvane::test {
namespace {

// The game screen with its own choice popups (no stand-in installed).
class ChoicePopupsTest : public GameScreenWorld {
protected:
    void SetUp() override {
        GameScreenWorld::SetUp();
        popupsToken.Reset();
        // The skill bar is not on this screen; its assignment hook only has to be there.
        SkillSlotManager::Instance().onAssign = [](int, std::shared_ptr<Skill>) {};
        Events::Subscribe<eEventType::EQUIP_ITEM>(
            EventHandler<IItem&>::Keyed(this, &kTag, [this](short, IItem&) { ++equipped; }));
    }
    void TearDown() override {
        GameManager::Instance().isAuto = false;
        GameScreenWorld::TearDown();
    }

    ChoicePopups& Popups() { return *main->choicePopups.get(); }
    float TimeScale() { return platform::Runtime::Instance().timeScale(); }
    void FillGold() { GameManager::Instance().IncreaseGold(float(HeroRecord().goldGoal)); }
    void FillExp() { GameManager::Instance().GetExpPoint(float(HeroRecord().expGoal)); }

    // A skill in the next free slot, held by the hero, at this level.
    void Slot(int id, int level) {
        auto skill = SkillRegistry::CreateSkill(id);
        skill->info->level = level;
        SkillSlotManager::Instance().AssignSkill(
            skill, int(main->GetCharacter()->GetRegisteredActiveSkills().size()));
    }

    int equipped = 0;
};

TEST_F(ChoicePopupsTest, GoalsOfOneMoveOpenOnePopupAndQueueTheRestWithTimeStoppedUntilTheLastCloses) {
    StartNew();
    FillGold();
    FillExp();
    EXPECT_TRUE(Popups().uiItemShop.IsOpen());
    EXPECT_FALSE(Popups().uiLevelUp.IsOpen());
    ASSERT_EQ(player->popupTypesQueue.size(), 1u);
    EXPECT_EQ(player->popupTypesQueue.front(), ePopupType::LEVEL_UP);
    EXPECT_EQ(TimeScale(), 0.0f);

    Popups().uiItemShop.SelectCellView(1);
    Popups().uiItemShop.OnOkClicked();
    EXPECT_TRUE(GameManager::Instance().AnyPopupOpened()) << "the shop counts until its slide-out ends";
    stepSeconds(ChoicePopups::kSlideSeconds + 0.05);
    EXPECT_TRUE(Popups().uiLevelUp.IsOpen());
    EXPECT_TRUE(player->popupTypesQueue.empty());
    EXPECT_EQ(TimeScale(), 0.0f) << "the next popup stops time again at once";

    Popups().uiLevelUp.CellViewButtonClicked(0);
    Popups().uiLevelUp.CellViewButtonClicked(1);
    Popups().uiLevelUp.OnOkClicked();
    stepSeconds(ChoicePopups::kSlideSeconds + 0.05);
    EXPECT_FALSE(GameManager::Instance().AnyPopupOpened());
    EXPECT_EQ(TimeScale(), GameManager::timeScale);
}

// Three offers, three different slots, each one step above the equipped item (two after a
// double roll, equal after an added or changed upgrade).
TEST_F(ChoicePopupsTest, TheItemShopOffersThreeDifferentSlotsEachAStepAboveTheEquippedItem) {
    StartNew();
    Character& hero = *main->GetCharacter();
    int allOneStep = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random::SetMasterSeed(seed);
        ItemShopChoice& shop = Popups().uiItemShop;
        shop.Open(hero);
        ASSERT_EQ(shop.arrCellViews.size(), 3u);
        std::set<eItemType> slots;
        int oneStep = 0;
        for (const auto& offer : shop.arrCellViews) {
            slots.insert(offer->GetItemType());
            const auto equippedItem = hero.GetEquipment(offer->GetItemType());
            const int step = offer->GetItemType() == eItemType::accessory ? 5 : 1;
            const int raised = offer->GetBaseStat() - equippedItem->GetBaseStat();
            EXPECT_EQ(raised % step, 0) << raised;
            EXPECT_TRUE(raised == 0 || raised == step || raised == 2 * step) << raised;
            oneStep += raised == step;
        }
        // The lucky dice changes one offer at most; the others are one step above.
        EXPECT_GE(oneStep, 2);
        allOneStep += oneStep == 3;
        EXPECT_EQ(slots.size(), 3u);
        shop.state = ChoicePopup::eState::close;
    }
    EXPECT_GT(allOneStep, 0) << "some shops leave every offer one step above";
}

// The offers by filled slots (r) and those at their maximum level (m): level-ups, pool skills and
// passives, highest id first, never more than four.
TEST_F(ChoicePopupsTest, TheLevelUpOffersFollowTheTableOfFilledAndMaxedSlots) {
    struct Case {
        int filled, maxed;
        int levelUps, fromPool, passives;
    };
    const Case cases[] = {
        {0, 0, 0, 2, 2}, {2, 1, 0, 2, 2}, {3, 1, 1, 1, 2}, {3, 3, 0, 1, 3},
        {4, 2, 2, 0, 2}, {4, 3, 1, 0, 3}, {4, 4, 0, 0, 4},
    };
    const int slotted[] = {2010, 2011, 2012, 2013};
    StartNew();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r=" << c.filled << " m=" << c.maxed);
        for (int i = 0; i < c.filled; ++i)
            Slot(slotted[i], i < c.maxed ? 5 : 1);
        Popups().uiLevelUp.Open(*main->GetCharacter());
        const auto& offers = Popups().uiLevelUp.arrCellViews;
        int levelUps = 0, fromPool = 0, passives = 0;
        for (const auto& row : offers) {
            if (row->type == 0)
                ++passives;
            else if (main->GetCharacter()->GetActiveSkill(row->id))
                ++levelUps;
            else
                ++fromPool;
        }
        EXPECT_EQ(levelUps, c.levelUps);
        EXPECT_EQ(fromPool, c.fromPool);
        EXPECT_EQ(passives, c.passives);
        for (size_t i = 1; i < offers.size(); ++i)
            EXPECT_GT(offers[i - 1]->id, offers[i]->id);
        Popups().uiLevelUp.state = ChoicePopup::eState::close;
        for (int slot = 0; slot < 4; ++slot)
            main->GetCharacter()->RemoveActiveSkill(slot);
        SkillSlotManager::Instance().Clear();
    }
}

// In full-auto play a popup chooses by itself about two seconds after it opened; a tap on OK
// during the wait confirms it, and the automatic choice then does nothing more.
TEST_F(ChoicePopupsTest, AnAutomaticChoiceAndATapOnOkConfirmTheShopOnce) {
    GameManager::Instance().isAuto = true;
    StartNew();
    FillGold();
    ASSERT_TRUE(Popups().uiItemShop.IsOpen());
    stepSeconds(1.5); // the automatic choice has selected an offer
    ASSERT_NE(Popups().uiItemShop.selectedItem, nullptr);
    Popups().uiItemShop.OnOkClicked();
    stepSeconds(2.0);
    EXPECT_EQ(equipped, 1);
    EXPECT_FALSE(GameManager::Instance().AnyPopupOpened());

    FillExp();
    ASSERT_TRUE(Popups().uiLevelUp.IsOpen());
    const size_t offered = Popups().uiLevelUp.arrCellViews.size();
    stepSeconds(1.5);
    std::set<int> picked(Popups().uiLevelUp.selectedCellViews.begin(),
                         Popups().uiLevelUp.selectedCellViews.end());
    EXPECT_EQ(picked.size(), 2u);
    for (int cell : picked)
        EXPECT_LT(size_t(cell), offered);
    stepSeconds(1.5);
    EXPECT_FALSE(GameManager::Instance().AnyPopupOpened());
    EXPECT_EQ(main->GetCharacter()->GetRegisteredPassiveSkills().size() +
                  main->GetCharacter()->GetRegisteredActiveSkills().size(),
              2u);
}

} // namespace
} // namespace morvane::test
