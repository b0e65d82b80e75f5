#pragma once
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Image;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

// One run of the local high scores.
class UIScoreCellView : public platform::Component {
public:
    static constexpr int kSkillImages = 4;

    platform::Handle<platform::Label> rankText, turnCountText, gpText, xpText, upText, totalScoreText,
        timeText;
    platform::Handle<platform::Image> classImage, raceImage;
    std::vector<platform::Handle<platform::Image>> skillImages;

    void Init(int rank, int turnCount, int gp, int xp, int up, int score, const std::vector<int>& skillIds,
              eClassType classType, eRaceType raceType, const std::string& currentTime);

    // The row's template: made under `parent`, its skill icons hidden until Init shows them.
    static UIScoreCellView& Create(platform::Object& parent);
};

} // namespace morvane
