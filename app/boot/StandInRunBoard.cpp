/*
 * Lays out a 6 x 6 board under the given screen object, working through the shared GameManager,
 * Board, TurnManager and BlockTypeSelector instances. The constructor sets up camera, container,
 * enemy services and cells in turn, then fills the board with either new or saved blocks. An
 * exception while filling is logged and leaves shown false.
 */
#include "boot/StandInRunBoard.h"

#include <exception>

#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "enemies/EnemyGameServices.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"

namespace morvane {

StandInRunBoard::StandInRunBoard(platform::Object& screen, bool isNewGame) {
    GameManager& game = GameManager::Instance();
    const std::shared_ptr<GameInfo>& saved = game.GetGameInfo();
    // Returns before creating objects, so enemies stays null.
    if (!saved || (!isNewGame && !game.HasDungeonInfo())) {
        Debug::LogWarning("GameMain stand-in: no saved run to show");
        return;
    }
    platform::Object& camera = platform::Object::Create("Main Camera", &screen);
    camera.setTag("MainCamera");
    // Six columns fit the portrait screen with a little room on either side.
    camera.addComponent<platform::Camera>().setOrthographicSize(6.0f);
    // Column and row indices run from 0 to 5, so their midpoint is 2.5.
    camera.transform().setPosition({2.5f, 2.5f, -10.0f});
    platform::Object& container = platform::Object::Create("Board", &screen);

    enemies = std::make_unique<EnemyGameServices>();
    Board& board = Board::Instance();
    board.Initialize(6, 6, container, std::make_shared<DataTemplate>("Cell"), nullptr);
    board.CreateCells();
    try {
        if (isNewGame) {
            game.CreateDungeonInfo();
            TurnManager::Instance().Reset();
            BlockTypeSelector::Instance().Init(game.Difficulty);
            board.CreateBoardForNewbie();
        } else {
            // The saved difficulty must be in place before Init reads it.
            if (saved->characterInfo)
                game.Difficulty = saved->characterInfo->difficulty;
            BlockTypeSelector::Instance().Init(game.Difficulty);
            board.CreateBoardFromGameInfo();
        }
        shown = true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("GameMain stand-in: the board could not be laid out: ") + e.what());
    }
}

// Defined here because unique_ptr needs the complete EnemyGameServices to destroy it.
StandInRunBoard::~StandInRunBoard() = default;

} // namespace morvane
