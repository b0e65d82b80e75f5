/*
 * Shows how often classes, races and skills are used on one of three difficulties, as sections of
 * rows in a scrolling list. Start draws the answer kept in FetchedRankings if there is one and
 * otherwise requests difficulty 1; a tap on a difficulty button makes a new request. Each request
 * cancels the one before and takes a higher number, which its callback compares before it touches
 * the screen. An answer with statistics replaces the kept copy, the rows and the highlight
 * together. Start depends on the handles and cell-making functions that BuildUsageStatisticsScene
 * puts into the component.
 */
#include "scenes/UsageStatisticsMain.h"

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/RunEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/screen/SystemMessages.h"
#include "online/FetchedRankings.h"
#include "online/NetworkManager.h"
#include "platform/Object.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

using platform::Task;
using platform::Unit;

// One filled list is enough. An answer with all three empty counts as no data, and
// LoadStatisticsDataAsync then leaves the rows on screen alone.
bool UsageStatisticsMain::HasStatistics(const CombinedUsageStatisticsResponse& stats) {
    return !stats.SortedClasses.empty() || !stats.SortedRaces.empty() || !stats.SortedSkills.empty();
}

void UsageStatisticsMain::Start() {
    Debug::Log("UsageStatisticsMain.Start");
    InitializeUI();
    SetupButtons();
    // The kept answer is drawn without asking the server, so reopening the screen sends no request
    // until a difficulty is tapped.
    if (const auto& cached = FetchedRankings::Instance().UsageStatistics)
        UpdateUIWithStats(cached.get());
    else
        platform::fireAndForget(LoadStatisticsDataAsync(1), "UsageStatisticsMain.LoadStatisticsDataAsync");
}

void UsageStatisticsMain::Update() {
    if (BackKeyPressed())
        OnReturn();
}

// Cancels the request still under way, so that no answer is worked on for a screen that is gone.
void UsageStatisticsMain::OnDestroy() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->cancel();
        _cancellationTokenSource.reset();
    }
}

void UsageStatisticsMain::InitializeUI() {
    SetText(versionText, platform::version());
    // The order has to match the buttons: index 0 is Normal and is requested as difficulty 1,
    // index 2 is VeryHard and is requested as 3.
    const eDifficulty names[] = {eDifficulty::Normal, eDifficulty::Hard, eDifficulty::VeryHard};
    for (size_t i = 0; i < diffButtonTexts.size(); ++i)
        SetText(diffButtonTexts[i], LocalizationManager::Instance().GetDifficulty(names[i]));
    SetText(returnText, Localized("result_scene_return"));
    if (platform::Button* b = btnReturn.get())
        b->onClick().add([this] { OnReturn(); });
}

void UsageStatisticsMain::SetupButtons() {
    for (size_t p = 0; p < diffButtons.size(); ++p)
        if (platform::Button* b = diffButtons[p].get())
            b->onClick().add([self = handle<UsageStatisticsMain>(), p] {
                self.with([p](UsageStatisticsMain& main) {
                    // Once the return has begun, a tap must not start a request for a screen about
                    // to close.
                    if (main.leaving)
                        return;
                    kit::PlayClick();
                    main.SetLoading(true);
                    platform::fireAndForget(main.HandleButtonClickAsync(int(p) + 1),
                                            "UsageStatisticsMain.HandleButtonClickAsync");
                });
            });
    // Index 0 belongs to difficulty 1, the one Start requests when nothing is kept.
    HighlightSelectedButton(0);
}

// Puts the loading mark up before the request goes out. The callback of the latest request takes
// it down again.
Task<Unit> UsageStatisticsMain::HandleButtonClickAsync(int difficulty) {
    SetLoading(true);
    return LoadStatisticsDataAsync(difficulty);
}

// Requests one difficulty, counted from 1, and settles the returned task with success even when
// the request failed or was replaced. Callers can let it run without handling an error.
Task<Unit> UsageStatisticsMain::LoadStatisticsDataAsync(int difficulty) {
    // The older request is cancelled before its source is dropped, and the new one gets a source
    // of its own, because a cancelled source cannot serve again.
    if (_cancellationTokenSource) {
        _cancellationTokenSource->cancel();
        _cancellationTokenSource.reset();
    }
    _cancellationTokenSource.emplace();
    // Cancelling may come too late for an answer already on its way, so the number is checked as
    // well. If request 1 answers after a tap has started request 2, its 1 no longer equals
    // requestNumber and the answer is dropped.
    const int request = ++requestNumber;
    platform::Promise<Unit> promise;
    NetworkManager::Instance()
        .GetCombinedUsageStatistics(difficulty, _cancellationTokenSource->token())
        .then<UsageStatisticsMain>(
            handle<UsageStatisticsMain>(),
            [promise, difficulty, request](UsageStatisticsMain& main,
                                           const Task<CombinedUsageStatisticsResponse>& done) mutable {
                // A request that a newer one replaced says nothing and leaves the mark to it.
                if (done.cancelled() || request != main.requestNumber)
                    return promise.succeed(Unit{});
                // After a failure the earlier rows and highlight stay, so the marked button still
                // belongs to the last answer drawn.
                if (done.failed()) {
                    ShowToast("Error loading statistics: " + done.error().message, 1.5f);
                } else if (HasStatistics(done.value())) {
                    // Stored as a copy of its own, since the screen may close while the kept
                    // answer is used again by the next Start.
                    FetchedRankings::Instance().UsageStatistics =
                        std::make_shared<CombinedUsageStatisticsResponse>(done.value());
                    main.UpdateUIWithStats(&done.value());
                    // The highlight moves on the answer, not on the tap. Difficulties count from 1
                    // and buttons from 0, so 3 marks index 2.
                    main.HighlightSelectedButton(difficulty - 1);
                }
                // Reached after a failure and after an empty answer too; otherwise the loading
                // mark would stay up.
                main.SetLoading(false);
                promise.succeed(Unit{});
            });
    return promise.task();
}

