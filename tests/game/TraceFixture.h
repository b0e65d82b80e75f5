#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "GameScreenFixture.h"
#include "enemies/EnemyBlockView.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"

namespace morvane::test {

// What the display was asked to show while tracing.
class RecordingHud : public IGameScreenHud {
public:
    int panels = 0, gaugeWrites = 0, gaugeClears = 0;
    DamagePanel panel;
    ExpectedGauges gauges;
    std::vector<int> descriptions; // special-enemy ids shown by a long press
    std::vector<platform::Vector3> descriptionPoints;
    int changeToSpecialPopups = 0;

    void ShowDamagePanel(const DamagePanel& p) override {
        ++panels;
        panel = p;
    }
    void ShowExpectedGauges(const ExpectedGauges& g) override {
        ++gaugeWrites;
        gauges = g;
    }
    void ClearExpectedGauges() override { ++gaugeClears; }
    void ShowSpecialDescription(int id, bool, const platform::Vector3& at) override {
        descriptions.push_back(id);
        descriptionPoints.push_back(at);
    }
    void ShowDebugChangeToSpecialPopup(BlockBehaviour&) override { ++changeToSpecialPopups; }
};

// The game screen on a continued run whose board is a picture (top line row 5), traced with
// the pointer through the platform's queued input, one frame per step:
//   c coin  r reliquary coin  e skull (damage 2, armour 0, health 3)  S Spiked  M MeatShield
//   w sword  a arrow  m magic sword  s shield  p health potion  x acid potion  h chain
//   t trophy  k pumpkin
class TraceWorld : public GameScreenWorld {
protected:
    void SetUp() override {
        GameScreenWorld::SetUp();
        hudToken = GameLoopServices::Hud().Install(hud);
    }
    void TearDown() override {
        hudToken.Reset();
        GameScreenWorld::TearDown();
    }

    void OpenBoard(const std::array<std::string, 6>& lines) {
        std::vector<Special> specials;
        std::array<std::string, 6> plain = lines;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col) {
                char& letter = plain[size_t(5 - row)][size_t(col)];
                if (letter == 'S' || letter == 'M') {
                    specials.push_back(
                        {row, col, letter == 'S' ? eEnemyType::Spiked : eEnemyType::MeatShield});
                    letter = 'c';
                }
            }
        SaveRunWithBoard(plain, 3, eEnemyState::stand_by, specials);
        auto& rows = GameManager::Instance().GetDungeonInfo()->boardInfos;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col)
                if (auto record = Extra(lines[size_t(5 - row)][size_t(col)], row, col))
                    rows[size_t(row)][size_t(col)] = record;
        Continue();
        // The board's first settle waits (the immunity refresh) end before the finger comes.
        ASSERT_TRUE(
            stepUntil([] { return !Board::Instance().IsBlocksMoving() && Board::MoverCount() == 0; }));
        stepFrames(3);
    }

    static std::shared_ptr<BlockInfo> Extra(char letter, int row, int col) {
        std::shared_ptr<BlockInfo> info;
        eBlockType type = eBlockType::none;
        switch (letter) {
        case 'r': {
            auto coin = std::make_shared<CoinBlockInfo>();
            coin->isReliquary = true;
            info = coin, type = eBlockType::coin;
            break;
        }
        case 'a':
        case 'm': {
            auto sword = std::make_shared<SwordBlockInfo>();
            sword->weaponType = letter == 'a' ? eWeaponType::arrow : eWeaponType::magic_sword;
            info = sword, type = eBlockType::sword;
            break;
        }
        case 'x': {
            auto potion = std::make_shared<PotionBlockInfo>();
            potion->potionType = ePotionType::Acidic;
            info = potion, type = eBlockType::potion;
            break;
        }
        case 'h':
            info = std::make_shared<BlockInfo>(), type = eBlockType::chain;
            break;
        case 't':
            info = std::make_shared<BlockInfo>(), type = eBlockType::trophy;
            break;
        case 'k':
            info = std::make_shared<PumpkinBlockInfo>(), type = eBlockType::pumpkin;
            break;
        default:
            return nullptr;
        }
        info->blockType = int(type);
        info->row = row, info->col = col;
        return info;
    }

    platform::Vector2 ScreenOf(float row, float col) {
        const platform::Vector3 p = platform::Camera::main()->worldToScreenPoint({col, row, 0.0f});
        return {p.x, p.y};
    }
    // A press, one frame over the pressed block, then one frame over each further cell.
    void Press(int row, int col) {
        platform::Input::QueuePointerDown(ScreenOf(float(row), float(col)));
        step();
        step();
    }
    void MoveTo(float row, float col) {
        platform::Input::QueuePointerMove(ScreenOf(row, col));
        step();
    }
    void Release() {
        platform::Input::QueuePointerUp(platform::Input::mousePosition().xy());
        step();
    }
    // Presses the first cell, moves over the others; released when asked.
    void Trace(const std::vector<std::pair<int, int>>& cells, bool release = false) {
        Press(cells.front().first, cells.front().second);
        for (size_t i = 1; i < cells.size(); ++i)
            MoveTo(float(cells[i].first), float(cells[i].second));
        if (release)
            Release();
    }
    std::vector<std::pair<int, int>> Traced() {
        std::vector<std::pair<int, int>> out;
        for (BlockBehaviour* b : player->TracedBlocks())
            out.push_back({b->Row(), b->Col()});
        return out;
    }
    EnemyBlock& EnemyAt(int row, int col) { return *EnemyBlockView::Enemy(ViewAt(row, col)); }
    // The hero's weapon and base damage made these values.
    void SetHeroDamage(int weapon, int base) {
        std::shared_ptr<Character> hero = main->GetCharacter();
        StatOffsets::optionalWeaponDamage += weapon - hero->GetWeaponDamage();
        StatOffsets::optionalBaseDamage += base - hero->GetBaseDamage();
    }

    RecordingHud hud;
    Slot<IGameScreenHud>::Token hudToken;
};

} // namespace morvane::test
