#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class SpriteRenderer;
} // namespace morvane::platform

// A stand-alone prototype of closing a loop of taps on a 6 x 6 board and hiding the blocks it
// encloses; nothing of the game uses it.
namespace morvane::quenby {

class TestBlockBehaviour;

struct TestBlock {
    int row = 0, col = 0;
    bool isOuter = false;
    platform::Handle<TestBlockBehaviour> BlockBehaviour;
};

class TestBlockBehaviour : public platform::Component {
public:
    std::shared_ptr<TestBlock> Block;
    platform::Handle<platform::SpriteRenderer> sr;

    // At local (col, row, 0), named "(row,col)".
    void Init(std::shared_ptr<TestBlock> block);
    void SetIcon(const std::string& sprite);
};

class TestInsidePath : public platform::Component {
public:
    static constexpr int MAX_ROW = 6;
    static constexpr int MAX_COL = 6;
    static constexpr const char* kAtlas = "game";

    platform::ObjectHandle boardTrans;
    platform::Handle<platform::Button> btnReset;
    std::array<std::array<std::shared_ptr<TestBlock>, MAX_COL>, MAX_ROW> board{};
    platform::Handle<TestBlockBehaviour> firstBlockBehaviour;
    std::vector<platform::Handle<TestBlockBehaviour>> selectedTestBlockBehaviours;
    std::vector<int> angles;

    void Start() override;
    // A new press of the pointer picks the block under it.
    void Update() override;

    // One tap on a block: selects it, or closes the loop on the first block.
    void Tap(TestBlockBehaviour& tapped);
    void ResetBoard();
    // Hides the blocks that no straight scan from an edge reaches; answers their names.
    std::vector<std::string> CoFind();

private:
    bool IsSelected(const TestBlock& block) const;
};

} // namespace morvane::quenby
