#pragma once
#include <array>
#include <string>
#include <vector>

#include "foundation/app/ScreenControllers.h"
#include "foundation/core/RunEnums.h"
#include "online/RankRecords.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Task.h"

namespace morvane::platform {
class Button;
class Label;
class Object;
class ScrollView;
} // namespace morvane::platform

namespace morvane {

class UIGlobalRankCellView;

// The online ranking of one difficulty: the best 100 runs, the player's own rank in the season,
// arrows between Normal, Hard and VeryHard, and a row's tap opening that run's game log. Every
// request's answer is bound to the screen and every request is cancelled when it goes, so an
// answer that arrives late touches nothing.
class GlobalRankMain : public platform::Component, public IGlobalRankMain {
public:
    static constexpr const char* kObjectName = "GlobalRankMain";
    static constexpr int kLimit = 100;
    static constexpr double kTopScoresSeconds = 10.0;
    enum class RankStatus { NotRegistered = 0, Fetched = 1 };

    platform::Handle<platform::Label> staticHighScoresText, staticReturnText, difficultyText, versionText,
        myRankText;
    platform::ObjectHandle content, loadingGo;
    platform::Handle<platform::Button> btnReturns, btnLeft, btnRight;
    UIGlobalRankCellView& (*cellviewPrefab)(platform::Object& parent) = nullptr;
    platform::Handle<platform::ScrollView> scrollview;
    int index = 1;
    eDifficulty _difficulty = eDifficulty::Normal;
    static constexpr std::array<eDifficulty, 4> difficultyLevels = {eDifficulty::Easy, eDifficulty::Normal,
                                                                    eDifficulty::Hard, eDifficulty::VeryHard};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void Init() override;

    platform::Task<platform::Unit> LoadInitialData();
    void UpdateUI(const ScoreFetchResult* result);
    platform::Task<ScoreFetchStatus> UpdateScoresAsync();
    // Fetches and shows the top 100 of a difficulty; answers the status (failed when the request
    // passes on an error).
    platform::Task<ScoreFetchStatus> FetchTopScoresAsync(eDifficulty difficulty);
    // The season and the own rank of the difficulty shown when it starts; only the latest such
    // request writes the line.
    platform::Task<platform::Unit> FetchMyRankAsync();
    void HandleMyRankResponse(const MyRankResponse* answer, int season, eDifficulty difficulty);
    void UpdateMyRankTextUI(RankStatus status, int rank, int totalScore, int season, eDifficulty difficulty);
    void CreateCellView(int rank, const TopScore& score);
    void OnCellViewButtonClickedAsync(const TopScore& score, int rank);
    void HandleDifficultyChange(int direction);
    platform::Task<bool> UpdateDifficultyAndScoresWithLoading(eDifficulty newDifficulty);
    void UpdateDifficultyText();
    std::string GetDifficultyLocalizationKey() const;
    void ResetScrollView();
    void ResetScrollViewPosition();
    void UpdateArrow();
    void SetLoading(bool on);
    void BtnReturnClickHandler();

    // The skill ids of a server's text: none for a missing, empty or "[]" text, and none for one
    // that does not read as an array of integers (the row still shows).
    static std::vector<int> ReadSkillIds(const std::string& text);

private:
    // Every row anew, ranked from 1 in list order, scrolled to the top.
    void ShowRows(const std::vector<TopScore>& scores);
    platform::CancellationToken NewRequest(double cancelAfterSeconds);
    std::vector<platform::CancellationSource> requests;
    int myRankRequests = 0;
    bool leaving = false;
    uint64_t returnListener = 0, leftListener = 0, rightListener = 0;
};

// Builds "GlobalRankScene".
void BuildGlobalRankScene();

} // namespace morvane