// Redraws the whole list from one answer; null leaves the screen as it is. The old rows go first
// because DisplayStatistics appends to the same content.
void UsageStatisticsMain::UpdateUIWithStats(const CombinedUsageStatisticsResponse* stats) {
    if (!stats)
        return;
    ClearContent();
    ResetScrollPosition();
    DisplayStatistics<ClassUsageStatistic>(
        StatisticsType::Class, stats->SortedClasses, [](const ClassUsageStatistic& e) { return e.ClassType; },
        [](const ClassUsageStatistic& e) { return e.Percentage; });
    DisplayStatistics<RaceUsageStatistic>(
        StatisticsType::Race, stats->SortedRaces, [](const RaceUsageStatistic& e) { return e.RaceType; },
        [](const RaceUsageStatistic& e) { return e.Percentage; });
    DisplayStatistics<SkillUsageStatistic>(
        StatisticsType::Skill, stats->SortedSkills, [](const SkillUsageStatistic& e) { return e.Skill; },
        [](const SkillUsageStatistic& e) { return e.Percentage; });
}

// One template serves the three entry types; the two functions passed in say where an entry keeps
// its id and its percentage. Entries are shown in the order they come, with no sorting here.
template <class Entry>
void UsageStatisticsMain::DisplayStatistics(StatisticsType type, const std::vector<Entry>& entries,
                                            const std::function<int(const Entry&)>& id,
                                            const std::function<std::string(const Entry&)>& percentage) {
    platform::Object* parent = content.get();
    // The content and both cell makers are needed; if one is missing, the section is left out as a
    // whole.
    if (!parent || !statisticsCellViewPrefab || !statisticsCellViewSpacePrefab)
        return;
    // The section's leading cell is made before the loop, so it appears even when the section has
    // no entries.
    statisticsCellViewSpacePrefab(*parent).Init(type);
    for (const Entry& entry : entries)
        statisticsCellViewPrefab(*parent).Init(type, id(entry), percentage(entry));
}

void UsageStatisticsMain::HighlightSelectedButton(int selectedIndex) {
    kit::HighlightChoice(diffButtonTexts, selectedIndex);
}

void UsageStatisticsMain::ClearContent() {
    if (platform::Object* parent = content.get())
        kit::RemoveRows(*parent);
}

void UsageStatisticsMain::ResetScrollPosition() {
    if (platform::ScrollView* view = _scrollRect.get())
        view->setNormalizedPosition({0, 1});
}

void UsageStatisticsMain::SetLoading(bool on) {
    SetActive(loadingGo, on);
}

void UsageStatisticsMain::OnReturn() {
    if (leaving)
        return;
    // Set before the scene is loaded: the back key and the return button both end up here, and a
    // second press during the change must not load the menu twice.
    leaving = true;
    kit::PlayClick();
    SceneTransitionManager::Instance().LoadScene("MenuScene", true);
}

void BuildUsageStatisticsScene() {
    platform::Object& root = kit::ScreenRoot("UsageStatisticsScene");
    platform::Object& controller = platform::Object::Create(UsageStatisticsMain::kObjectName, &root);
    auto& main = controller.addComponent<UsageStatisticsMain>();
    main.statisticsCellViewPrefab = &UIUsageStatisticsCellView::Create;
    main.statisticsCellViewSpacePrefab = &UIUsageStatisticsCellViewSpace::Create;
    for (int p = 0; p < 3; ++p) {
        // The buttons stand 340 apart around the middle: p = 0, 1, 2 gives x = -340, 0 and 340.
        // The same p is the index under which SetupButtons finds them.
        platform::Button& b =
            kit::Button("DiffButton" + std::to_string(p), root, {-340.0f + 340.0f * float(p), 840},
                        {320, 120}, "btn_screen", "DiffButtonText", 32);
        main.diffButtons[size_t(p)] = b.handle<platform::Button>();
        main.diffButtonTexts[size_t(p)] = kit::CaptionOf(b)->handle<platform::Label>();
    }
    platform::ScrollView& list = kit::List("ScrollRect", root, {0, -10}, {1020, 1560}, 8);
    main._scrollRect = list.handle<platform::ScrollView>();
    main.content = kit::ContentOf(list).handle();
    main.returnText =
        kit::ReturnButton(root, "BtnReturn", "ReturnText", main.btnReturn).handle<platform::Label>();
    main.versionText = kit::VersionLabel(root);
    platform::Object& loading = kit::Fill("LoadingGo", root);
    kit::Picture("Mark", loading, {0, 0}, {160, 160}, "loading_mark");
    main.loadingGo = loading.handle();
    // Hidden at first; SetLoading shows it when a difficulty is tapped.
    loading.setActive(false);
}

} // namespace morvane
