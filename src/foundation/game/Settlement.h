#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "foundation/records/HighScoreInfo.h"
#include "platform/JsonRecord.h"

namespace morvane {

// The settlement of a finished run, written down before any of its files: a start after the
// game stopped in the middle of it finishes it (the score recorded once, the run taken out of
// the saved game) instead of continuing the run, which would be scored and submitted again.
// "settled" is written last, after the saved game in the order of the saves.
struct SettlementRecord {
    static constexpr const char* PATH = "settlement.json";

    std::shared_ptr<ScoreInfo> score;
    bool settled = false;

    template <class Io> void Members(Io& io) {
        io("score", score);
        io("settled", settled);
    }
    std::string ToJson() const;
    static platform::json::ReadResult<SettlementRecord> FromJson(std::string_view text,
                                                                 const platform::json::Options& options = {});
};

// At start-up, before anything reads the saved game: finishes a settlement the game stopped in
// the middle of, or forgets one that was finished. Nothing is submitted again.
void FinishInterruptedSettlement();

} // namespace morvane
