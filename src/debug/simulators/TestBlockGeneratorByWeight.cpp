/*
 * Runs a weighted draw over testBlocks and reports how often each name came up. Start gives
 * Generate a fresh random source and logs the lines it returns, while the draws themselves are
 * logged as they happen.
 */
#include "debug/simulators/TestBlockGeneratorByWeight.h"

#include "foundation/core/Debug.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

void TestBlockGeneratorByWeight::Start() {
    for (const std::string& line : Generate(*platform::Random::fresh()))
        Debug::Log(line);
}

std::vector<std::string> TestBlockGeneratorByWeight::Generate(platform::RandomSource& random) {
    int totalWeight = 0;
    for (const TestBlock& block : testBlocks)
        totalWeight += block.weight;
    // A total weight of zero or less skips the drawing, but the report is still built.
    for (int i = 0; i < totalIterations && totalWeight > 0; ++i) {
        int draw = random.Range(0, totalWeight);
        for (TestBlock& block : testBlocks) {
            // With five weights of 20, a draw of 45 is reduced to 25, then to 5, and so picks the
            // third block.
            if (block.weight > draw) {
                Debug::Log(block.name);
                InstantiateBlock(block.name);
                ++block.count;
                break;
            }
            draw -= block.weight;
        }
    }
    std::vector<std::string> lines{platform::format("블록 생성 결과 ({0}회)", totalIterations)};
    for (const TestBlock& block : testBlocks) {
        const double share = totalIterations > 0 ? double(block.count) * 100.0 / totalIterations : 0.0;
        lines.push_back(platform::format("{0}: {1} ({2:F2}%)", block.name, block.count, share));
    }
    return lines;
}

void TestBlockGeneratorByWeight::InstantiateBlock(const std::string& name) {
    Debug::Log(platform::format("{0} 블록 생성", name));
}

} // namespace morvane
