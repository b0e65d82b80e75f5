#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "ui/edit/UISkillTabController.h"

namespace morvane {

class Block;
namespace platform {
class RandomSource;
}

// The designers' scratch scripts of the test screens.

// Logs the length of a four-value array and the count of a three-text list.
class Test00 : public platform::Component {
public:
    void Start() override;
};

class TestInventory : public platform::Component {};

// Only holds the skill tab's drag pieces and drop targets for a test screen; it does nothing.
class TestDragDropMain : public platform::Component {
public:
    std::vector<platform::Handle<UISkillDraggable>> draggableUis;
    std::vector<platform::Handle<UISkillDroppable>> droppableUIs;
};

// Stores the integer preference "Test" = 1.
class TestPlayerPrefsManager : public platform::Component {
public:
    void Start() override;
};

// Two coin flips of a drop-rate idea.
class TestTrophyDropRate : public platform::Component {
public:
    explicit TestTrophyDropRate(std::shared_ptr<platform::RandomSource> random = nullptr);
    bool CheckHasItem();
    bool CheckDropTrophy();

private:
    std::shared_ptr<platform::RandomSource> random;
};

// Two blocks joined with a weight; edges compare heaviest first, so an ascending sort puts the
// largest weight first.
struct Edge {
    Edge(std::shared_ptr<Block> block1, std::shared_ptr<Block> block2, int weight)
        : Block1(std::move(block1)), Block2(std::move(block2)), Weight(weight) {}

    std::shared_ptr<Block> Block1;
    std::shared_ptr<Block> Block2;
    int Weight;

    // Negative when this edge sorts first.
    int CompareTo(const Edge& other) const {
        return other.Weight < Weight ? -1 : other.Weight > Weight ? 1 : 0;
    }
    bool operator<(const Edge& other) const { return CompareTo(other) < 0; }
};

// Sorts edges of weights 3, 9 and 5 and logs their order.
class TestEdgeSort : public platform::Component {
public:
    void Start() override;
};

} // namespace morvane
