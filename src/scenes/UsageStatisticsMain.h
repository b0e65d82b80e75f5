#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/RankRecords.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "ui/screens/UIUsageStatisticsCellView.h"

namespace morvane::platform {
class Button;
class Label;
class Object;
class ScrollView;
} // namespace morvane::platform

namespace morvane {

// How often each class, race and skill is played on one difficulty, as the rank server counts
// it: three sections of rows, and three buttons for Normal, Hard and VeryHard. The highlight
// and the loading mark follow the latest request; a request that a newer one replaced, or that
// the screen outlived, is cancelled and says nothing.
class UsageStatisticsMain : public platform::Component {
public:
    static constexpr const char* kObjectName = "UsageStatisticsMain";

    UIUsageStatisticsCellView& (*statisticsCellViewPrefab)(platform::Object& parent) = nullptr;
    UIUsageStatisticsCellViewSpace& (*statisticsCellViewSpacePrefab)(platform::Object& parent) = nullptr;
    platform::ObjectHandle loadingGo, content;
    platform::Handle<platform::Button> btnReturn;
    std::array<platform::Handle<platform::Button>, 3> diffButtons;
    std::array<platform::Handle<platform::Label>, 3> diffButtonTexts;
    platform::Handle<platform::Label> returnText, versionText;
    platform::Handle<platform::ScrollView> _scrollRect;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitializeUI();
    void SetupButtons();
    platform::Task<platform::Unit> HandleButtonClickAsync(int difficulty);
    // Never fails: its failures are said in a toast.
    platform::Task<platform::Unit> LoadStatisticsDataAsync(int difficulty);
    void UpdateUIWithStats(const CombinedUsageStatisticsResponse* stats);
    template <class Entry>
    void DisplayStatistics(StatisticsType type, const std::vector<Entry>& entries,
                           const std::function<int(const Entry&)>& id,
                           const std::function<std::string(const Entry&)>& percentage);
    void HighlightSelectedButton(int selectedIndex);
    void ClearContent();
    void ResetScrollPosition();
    void SetLoading(bool on);
    void OnReturn();

    static bool HasStatistics(const CombinedUsageStatisticsResponse& stats);

private:
    std::optional<platform::CancellationSource> _cancellationTokenSource;
    int requestNumber = 0;
    bool leaving = false;
};

// Builds "UsageStatisticsScene".
void BuildUsageStatisticsScene();

} // namespace morvane
