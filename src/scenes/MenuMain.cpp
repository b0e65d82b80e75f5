/*
 * Runs the menu screen from building to leaving it. BuildMenuScene instantiates the layout, fills
 * the menu's handles and adds the popups and services; Init starts the music and brings the saved
 * game and scores into their managers; Start sets the buttons from that state and binds them. A
 * board read from disk is checked and its records corrected before GameManager receives it. New
 * Game and Tutorial share one popup: the click leaves its choice in _selectedMenu, and the popup's
 * answer acts on it later.
 */
#include "scenes/MenuMain.h"

#include <stdexcept>

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/BlockInfo.h"
#include "foundation/records/GameInfo.h"
#include "foundation/records/HighScoreInfo.h"
#include "foundation/screen/SystemMessages.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "online/CloudSaveManager.h"
#include "online/CreditsManager.h"
#include "online/NetworkManager.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/SavedFile.h"
#include "platform/SingleInstance.h"
#include "platform/Storage.h"
#include "platform/Task.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/services/Templates.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "scenes/UIPopupAbout.h"
#include "scenes/UIPopupCredit.h"
#include "scenes/UIPopupHelps.h"
#include "scenes/UIPopupSettings.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

using platform::Audio;
using platform::SavedFile;
using platform::Storage;

namespace {

// Claimed in Awake and released in OnDestroy. Instance() hands out a plain pointer, so a caller
// should not keep it beyond the menu's life.
platform::SingleInstance<MenuMain> menuInstance;

// A button that cannot be pressed is shown faded.
void setInteractable(const platform::Handle<platform::Button>& button, bool on) {
    platform::Button* b = button.get();
    if (!b)
        return;
    b->setInteractable(on);
    // The alpha is written in both directions, so a button switched on again returns from 0.4 to
    // full strength. Picture and caption are each optional.
    const float alpha = on ? 1.0f : 0.4f;
    if (platform::Image* image = b->getComponent<platform::Image>())
        image->setAlpha(alpha);
    if (platform::Label* caption = b->getComponentInChildren<platform::Label>(true))
        caption->setAlpha(alpha);
}

// Null both for a popup that is not there and for a component that is no IMenuPopup, since a
// dynamic_cast of null gives null. The click methods use this to do nothing, and BindButtons to
// hide the button.
IMenuPopup* asPopup(const platform::Handle<platform::Component>& popup) {
    return dynamic_cast<IMenuPopup*>(popup.get());
}

// A coin or shield cell saved with a record of another type: a fresh record of its own type
// with the cell's place, kind, reliquary flag and effect lists; every other field starts anew.
template <class Info> std::shared_ptr<BlockInfo> retyped(const BlockInfo& old) {
    auto cell = std::make_shared<Info>();
    cell->row = old.row;
    cell->col = old.col;
    cell->blockType = old.blockType;
    cell->isReliquary = old.isReliquary;
    cell->buffInfos = old.buffInfos;
    cell->debuffInfos = old.debuffInfos;
    return cell;
}

// A saved board the menu can walk: six rows of six cells.
bool isFullBoard(const DungeonInfo& run) {
    // Has to hold before NormalizeBoard, which indexes six by six without checking sizes. Only the
    // shape is tested: a cell may still be null, and NormalizeBoard passes over it.
    if (run.boardInfos.IsNull())
        return false;
    const MenuMain::Rows& rows = run.boardInfos;
    if (rows.size() != size_t(MenuMain::kBoardSize))
        return false;
    for (const auto& row : rows)
        if (row.size() != size_t(MenuMain::kBoardSize))
            return false;
    return true;
}

} // namespace

// ---- the new-game popup ---------------------------------------------------------------------

void UIPopupNewGame::BindParts() {
    const platform::Object& o = object();
    {
        btnNo = FindPartComponent<platform::Button>(o, "BtnNo");
        btnYes = FindPartComponent<platform::Button>(o, "BtnYes");
        messageText = FindPartComponent<platform::Label>(o, "MessageText");
        yesText = FindPartComponent<platform::Label>(o, "YesText");
        noText = FindPartComponent<platform::Label>(o, "NoText");
    }
}

void UIPopupNewGame::Open() {
    object().setActive(true);
    // The texts are fetched at each opening, so a language changed in the settings shows the next
    // time the popup opens.
    SetText(messageText, Localized("menu_starting_new_game"));
    SetText(yesText, Localized("menu_yes"));
    SetText(noText, Localized("menu_no"));
    Debug::Log("UIPopupNewGame.Open");
}

