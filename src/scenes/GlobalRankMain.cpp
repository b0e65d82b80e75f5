/*
 * Drives the online ranking screen as a chain of tasks whose answers reach the screen through its
 * handle. Init loads a list and then the player's own rank; an arrow's tap loads another list and
 * moves index and _difficulty only once the answer is accepted. Rows are rebuilt from scratch for
 * each list shown, and a tap on one asks for that player's record before the scene changes. The
 * leaving flag is shared by both ways out, so only one scene change is started.
 * BuildGlobalRankScene creates the objects and fills the handles that the methods read.
 */
#include "scenes/GlobalRankMain.h"

#include "foundation/app/SceneParams.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/screen/SystemMessages.h"
#include "online/FetchedRankings.h"
#include "online/NetworkManager.h"
#include "platform/JsonRecord.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "scenes/ScreenCommon.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"
#include "ui/screens/UIGlobalRankCellView.h"

namespace morvane {

using platform::Task;
using platform::Unit;

namespace {

// Only the first match is replaced, and a text without one stays as it is. The replacement may
// contain the searched text itself, as the tags around {0} do, because the search is not run
// again.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    if (size_t at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

} // namespace

// The early return keeps a run without skills from reaching the reader and logging a warning. A
// text such as [3,7] gives the ids 3 and 7, while one the reader refuses, or a JSON null, is
// logged and gives an empty list, so CreateCellView can pass the result on without a check.
std::vector<int> GlobalRankMain::ReadSkillIds(const std::string& text) {
    if (text.empty() || text == "[]")
        return {};
    platform::json::ReadResult<std::vector<int>> read = platform::json::readText<std::vector<int>>(text);
    if (read.isError() || read.isNull()) {
        Debug::LogWarning("active_skill_ids is not a list of skill ids: " + text);
        return {};
    }
    return read.value();
}

// The three listeners hold a bare this, so their ids are kept for OnDisable to remove them.
// Without that a tap could reach a screen that is gone, and enabling the screen again would answer
// one tap twice. The difficulty text comes from _difficulty, which is Normal until a load changes
// it.
void GlobalRankMain::OnEnable() {
    SetText(staticReturnText, Localized("result_scene_return"));
    SetText(staticHighScoresText, Localized("score_scene_high_scores"));
    SetText(versionText, platform::version());
    UpdateDifficultyText();
    if (platform::Button* b = btnReturns.get())
        returnListener = b->onClick().add([this] { BtnReturnClickHandler(); });
    if (platform::Button* b = btnLeft.get())
        leftListener = b->onClick().add([this] { HandleDifficultyChange(-1); });
    if (platform::Button* b = btnRight.get())
        rightListener = b->onClick().add([this] { HandleDifficultyChange(+1); });
}

// Removes by the ids that OnEnable stored, so the two must stay paired: a listener added there
// needs its removal here.
void GlobalRankMain::OnDisable() {
    if (platform::Button* b = btnReturns.get())
        b->onClick().remove(returnListener);
    if (platform::Button* b = btnLeft.get())
        b->onClick().remove(leftListener);
    if (platform::Button* b = btnRight.get())
        b->onClick().remove(rightListener);
}

// The back key goes through the return button's handler, whose leaving flag turns repeated presses
// into nothing.
void GlobalRankMain::Update() {
    if (BackKeyPressed())
        BtnReturnClickHandler();
}

// The sources are cancelled before the list is cleared, so the signal does not depend on what
// dropping a source does.
void GlobalRankMain::OnDestroy() {
    for (platform::CancellationSource& source : requests)
        source.cancel();
    requests.clear();
}

// The screen owns the cancellation source and hands out only its token. A limit above 0 cancels
// the request after that many seconds; 0 or less sets no limit and leaves the cancelling to
// OnDestroy.
platform::CancellationToken GlobalRankMain::NewRequest(double cancelAfterSeconds) {
    // Finished requests are dropped as new ones come; what is left is cancelled with the screen.
    std::erase_if(requests, [](const platform::CancellationSource& s) { return s.isCancelled(); });
    // This reference is good only until the list next grows, so it must not be kept beyond this
    // call.
    platform::CancellationSource& source = requests.emplace_back();
    if (cancelAfterSeconds > 0)
        source.cancelAfter(cancelAfterSeconds);
    return source.token();
}

// The loading cover goes up before the load and comes down in the continuation whether the load
// succeeded or not, so a failure does not leave the screen covered.
void GlobalRankMain::Init() {
    Debug::Log("GlobalRankMain.Init");
    platform::Runtime::Instance().setTimeScale(1.0f);
    SetLoading(true);
    LoadInitialData().then<GlobalRankMain>(
        handle<GlobalRankMain>(), [](GlobalRankMain& main, const Task<Unit>& done) {
            if (done.succeeded())
                main.UpdateArrow();
            else
                Debug::LogWarning("GlobalRankMain: the first load failed: " +
                                  (done.failed() ? done.error().message : std::string("cancelled")));
            main.SetLoading(false);
        });
}

// Settles one promise for two steps in a row, the list first and then the own rank. It succeeds
// only when the rank step did, and a failed list request ends it before the rank is asked for.
Task<Unit> GlobalRankMain::LoadInitialData() {
    _difficulty = difficultyLevels[size_t(index)];
    platform::Promise<Unit> promise;
    // Used by both branches below. The promise is copied into the closures because they run after
    // this function has returned, and the copies settle the one task returned at the end. The
    // inner continuation touches only that promise, so it needs no handle of the screen.
    auto thenMyRank = [promise](GlobalRankMain& main) mutable {
        main.FetchMyRankAsync().then([promise](const Task<Unit>& rank) mutable {
            if (rank.succeeded())
                promise.succeed(Unit{});
            else
                promise.fail(rank.failed() ? rank.error() : platform::TaskError{"cancelled"});
        });
    };
    // The menu's list is shown as it is and kept.
    if (const auto& cached = FetchedRankings::Instance().ScoreFetchResult) {
        // With a list at hand no scores are requested, and the rank is asked for at once.
        UpdateUI(cached.get());
        thenMyRank(*this);
    } else {
        UpdateScoresAsync().then<GlobalRankMain>(
            handle<GlobalRankMain>(),
            [promise, thenMyRank](GlobalRankMain& main, const Task<ScoreFetchStatus>& top) mutable {
                // A task that succeeded may still carry a status such as ServerError or NoScores.
                // The rank is asked for then too; only a failed or cancelled request stops here.
                if (top.succeeded())
                    thenMyRank(main);
                else
                    promise.fail(top.failed() ? top.error() : platform::TaskError{"cancelled"});
            });
    }
    return promise.task();
}

// A missing or empty list leaves the rows on the screen as they are and only shows a toast.
void GlobalRankMain::UpdateUI(const ScoreFetchResult* result) {
    if (!result || result->TopScores.empty()) {
        ShowToast("No score data available to update the UI.", 1.5f);
        return;
    }
    ShowRows(result->TopScores);
}

// Clears before it builds, so rows of an earlier list do not mix with the new ones, and scrolls
// last, when the rows are there. The rank is simply the place in the list, so the order of the
// list matters: the third entry shows 3 even if its score equals the second's.
void GlobalRankMain::ShowRows(const std::vector<TopScore>& scores) {
    ResetScrollView();
    int rank = 1;
    for (const TopScore& score : scores)
        CreateCellView(rank++, score);
    ResetScrollViewPosition();
    Debug::Log("GlobalRankMain: rows " + std::to_string(scores.size())); // the window tests wait for it
}

// Asks for the difficulty already chosen, so _difficulty must be set before the call, as
// LoadInitialData does.
Task<ScoreFetchStatus> GlobalRankMain::UpdateScoresAsync() {
    return FetchTopScoresAsync(_difficulty);
}

// The task fails only when the request failed or was cancelled. A status other than Success is
// still an answer, so the task succeeds and the caller must look at the status to know whether
// rows were shown.
Task<ScoreFetchStatus> GlobalRankMain::FetchTopScoresAsync(eDifficulty difficulty) {
    platform::Promise<ScoreFetchStatus> promise;
    NetworkManager::Instance()
        .GetTopScores(int(difficulty), kLimit, NewRequest(kTopScoresSeconds))
        .then<GlobalRankMain>(
            handle<GlobalRankMain>(),
            [promise](GlobalRankMain& main, const Task<ScoreFetchResult>& done) mutable {
                if (!done.succeeded()) {
                    const platform::TaskError error =
                        done.failed() ? done.error() : platform::TaskError{"cancelled"};
                    Debug::LogWarning("GlobalRankMain.FetchTopScoresAsync: " + error.message);
                    return promise.fail(error);
                }
                const ScoreFetchResult& result = done.value();
                switch (result.Status) {
                case ScoreFetchStatus::Success:
                    main.ShowRows(result.TopScores);
                    break;
                case ScoreFetchStatus::ServerError:
                    ShowToast(Localized("system_message_unable_to_connect_server"), 1.5f);
                    break;
                // The rank line says so too, until an own-rank answer that comes later writes over
                // it.
                case ScoreFetchStatus::NoScores:
                    ShowToast(Localized("system_message_no_scores_registered"), 1.5f);
                    SetText(main.myRankText, Localized("system_message_no_scores_registered"));
                    break;
                case ScoreFetchStatus::InvalidToken:
                    ShowToast(Localized("system_message_invalid_token"), 1.5f);
                    break;
                case ScoreFetchStatus::TokenFileNotFound:
                    ShowToast(Localized("settings_not_found_token_file"), 1.5f);
                    break;
                // A status not listed shows nothing here but still reaches the caller through the
                // promise.
                default:
                    break;
                }
                promise.succeed(result.Status);
            });
    return promise.task();
}

// Asks for the season first and then for the rank, as the line needs both. The difficulty is
// copied at the start, so a change of _difficulty while the calls run cannot put one difficulty's
// rank beside another's name.
Task<Unit> GlobalRankMain::FetchMyRankAsync() {
    const eDifficulty difficulty = _difficulty;
    // If request 1 is still out, a second call raises the counter to 2. When 1 answers, it differs
    // from 2 and writes nothing, though its task still succeeds.
    const int request = ++myRankRequests;
    platform::Promise<Unit> promise;
    // Both steps fail through this, so each shows the toast and settles the promise; an unsettled
    // one would keep whenAll and the loading cover waiting.
    auto failed = [promise](const platform::TaskError& error) mutable {
        ShowToast(Localized("system_message_error_fetching_my_rank"), 1.5f);
        promise.fail(error);
    };
    NetworkManager::Instance().GetCurrentSeasonAsync().then<GlobalRankMain>(
        handle<GlobalRankMain>(),
        [promise, failed, difficulty, request](GlobalRankMain& main, const Task<int>& season) mutable {
            if (!season.succeeded())
                return failed(season.failed() ? season.error() : platform::TaskError{"cancelled"});
            NetworkManager::Instance()
                .GetMyRankAsync(int(difficulty))
                .then<GlobalRankMain>(
                    main.handle<GlobalRankMain>(),
                    [promise, failed, difficulty, request, number = season.value()](
                        GlobalRankMain& screen, const Task<std::shared_ptr<MyRankResponse>>& rank) mutable {
                        if (!rank.succeeded())
                            return failed(rank.failed() ? rank.error() : platform::TaskError{"cancelled"});
                        // An older request that answers late leaves the newer line alone.
                        if (request == screen.myRankRequests)
                            screen.HandleMyRankResponse(rank.value().get(), number, difficulty);
                        promise.succeed(Unit{});
                    });
        });
    return promise.task();
}

// A missing answer and a rank below 1 both count as not registered. The -1 and 0 passed then are
// fillers that the text does not show.
void GlobalRankMain::HandleMyRankResponse(const MyRankResponse* answer, int season, eDifficulty difficulty) {
    if (answer && answer->rank >= 1)
        UpdateMyRankTextUI(RankStatus::Fetched, answer->rank, answer->totalScore, season, difficulty);
    else
        UpdateMyRankTextUI(RankStatus::NotRegistered, -1, 0, season, difficulty);
}

// The tags go around the placeholders before the values are filled in, so a translation may put
// the placeholders in its own order. With season 3, a difficulty named Hard and rank 12, {0}
// becomes a green 3, {1} a green Hard and {2} a green 12 at size 40.
void GlobalRankMain::UpdateMyRankTextUI(RankStatus status, int rank, int /*totalScore*/, int season,
                                        eDifficulty difficulty) {
    const std::string name = LocalizationManager::Instance().GetDifficulty(difficulty);
    if (status == RankStatus::Fetched) {
        std::string text = Localized("global_rank_your_rank_for_difficulty");
        replaceFirst(text, "{0}", "<color=green>{0}</color>");
        replaceFirst(text, "{1}", "<color=green>{1}</color>");
        replaceFirst(text, "{2}", "<color=green><size=40>{2}</size></color>");
        SetText(myRankText, platform::format(text, season, name, rank));
    } else {
        SetText(myRankText,
                platform::format(Localized("global_rank_your_rank_not_registered"), season, name));
    }
}

// While content or cellviewPrefab is empty no row is built; BuildGlobalRankScene sets both.
void GlobalRankMain::CreateCellView(int rank, const TopScore& score) {
    platform::Object* parent = content.get();
    if (!parent || !cellviewPrefab)
        return;
    UIGlobalRankCellView& row = cellviewPrefab(*parent);
    row.Init(rank, score.user_id, score.nickname, score.turn_count, score.score_gp, score.score_xp,
             score.score_up, score.total_score, ReadSkillIds(score.active_skill_ids),
             eClassType(score.class_type), eRaceType(score.race_type), score.record_date);
    row.ShowLogDataIcon(score.has_log_data);
    // The closure owns a copy of the score, because the list it came from belongs to a request's
    // answer and may be gone by the time of the tap. The handle turns a tap after the screen's end
    // into nothing.
    if (platform::Button* b = row.btn.get())
        b->onClick().add([self = handle<GlobalRankMain>(), score, rank] {
            self.with([&](GlobalRankMain& main) { main.OnCellViewButtonClickedAsync(score, rank); });
        });
}

// Asks with the row's own difficulty and season, not the screen's, so the answer fits the row that
// was tapped. Only an answer with LogData leaves the screen; the other outcomes show a toast and
// the list stays.
void GlobalRankMain::OnCellViewButtonClickedAsync(const TopScore& score, int /*rank*/) {
    if (leaving)
        return;
    kit::PlayClick();
    SetLoading(true);
    NetworkManager::Instance()
        .GetUserRankAsync(score.user_id, score.difficulty, score.season)
        .then<GlobalRankMain>(handle<GlobalRankMain>(),
                              [](GlobalRankMain& main, const Task<std::shared_ptr<UserRankResponse>>& done) {
                                  main.SetLoading(false);
                                  if (!done.succeeded()) {
                                      ShowToast("An error occurred while fetching user rank.", 1.5f);
                                      return;
                                  }
                                  const std::shared_ptr<UserRankResponse>& answer = done.value();
                                  if (!answer) {
                                      ShowToast("Failed to retrieve user rank.", 1.5f);
                                  } else if (answer->LogData) {
                                      // Looked at again because the back key may have started a
                                      // scene change while the request ran.
                                      if (main.leaving)
                                          return;
                                      main.leaving = true;
                                      // The param shares ownership of the answer, so the log
                                      // outlives this screen and its task.
                                      auto param = std::make_shared<GlobalRankMainParam>();
                                      param->res = answer;
                                      SceneTransitionManager::Instance().LoadScene("GameLogScene", true,
                                                                                   param);
                                  } else {
                                      ShowToast("There are no logs recorded.", 1.5f);
                                  }
                              });
}

// index moves only after the new list is accepted. From index 1, Normal, +1 asks for level 2,
// Hard; from 3, +1 gives 4, the size of the array, and nothing is loaded.
void GlobalRankMain::HandleDifficultyChange(int direction) {
    if (leaving)
        return;
    kit::PlayClick();
    const int next = index + direction;
    if (next < 0 || next >= int(difficultyLevels.size()))
        return;
    // Kept so that a failed or refused change ends with the difficulty it began with and the text
    // that fits it.
    const eDifficulty remembered = _difficulty;
    UpdateDifficultyAndScoresWithLoading(difficultyLevels[size_t(next)])
        .then<GlobalRankMain>(
            handle<GlobalRankMain>(), [remembered, next](GlobalRankMain& main, const Task<bool>& done) {
                if (!done.succeeded() || !done.value()) {
                    main._difficulty = remembered;
                    main.UpdateDifficultyText();
                    return;
                }
                // UpdateArrow reads index, so this comes first. The text reads _difficulty, which
                // was set before the task answered true.
                main.index = next;
                main.UpdateDifficultyText();
                main.UpdateArrow();
                // The rank fetched along with the list was for the old difficulty, so it is asked
                // for once more now that _difficulty has changed. Nothing waits for it, and a
                // failure shows its own toast.
                platform::fireAndForget(main.FetchMyRankAsync(), "GlobalRankMain.FetchMyRankAsync");
            });
}

// Runs the list and rank requests side by side and answers true only when both succeeded and the
// status is Success or NoScores. _difficulty changes in the continuation, so FetchMyRankAsync here
// still copies the old one.
Task<bool> GlobalRankMain::UpdateDifficultyAndScoresWithLoading(eDifficulty newDifficulty) {
    SetLoading(true);
    platform::Promise<bool> promise;
    Task<ScoreFetchStatus> top = FetchTopScoresAsync(newDifficulty);
    Task<Unit> rank = FetchMyRankAsync();
    // whenAll answers only a Unit, so top is captured as well; its value may be read only after
    // the check that both succeeded.
    platform::whenAll(top, rank).then<GlobalRankMain>(
        handle<GlobalRankMain>(),
        [promise, top, newDifficulty](GlobalRankMain& main, const Task<Unit>& both) mutable {
            main.SetLoading(false);
            if (!both.succeeded()) {
                Debug::LogWarning("GlobalRankMain: the difficulty change failed: " +
                                  (both.failed() ? both.error().message : std::string("cancelled")));
                return promise.succeed(false);
            }
            // Only a list, or the answer that there is none, is the new difficulty's: any other
            // failure keeps the old difficulty's name over its rows.
            const ScoreFetchStatus status = top.value();
            // FetchTopScoresAsync leaves the old rows in place for this status, so they are
            // removed before the new difficulty's name goes over them.
            if (status == ScoreFetchStatus::NoScores)
                main.ResetScrollView();
            const bool taken = status == ScoreFetchStatus::Success || status == ScoreFetchStatus::NoScores;
            if (taken)
                main._difficulty = newDifficulty;
            promise.succeed(taken);
        });
    return promise.task();
}

void GlobalRankMain::UpdateDifficultyText() {
    SetText(difficultyText, Localized(GetDifficultyLocalizationKey()));
}

std::string GlobalRankMain::GetDifficultyLocalizationKey() const {
    return DifficultyKey(int(_difficulty));
}

void GlobalRankMain::ResetScrollView() {
    if (platform::Object* parent = content.get())
        kit::RemoveRows(*parent);
}

void GlobalRankMain::ResetScrollViewPosition() {
    platform::ScrollView* view = scrollview.get();
    if (!view)
        return;
    // A normalized y of 1 is the top. New rows change the content's height once the layout runs,
    // so the update is forced and the position set again against the final height; the first
    // setting alone could end up off the top.
    view->setNormalizedPosition({1, 1});
    platform::Canvas::ForceUpdateCanvases();
    view->setNormalizedPosition({1, 1});
}

// Left is offered only above index 1, so it does not lead to Easy at index 0. At 1 only right
// shows, at 2 both, and at 3, VeryHard, only left.
void GlobalRankMain::UpdateArrow() {
    SetShown(btnLeft, index > 1);
    SetShown(btnRight, index < int(difficultyLevels.size()) - 1);
}

void GlobalRankMain::SetLoading(bool on) {
    SetActive(loadingGo, on);
}

// leaving is set before the load, so a second press, or a late answer in
// OnCellViewButtonClickedAsync, starts no other scene.
void GlobalRankMain::BtnReturnClickHandler() {
    if (leaving)
        return;
    leaving = true;
    SetShown(btnReturns, false);
    kit::PlayClick();
    SceneTransitionManager::Instance().LoadScene("MenuScene", true);
}

// Builds the objects under one root and stores their handles in the controller. No request is made
// here; loading waits for Init.
void BuildGlobalRankScene() {
    platform::Object& root = kit::ScreenRoot("GlobalRankScene");
    platform::Object& controller = platform::Object::Create(GlobalRankMain::kObjectName, &root);
    auto& main = controller.addComponent<GlobalRankMain>();
    main.cellviewPrefab = &UIGlobalRankCellView::Create;
    main.staticHighScoresText =
        kit::Text("StaticHighScoresText", root, {0, 860}, {1000, 90}, 64).handle<platform::Label>();
    main.difficultyText =
        kit::Text("DifficultyText", root, {0, 760}, {600, 80}, 52).handle<platform::Label>();
    main.btnLeft = kit::Arrow("BtnLeft", root, {-420, 760}, true);
    main.btnRight = kit::Arrow("BtnRight", root, {420, 760}, false);
    platform::Label& myRank = kit::Text("MyRankText", root, {0, 660}, {1000, 80}, 34);
    main.myRankText = myRank.handle<platform::Label>();
    platform::ScrollView& list = kit::List("Scrollview", root, {0, -90}, {1020, 1400}, 10);
    main.scrollview = list.handle<platform::ScrollView>();
    main.content = kit::ContentOf(list).handle();
    main.staticReturnText =
        kit::ReturnButton(root, "BtnReturns", "StaticReturnText", main.btnReturns).handle<platform::Label>();
    main.versionText = kit::VersionLabel(root);
    // The Dim picture takes the taps while loadingGo is shown, so a second arrow or row tap does
    // not get in during a request. The back key is read in Update and is not held back by it.
    platform::Object& loading = kit::Fill("LoadingGo", root);
    kit::Tint("Dim", loading, {0, 0}, {1080, 1920}, {0, 0, 0, 0.35f}).setRaycastTarget(true);
    kit::Picture("Mark", loading, {0, 0}, {160, 160}, "loading_mark");
    main.loadingGo = loading.handle();
}

} // namespace morvane
