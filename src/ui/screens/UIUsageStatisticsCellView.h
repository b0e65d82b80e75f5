#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Image;
class Label;
class Object;
class Slider;
class SpriteAtlas;
} // namespace morvane::platform

namespace morvane {

enum class StatisticsType : int { Class = 0, Race = 1, Skill = 2 };

// One class, race or skill with its share of the runs: icon, name, bar and percentage. The
// share is the server's text and shows as written.
class UIUsageStatisticsCellView : public platform::Component {
public:
    platform::Handle<platform::Image> image;
    platform::Handle<platform::Label> nameText, sliderValueText;
    platform::Handle<platform::Slider> slider;

    void Init(StatisticsType statisticsType, int id, const std::string& strPercent);
    static const platform::SpriteAtlas* GetAtlas(StatisticsType statisticsType);
    static std::string GetSpriteName(StatisticsType statisticsType, int id);
    StatisticsType statisticsType() const { return _statisticsType; }

    static UIUsageStatisticsCellView& Create(platform::Object& parent);

private:
    StatisticsType _statisticsType = StatisticsType::Class;
};

// The title row that opens a section.
class UIUsageStatisticsCellViewSpace : public platform::Component {
public:
    platform::Handle<platform::Label> statisticsTypeText;

    void Init(StatisticsType statisticsType);
    static UIUsageStatisticsCellViewSpace& Create(platform::Object& parent);
};

} // namespace morvane
