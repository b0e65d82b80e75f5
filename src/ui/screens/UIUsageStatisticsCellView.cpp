/*
 * Builds the rows of the usage statistics in two kinds: a title that opens a section, and an entry
 * with icon, name, bar and percentage. For both, Create makes the widgets and stores their
 * handles, and Init fills them afterwards. The StatisticsType given to Init decides the atlas, the
 * sprite name and the localization key, so a new type needs a case or an array entry in each of
 * those places.
 */
#include "ui/screens/UIUsageStatisticsCellView.h"

#include "foundation/assets/AtlasManager.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

// Answers null when there is no AtlasManager yet or the type is not one of the three; Init then
// leaves the picture as it was.
const platform::SpriteAtlas* UIUsageStatisticsCellView::GetAtlas(StatisticsType statisticsType) {
    if (!AtlasManager::instance)
        return nullptr;
    switch (statisticsType) {
    case StatisticsType::Class:
        return AtlasManager::instance->GetAtlasByName("class");
    case StatisticsType::Race:
        return AtlasManager::instance->GetAtlasByName("race");
    case StatisticsType::Skill:
        return AtlasManager::instance->GetAtlasByName("skill");
    }
    return nullptr;
}

std::string UIUsageStatisticsCellView::GetSpriteName(StatisticsType statisticsType, int id) {
    switch (statisticsType) {
    case StatisticsType::Class:
        return ClassSpriteName(id);
    case StatisticsType::Race:
        return RaceSpriteName(id);
    case StatisticsType::Skill:
        return SkillSpriteName(id);
    }
    return {};
}

// The icon, name, bar and percentage are set independently: a missing sprite or a share that is
// not a number skips its own part, and the rest of the row still fills.
void UIUsageStatisticsCellView::Init(StatisticsType statisticsType, int id, const std::string& strPercent) {
    _statisticsType = statisticsType;
    if (const platform::SpriteAtlas* atlas = GetAtlas(statisticsType))
        if (auto sprite = atlas->getSprite(GetSpriteName(statisticsType, id)); sprite && image)
            image.get()->setSprite(std::move(sprite));
    // Indexed by the enum's value, so the order must follow StatisticsType: Race is 1, and id 3
    // gives "race_type_3".
    static constexpr const char* kNameKeys[] = {"class_type_", "race_type_", "skill_id_"};
    SetText(nameText, Localized(kNameKeys[int(statisticsType)] + std::to_string(id)));
    // The share counts in hundredths and the bar is given a fraction: "45.5" sets 0.455. Text that
    // does not parse leaves the bar alone, while the label below still shows it.
    if (std::optional<double> percent = platform::parseReal(strPercent); percent && slider)
        slider.get()->setValue(float(*percent * 0.01));
    // Escaped because the share is outside text: a tag inside it would otherwise be taken as
    // markup by the label.
    SetText(sliderValueText, platform::escapeRichText(strPercent + "%"));
}

UIUsageStatisticsCellView& UIUsageStatisticsCellView::Create(platform::Object& parent) {
    platform::Object& row = kit::Box("UIUsageStatisticsCellView", parent, {0, 0}, {1000, 110});
    kit::Picture("Panel", row, {0, 0}, {1000, 110}, "row_panel");
    auto& cell = row.addComponent<UIUsageStatisticsCellView>();
    cell.image = kit::Picture("Image", row, {-430, 0}, {90, 90}).handle<platform::Image>();
    cell.nameText = kit::Text("NameText", row, {-200, 0}, {340, 60}, 36, platform::HorizontalAlign::Left)
                        .handle<platform::Label>();
    platform::Slider& bar = kit::Bar("Slider", row, {175, 0}, {380, 34}, false);
    // The bar only displays a value, so the player must not be able to drag it.
    bar.setInteractable(false);
    cell.slider = bar.handle<platform::Slider>();
    cell.sliderValueText =
        kit::Text("SliderValueText", row, {430, 0}, {130, 60}, 34, platform::HorizontalAlign::Right)
            .handle<platform::Label>();
    return cell;
}

void UIUsageStatisticsCellViewSpace::Init(StatisticsType statisticsType) {
    // In StatisticsType's order, as the enum's value is the index.
    static constexpr const char* kKeys[] = {"edit_static_class", "edit_static_race", "edit_static_skill"};
    SetText(statisticsTypeText, Localized(kKeys[int(statisticsType)]));
}

UIUsageStatisticsCellViewSpace& UIUsageStatisticsCellViewSpace::Create(platform::Object& parent) {
    platform::Object& row = kit::Box("UIUsageStatisticsCellViewSpace", parent, {0, 0}, {1000, 90});
    auto& cell = row.addComponent<UIUsageStatisticsCellViewSpace>();
    platform::Label& title = kit::Text("StatisticsTypeText", row, {0, 0}, {1000, 90}, 46);
    title.setFontStyle(platform::FontStyle::Bold);
    cell.statisticsTypeText = title.handle<platform::Label>();
    return cell;
}

} // namespace morvane