void UIPopupNewGame::Close() {
    object().setActive(false);
}

bool UIPopupNewGame::IsOpen() const {
    // The object's own active flag is the only record of the state, so Open, Close and this answer
    // cannot disagree.
    return object().activeSelf();
}

// ---- the menu -------------------------------------------------------------------------------

MenuMain* MenuMain::Instance() {
    return menuInstance.get();
}

void MenuMain::Awake() {
    menuInstance.claimNewest(this);
}

void MenuMain::OnDestroy() {
    menuInstance.release(this);
}

void MenuMain::Init() {
    Debug::Log("MenuMain.Init");
    NetworkManager& network = NetworkManager::Instance();
    // The sign-in is needed only while no token file exists. It is started without waiting, so the
    // menu comes up whether or not the server answers.
    if (!Storage::Instance().Exists(NetworkManager::TOKEN_FILE))
        platform::fireAndForget(network.SignInRankServer(), "SignInRankServer");
    Audio& audio = Audio::Instance();
    const int menuMusic = int(GameSceneLibraryMusic::MenuMusic);
    // Title or game music is blended into the menu music over half a second. Menu music already
    // playing is left alone, so returning from a screen that kept it does not restart it; anything
    // else gets a plain fade-in.
    if (audio.CurrentMusic() == int(GameSceneLibraryMusic::TitleMusic) ||
        audio.CurrentMusic() == int(GameSceneLibraryMusic::GameMusic))
        audio.CrossFadeMusic(menuMusic, 0.5f, 0.5f);
    else if (audio.CurrentMusic() != menuMusic)
        audio.FadeInMusic(menuMusic, 0.5f);
    if (SaveManager::Instance().IsNewUser())
        StartNewSavedGame();
    else
        ReadSavedGame();
}

// Reached for a new user and also from ReadSavedGame when the file is absent or damaged, so it
// cannot assume that the player has no scores.
void MenuMain::StartNewSavedGame() {
    GameManager& game = GameManager::Instance();
    game.CreateGameInfo();
    try {
        // Unlocked before the save, so that the first file written already holds a class to play.
        game.UnlockClass(eClassType::Adventurer);
        game.SaveGameInfo();
    } catch (const SaveFileError&) {
        // Logged by the save; the menu still comes up.
    }
    ScoreManager& scores = ScoreManager::Instance();
    // Kept scores outlive a lost saved game: the empty table is only for a player who has none.
    if (Storage::Instance().Exists(GameConstants::HIGHSCORE_INFO_PATH)) {
        scores.LoadHighScore();
        return;
    }
    // Made in memory first: when the save below fails, the empty table still serves this session.
    scores.CreateHighscoreInfo();
    try {
        scores.SaveHighScore();
    } catch (const SaveFileError&) {
    }
}

void MenuMain::ReadSavedGame() {
    // The file is read into a record of its own, which GameManager receives only after the board
    // has been checked, so a half-read or misshapen game does not become the live one.
    auto gameInfo = std::make_shared<GameInfo>();
    switch (SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *gameInfo)) {
    case SavedFile::Read::Parsed:
        break;
    case SavedFile::Read::Absent:
        StartNewSavedGame();
        return;
    case SavedFile::Read::Damaged:
        // Kept aside and logged by the read; the player starts from a fresh saved game.
        ShowToast("The saved game could not be read; it was kept aside and a new one begins.", kToastSeconds);
        StartNewSavedGame();
        return;
    }
    GameManager& game = GameManager::Instance();
    // A saved game without a run is normal and skips the board check.
    if (DungeonInfo* run = gameInfo->dungeonInfo.get()) {
        if (isFullBoard(*run)) {
            // Corrected before UpdateGameInfo, so code that works on the live game finds coin and
            // shield cells with records of their own types.
            run->boardInfos = NormalizeBoard(run->boardInfos);
        } else {
            // Only the run goes: the classes and marks of the saved game stay.
            SavedFile::KeepDamagedFileAside(GameConstants::GAME_INFO_PATH, "its saved board is not 6 x 6");
            ShowToast("The saved run could not be read and was dropped.", kToastSeconds);
            gameInfo->dungeonInfo.reset();
            game.UpdateGameInfo(gameInfo);
            try {
                game.SaveGameInfo();
            } catch (const SaveFileError&) {
            }
            ScoreManager::Instance().LoadHighScore();
            return;
        }
    }
    game.UpdateGameInfo(gameInfo);
    ScoreManager::Instance().LoadHighScore();
}

