#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/app/ScreenControllers.h"
#include "online/RankRecords.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Task.h"

namespace morvane::platform {
class Button;
class Label;
} // namespace morvane::platform

namespace morvane {

struct BlockInfo;
struct GameInfo;
class UIPopupCredit;

// A popup the menu opens and closes (settings, help, about); its button shows only when the
// screen carries one.
class IMenuPopup {
public:
    virtual ~IMenuPopup() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

// The menu's confirmation before a new game replaces the saved run.
class UIPopupNewGame : public platform::Component {
public:
    platform::Handle<platform::Button> btnNo, btnYes;
    platform::Handle<platform::Label> messageText, yesText, noText;

    void BindParts();
    void Init() {}
    void Open();
    void Close();
    bool IsOpen() const;
};

// The hub: creates or repairs the saved game when the screen loads, then continues or starts a
// run and opens the records screens, the popups and the online and export actions.
class MenuMain : public platform::Component, public IMenuMain {
public:
    enum class SelectedMenu { None = 0, Continue = 1, NewGame = 2, Tutorial = 3, Score = 4, Settings = 5 };

    static constexpr const char* kBackToastText = "Pressing it again will close the app.";
    static constexpr double kBackResetSeconds = 2.0;
    static constexpr float kToastSeconds = 1.5f;
    static constexpr int kBoardSize = 6;

    platform::Handle<platform::Label> continueText, newGameText, tutorialText, scoreText, settingsText,
        leaderboardText, aboutText, globalRankText, storyText, reviewsText, discordText, creditsText,
        helpText, sendEmailText, blockGuideText, statisticsText, versionText;
    platform::Handle<platform::Button> btnContinue, btnNewGame, btnTutorial, btnScores, btnLeaderBoard,
        btnSettings, btnAbout, btnCredit, btnReview, btnHelp, btnGlobalRank, btnStory, btnBlockGuide,
        btnStatistics, btnSendEmail, btnSteamGame;
    SelectedMenu _selectedMenu = SelectedMenu::None;
    platform::Handle<UIPopupNewGame> uiPopupNewGame;
    platform::Handle<UIPopupCredit> uiPopupCredit;
    // Built by their own screens' code; absent ones hide their buttons.
    platform::Handle<platform::Component> uiPopupSettings, uiPopupAbout, uiPopupHelps;
    platform::ObjectHandle loadingGo;
    float backButtonPressedTime = 0.0f;
    bool isBackPressedOnce = false;

    static MenuMain* Instance();

    void Awake() override;
    void Init() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateUIFromLanguage();
    void HandleBackButton();
    void ResetBackButtonState();

    // The saved board as a grid and back; both refuse an empty board.
    using Rows = std::vector<std::vector<std::shared_ptr<BlockInfo>>>;
    using Grid = std::vector<std::vector<std::shared_ptr<BlockInfo>>>;
    static Grid ConvertTo2DArray(const Rows& rows);
    static Rows ConvertToList(const Grid& grid);
    // Brings each saved cell's record to its block kind's type (a 6 x 6 board).
    static Rows NormalizeBoard(const Rows& rows);

    // Buttons.
    void OnClickContinue();
    void OnClickNewGame();
    void OnClickTutorial();
    void OnClickScores();
    void OnClickBlockGuide();
    void OnClickSettings();
    // The settings popup's close: the language chosen there becomes the menu's.
    void OnClickCloseSettings();
    void OnClickHelp();
    void OnClickAbout();
    void OnClickYes();
    void OnClickNo();
    // The online, link and export actions (MenuActions.cpp).
    void OnClickGlobalRank();
    void OnClickStatistics();
    void OnClickLeaderBoard();
    void OnClickCredit();
    void OnClickReview();
    void OnClickStory();
    void OnClickSendEmail();
    void HandleScoreFetchError(ScoreFetchStatus status);
    platform::Task<ScoreFetchResult> FetchGlobalRankDataAsync(eDifficulty difficulty);

    // The e-mail export: the saved game enciphered (AES-CBC, zero IV) as Base64 in the body.
    static std::string GetValidKey(const std::string& key);
    static std::string EncryptString(const std::string& plainText, const std::string& key);
    static std::string MyEscapeURL(const std::string& url);
    // Answers whether the mail composer was handed the link.
    bool SendEmail(const std::string& jsonContent);
    // The export settings: the key (letters and digits only) and the recipient; none when
    // either is missing or the key is refused.
    struct ExportSettings {
        std::string key, recipient;
    };
    static std::optional<ExportSettings> ReadExportSettings();
    // Whether an online action waits for its answer: further clicks are ignored meanwhile.
    bool IsBusy() const { return busy; }

private:
    void LoadHome();
    void ShowLoading(bool on);
    void ReadSavedGame();
    void StartNewSavedGame();
    void BindButtons();
    bool busy = false;
};

// Builds "MenuScene" from its packaged layout.
void BuildMenuScene();

} // namespace morvane
