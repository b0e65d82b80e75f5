// The data tables (the resources, or a downloaded balance file): the first byte chooses the
// table's row kind, the rest is the table's JSON array.
#include "FuzzSupport.h"
#include "foundation/data/DataRows.h"

namespace {

template <class Row> void Table(std::string_view text) {
    morvane::fuzz::RoundTrip<std::vector<Row>>(text, morvane::platform::json::Indented);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    const std::optional<fuzz::Choice> input = fuzz::Choose(data, size);
    if (!input)
        return 0;
    const std::string_view text = input->text;
    switch (input->loader % 13) {
    case 0: Table<LocalizationData>(text); break;
    case 1: Table<AboutMessageData>(text); break;
    case 2: Table<BlockProbabilityData>(text); break;
    case 3: Table<FlaskData>(text); break;
    case 4: Table<ItemData>(text); break;
    case 5: Table<ClassData>(text); break;
    case 6: Table<RaceData>(text); break;
    case 7: Table<SkillData>(text); break;
    case 8: Table<UpgradeData>(text); break;
    case 9: Table<SpecialEnemyData>(text); break;
    case 10: Table<ClassSkillGroupData>(text); break;
    case 11: Table<RandomCharacterNameData>(text); break;
    default: Table<LevelUpDescData>(text); break;
    }
    return 0;
}