// The width is taken from the first row. A shorter row leaves null cells at its end and a longer
// one is cut: with a first row of six, a row of four gets two nulls and a row of eight loses two.
// The grid shares the cell records with the rows instead of copying them.
MenuMain::Grid MenuMain::ConvertTo2DArray(const Rows& rows) {
    if (rows.empty() || rows[0].empty())
        throw std::invalid_argument("the saved board is empty");
    Grid grid(rows.size(), std::vector<std::shared_ptr<BlockInfo>>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c)
            grid[r][c] = rows[r][c];
    return grid;
}

// Turns the grid back into the saved form, one list for each grid row, and refuses an empty grid
// as ConvertTo2DArray refuses empty rows.
MenuMain::Rows MenuMain::ConvertToList(const Grid& grid) {
    if (grid.empty() || grid[0].empty())
        throw std::invalid_argument("the board grid is empty");
    return Rows(grid.begin(), grid.end());
}

// Expects a board that passed isFullBoard. Returns new rows in which coin and shield cells have
// records of the matching type; other cells are passed on as the same shared objects.
MenuMain::Rows MenuMain::NormalizeBoard(const Rows& rows) {
    Grid grid = ConvertTo2DArray(rows);
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c) {
            // A reference, so that assigning a new record below replaces the cell in the grid
            // itself.
            std::shared_ptr<BlockInfo>& cell = grid[size_t(r)][size_t(c)];
            if (!cell)
                continue;
            switch (eBlockType(cell->blockType)) {
            case eBlockType::coin:
                // Only a record of the wrong type is replaced; a proper one keeps its values. The
                // new record is complete before the assignment lets go of the old one, so reading
                // from the cell here is sound. The shield case works alike.
                if (!dynamic_cast<CoinBlockInfo*>(cell.get()))
                    cell = retyped<CoinBlockInfo>(*cell);
                break;
            case eBlockType::shield:
                if (!dynamic_cast<ShieldBlockInfo*>(cell.get()))
                    cell = retyped<ShieldBlockInfo>(*cell);
                break;
            default:
                // Enemy, potion and sword records keep their type; their effect lists are
                // never missing once read.
                break;
            }
        }
    return ConvertToList(grid);
}

void MenuMain::Start() {
    // The screen before may have left game time slowed or stopped.
    platform::Runtime::Instance().setTimeScale(1.0f);
    Audio& audio = Audio::Instance();
    audio.SetMusicVolume(PlayerPrefsManager::Instance().GetFloat("music_vol", 0.0f));
    // The heartbeat may still sound from the screen before and would otherwise go on over the
    // menu.
    if (audio.IsSoundPlaying(int(GameSceneLibrarySounds::heartbeat)))
        audio.StopSound(int(GameSceneLibrarySounds::heartbeat));
    SetText(versionText, platform::version());
    setInteractable(btnNewGame, true);
    GameManager& game = GameManager::Instance();
    const auto& info = game.GetGameInfo();
    // Continue needs a run, a character and health above zero, so a run whose hero has fallen
    // cannot be resumed. HasDungeonInfo comes first, and the later tests are reached only when it
    // holds.
    setInteractable(btnContinue,
                    game.HasDungeonInfo() && info->characterInfo && info->characterInfo->health > 0);
    // The button follows the file on disk, not the table in ScoreManager: it stays off when the
    // file is absent, cannot be parsed or holds no scores.
    bool anyScore = false;
    if (Storage::Instance().Exists(GameConstants::HIGHSCORE_INFO_PATH)) {
        HighScoreInfo table;
        anyScore =
            SavedFile::ReadRecord(GameConstants::HIGHSCORE_INFO_PATH, table) == SavedFile::Read::Parsed &&
            !table.scoreInfos.empty();
    }
    setInteractable(btnScores, anyScore);
    UpdateUIFromLanguage();
    BindButtons();
    if (UIPopupNewGame* popup = uiPopupNewGame.get())
        popup->Init();
    Debug::Log("MenuMain.Start");
}

