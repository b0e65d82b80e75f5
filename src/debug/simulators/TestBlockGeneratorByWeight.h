#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace morvane::platform {
class RandomSource;
}

namespace morvane {

// Draws block names by integer weight and logs what it would create, then each name's count
// and share.
class TestBlockGeneratorByWeight : public platform::Component {
public:
    struct TestBlock {
        std::string name;
        int weight = 0;
        int count = 0;
    };

    // Sword, shield, potion, enemy and coin, each of weight 20.
    std::vector<TestBlock> testBlocks{{"검", 20}, {"방패", 20}, {"포션", 20}, {"적", 20}, {"코인", 20}};
    int totalIterations = 10000;

    void Start() override;

    // Draws totalIterations blocks, counting each, and answers the report's lines (a header,
    // then one line per block).
    std::vector<std::string> Generate(platform::RandomSource& random);
    // A would-be creation: only logged.
    void InstantiateBlock(const std::string& name);
};

} // namespace morvane
