#pragma once
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

// One ranked run of the online ranking; the game-log screen shows one as its header. The
// nickname and the date come from the server and show as written, never as markup.
class UIGlobalRankCellView : public platform::Component {
public:
    static constexpr int kSkillImages = 4;

    platform::Handle<platform::Label> rankText, nicknameText, turnCountText, gpText, xpText, upText,
        totalScoreText, timeText;
    platform::Handle<platform::Image> classImage, raceImage;
    std::vector<platform::Handle<platform::Image>> skillImages;
    platform::ObjectHandle rank1Frame, logDataIcon;
    platform::Handle<platform::Button> btn;
    int userID = 0;

    void Init(int rank, int userID, const std::string& nickname, int turnCount, int gp, int xp, int up,
              int score, const std::vector<int>& skillIds, eClassType classType, eRaceType raceType,
              const std::string& currentTime);
    void UpdateGp(int gp);
    void UpdateXp(int xp);
    void UpdateUp(int up);
    void UpdateScoreTurn(int turnCount);
    void UpdateTotalScore(int score);
    // Hides the icon of an empty slot (-1) and of every position past the last id.
    void UpdateSkills(const std::vector<int>& skillIds);
    void ShowLogDataIcon(int hasLogData);
    // A text written as it stands (the log line's own stamp).
    void SetTimeText(const std::string& text);

    // A server date in the device's local time, "yyyy-MM-dd HH:mm:ss"; "Unknown Time" when it
    // does not read (a date without a zone is UTC).
    static std::string LocalTimeText(const std::string& serverDate);

    // The row's template, made under `parent`.
    static UIGlobalRankCellView& Create(platform::Object& parent);
};

} // namespace morvane