void MenuMain::UpdateUIFromLanguage() {
    // Pairs each caption with its text key. The table holds pointers to the menu's own handles, so
    // it has to stay local to this call. Start runs this once, and closing the settings runs it
    // again after a language change.
    const std::pair<const platform::Handle<platform::Label>*, const char*> captions[] = {
        {&continueText, "menu_static_continue"},
        {&newGameText, "menu_static_new_game"},
        {&tutorialText, "menu_static_tutorial"},
        {&scoreText, "menu_static_score"},
        {&settingsText, "menu_static_settings"},
        {&leaderboardText, "menu_leaderboard"},
        {&aboutText, "menu_about"},
        {&globalRankText, "menu_global_rank"},
        {&storyText, "menu_story"},
        {&reviewsText, "menu_reviews"},
        {&discordText, "menu_discord"},
        {&creditsText, "menu_credits"},
        {&helpText, "menu_help"},
        {&sendEmailText, "menu_send_email"},
        {&blockGuideText, "menu_scene_block_guide"},
        {&statisticsText, "menu_scene_statistics"},
    };
    for (const auto& [label, key] : captions)
        SetText(*label, Localized(key));
}

void MenuMain::BindButtons() {
    platform::Handle<MenuMain> self = handle<MenuMain>();
    // Each button reaches the menu through its handle: nothing runs once the menu is gone.
    auto bind = [&self](const platform::Handle<platform::Button>& button, void (MenuMain::*action)(),
                        bool click = true) {
        // The closure holds copies of the handle and the method pointer, since it outlives this
        // call; capturing by reference would leave it pointing at locals that are gone.
        auto run = [self, action] { self.with([action](MenuMain& menu) { (menu.*action)(); }); };
        if (click)
            OnTap(button, run);
        else if (platform::Button* b = button.get())
            b->onClick().add(run);
    };
    bind(btnContinue, &MenuMain::OnClickContinue);
    bind(btnNewGame, &MenuMain::OnClickNewGame);
    bind(btnTutorial, &MenuMain::OnClickTutorial);
    bind(btnScores, &MenuMain::OnClickScores);
    bind(btnBlockGuide, &MenuMain::OnClickBlockGuide);
    bind(btnSettings, &MenuMain::OnClickSettings);
    bind(btnHelp, &MenuMain::OnClickHelp);
    bind(btnAbout, &MenuMain::OnClickAbout);
    bind(btnGlobalRank, &MenuMain::OnClickGlobalRank);
    bind(btnStatistics, &MenuMain::OnClickStatistics);
    bind(btnLeaderBoard, &MenuMain::OnClickLeaderBoard);
    bind(btnCredit, &MenuMain::OnClickCredit);
    // These three go straight onto the button's onClick, without what OnTap adds.
    bind(btnReview, &MenuMain::OnClickReview, false);
    bind(btnStory, &MenuMain::OnClickStory, false);
    bind(btnSendEmail, &MenuMain::OnClickSendEmail, false);
    if (UIPopupNewGame* popup = uiPopupNewGame.get()) {
        bind(popup->btnYes, &MenuMain::OnClickYes);
        bind(popup->btnNo, &MenuMain::OnClickNo);
    }
    // Their close buttons close them themselves; the menu adds the click.
    if (auto* helps = dynamic_cast<UIPopupHelps*>(uiPopupHelps.get()))
        OnTap(helps->btnClose, {});
    if (auto* about = dynamic_cast<UIPopupAbout*>(uiPopupAbout.get()))
        OnTap(about->btnClose, {});
    // Unlike the two above, this popup's close button needs an action of the menu, which applies
    // the chosen language before closing.
    if (const UIPopupSettings* settings = uiPopupSettings.as<UIPopupSettings>().get())
        bind(settings->btnClose, &MenuMain::OnClickCloseSettings);
    // No screen of this game answers the other game's button, and the popups this screen does
    // not carry have no button either.
    SetShown(btnSteamGame, false);
    SetShown(btnSettings, asPopup(uiPopupSettings) != nullptr);
    SetShown(btnHelp, asPopup(uiPopupHelps) != nullptr);
    SetShown(btnAbout, asPopup(uiPopupAbout) != nullptr);
}

void MenuMain::Update() {
    // The back quote stands in for Escape in debug builds only.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) ||
        (Debug::isDebugBuild() && platform::Input::GetKeyDown(platform::KeyCode::BackQuote)))
        HandleBackButton();
}

// The first press arms the flag and shows the hint, and a second one while the flag is set quits.
// The delayed call disarms it after kBackResetSeconds and goes through the handle, so it does
// nothing once the menu is gone.
void MenuMain::HandleBackButton() {
    if (isBackPressedOnce) {
        platform::Application::Quit();
        return;
    }
    isBackPressedOnce = true;
    ShowToast(kBackToastText, kToastSeconds);
    backButtonPressedTime = float(platform::Runtime::Instance().time());
    Invoke([self = handle<MenuMain>()] { self.with([](MenuMain& menu) { menu.ResetBackButtonState(); }); },
           kBackResetSeconds);
}

void MenuMain::ResetBackButtonState() {
    // Clears the flag only when the full wait has passed since the last arming press; the small
    // tolerance leaves room for rounding in the subtraction.
    if (platform::Runtime::Instance().time() - backButtonPressedTime >= kBackResetSeconds - 1e-6)
        isBackPressedOnce = false;
}

void MenuMain::OnClickContinue() {
    _selectedMenu = SelectedMenu::Continue;
    SceneTransitionManager::Instance().LoadScene("GameScene", true, std::make_shared<GameSceneParam>(false),
                                                 true);
}

// The last step shared by New Game, Tutorial and the popup's yes. The scene parameter does not say
// whether this is a tutorial, so isTutorial has to be set on the game info before this call.
void MenuMain::LoadHome() {
    auto param = std::make_shared<HomeSceneParam>();
    param->prevSceneName = "MenuScene";
    SceneTransitionManager::Instance().LoadScene("HomeScene", true, param, true);
}

void MenuMain::OnClickNewGame() {
    _selectedMenu = SelectedMenu::NewGame;
    GameManager& game = GameManager::Instance();
    // A run is waiting, so the player is asked first. isTutorial stays untouched until the answer,
    // and a no leaves the saved game as it was; _selectedMenu carries the choice to OnClickYes.
    if (game.HasDungeonInfo()) {
        if (UIPopupNewGame* popup = uiPopupNewGame.get())
            popup->Open();
        return;
    }
    game.GetGameInfo()->isTutorial = false;
    LoadHome();
}

void MenuMain::OnClickTutorial() {
    _selectedMenu = SelectedMenu::Tutorial;
    GameManager& game = GameManager::Instance();
    if (game.HasDungeonInfo()) {
        if (UIPopupNewGame* popup = uiPopupNewGame.get())
            popup->Open();
        return;
    }
    game.GetGameInfo()->isTutorial = true;
    // Cleared only once the tutorial is really going to start, here or in OnClickYes, so a
    // declined popup keeps the tutorial marks.
    game.ClearTutorial();
    LoadHome();
}

void MenuMain::OnClickYes() {
    GameManager& game = GameManager::Instance();
    // Repeats what the click would have done without a waiting run. Any choice other than Tutorial
    // or NewGame returns without a scene change. The waiting run is not removed by this method
    // itself.
    if (_selectedMenu == SelectedMenu::Tutorial) {
        game.GetGameInfo()->isTutorial = true;
        game.ClearTutorial();
    } else if (_selectedMenu == SelectedMenu::NewGame) {
        game.GetGameInfo()->isTutorial = false;
    } else {
        return;
    }
    LoadHome();
}

void MenuMain::OnClickNo() {
    // Forgets the choice, so that a stray yes afterwards finds nothing to act on.
    _selectedMenu = SelectedMenu::None;
    if (UIPopupNewGame* popup = uiPopupNewGame.get())
        popup->Close();
}

void MenuMain::OnClickScores() {
    SceneTransitionManager::Instance().LoadScene("ScoresScene", true, nullptr, true);
}

void MenuMain::OnClickBlockGuide() {
    SceneTransitionManager::Instance().LoadScene("BlockGuideScene", true, nullptr, true);
}

void MenuMain::OnClickSettings() {
    _selectedMenu = SelectedMenu::Settings;
    if (IMenuPopup* popup = asPopup(uiPopupSettings))
        popup->Open();
}

void MenuMain::OnClickCloseSettings() {
    UIPopupSettings* settings = uiPopupSettings.as<UIPopupSettings>().get();
    if (!settings)
        return;
    // An empty language means none was chosen, and the captions stay. Otherwise the language has
    // to be set before the captions are fetched again, or they would come back in the old one.
    if (!settings->language.empty()) {
        LocalizationManager::Instance().SetLanguage(settings->language);
        UpdateUIFromLanguage();
    }
    settings->Close();
}

void MenuMain::OnClickHelp() {
    if (IMenuPopup* popup = asPopup(uiPopupHelps))
        popup->Open();
}

void MenuMain::OnClickAbout() {
    if (IMenuPopup* popup = asPopup(uiPopupAbout))
        popup->Open();
}

void MenuMain::ShowLoading(bool on) {
    // The mark is optional: a screen without one simply shows none.
    SetActive(loadingGo, on);
}

// ---- building -------------------------------------------------------------------------------

void BuildMenuScene() {
    // The rest depends on this layout; without it the error is logged and no menu is built.
    platform::Object* root = platform::Templates::Instance().instantiate("MenuScene");
    if (!root) {
        Debug::LogError("the layout MenuScene is missing");
        return;
    }
    MenuMain& menu = root->addComponent<MenuMain>();
    const platform::Object& o = *root;
    // Parts are found by name, so these strings have to match the names in the layout: renaming a
    // part there means changing it here too.
    auto label = [&o](const char* name) { return FindPartComponent<platform::Label>(o, name); };
    auto button = [&o](const char* name) { return FindPartComponent<platform::Button>(o, name); };
    menu.continueText = label("ContinueText");
    menu.newGameText = label("NewGameText");
    menu.tutorialText = label("TutorialText");
    menu.scoreText = label("ScoreText");
    menu.settingsText = label("SettingsText");
    menu.leaderboardText = label("LeaderboardText");
    menu.aboutText = label("AboutText");
    menu.globalRankText = label("GlobalRankText");
    menu.storyText = label("StoryText");
    menu.reviewsText = label("ReviewsText");
    menu.discordText = label("DiscordText");
    menu.creditsText = label("CreditsText");
    menu.helpText = label("HelpText");
    menu.sendEmailText = label("SendEmailText");
    menu.blockGuideText = label("BlockGuideText");
    menu.statisticsText = label("StatisticsText");
    menu.versionText = label("VersionText");
    menu.btnContinue = button("BtnContinue");
    menu.btnNewGame = button("BtnNewGame");
    menu.btnTutorial = button("BtnTutorial");
    menu.btnScores = button("BtnScores");
    menu.btnLeaderBoard = button("BtnLeaderBoard");
    menu.btnSettings = button("BtnSettings");
    menu.btnAbout = button("BtnAbout");
    menu.btnCredit = button("BtnCredit");
    menu.btnReview = button("BtnReview");
    menu.btnHelp = button("BtnHelp");
    menu.btnGlobalRank = button("BtnGlobalRank");
    menu.btnStory = button("BtnStory");
    menu.btnBlockGuide = button("BtnBlockGuide");
    menu.btnStatistics = button("BtnStatistics");
    menu.btnSendEmail = button("BtnSendEmail");
    menu.btnSteamGame = button("BtnSteamGame");
    menu.loadingGo = platform::ObjectHandle(FindPart(o, "Loading"));
    menu.uiPopupNewGame = AddPopupPart<UIPopupNewGame>(o, "UIPopupNewGame");
    menu.uiPopupCredit = AddPopupPart<UIPopupCredit>(o, "UIPopupCredit");
    // Over every button of the screen, as the other popups.
    menu.uiPopupHelps = BuildHelpPopup(*root).handle<platform::Component>();
    menu.uiPopupAbout = BuildAboutPopup(*root).handle<platform::Component>();
    // The cloud copy lives with the screen whose settings popup shows it.
    root->addComponent<CloudSaveManager>();
    menu.uiPopupSettings = BuildSettingsPopup(*root).handle<UIPopupSettings>();
    // The credits service fills the popup and shares the menu's loading mark.
    CreditsManager& credits = root->addComponent<CreditsManager>();
    // Copied from the menu, so this has to come after menu.loadingGo is set above.
    credits.loadingGo = menu.loadingGo;
    // Keeps the popup's handle by value, because the credits may arrive after this function has
    // returned or the popup has gone. The list is filled in before the popup opens, so it does not
    // appear empty.
    credits.showCredits = [popup = menu.uiPopupCredit](const Credits& list) {
        popup.with([&list](UIPopupCredit& p) {
            p.Init(list);
            p.Open();
        });
    };
}

} // namespace morvane
