/*
 * Builds and fills one row of the local high scores. Create lays out a 1000 by 150 row with its
 * panel, labels and icons and keeps a handle to each label and icon in the cell. Init then turns
 * the figures of one run into text and picks the sprites through those handles, so it has to be
 * called on a cell that Create has filled.
 */
#include "ui/screens/UIScoreCellView.h"

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

using platform::HorizontalAlign;

// The first four ids of skillIds get an icon, as Create makes kSkillImages of them; with six ids
// the last two are dropped, and with none the loop does nothing.
void UIScoreCellView::Init(int rank, int turnCount, int gp, int xp, int up, int score,
                           const std::vector<int>& skillIds, eClassType classType, eRaceType raceType,
                           const std::string& currentTime) {
    SetText(rankText, std::to_string(rank));
    SetText(turnCountText, std::to_string(turnCount));
    SetText(gpText, std::to_string(gp));
    SetText(xpText, std::to_string(xp));
    SetText(upText, std::to_string(up));
    SetText(totalScoreText, std::to_string(score));
    // An empty date is the sole case replaced here; other text goes to the label unchanged.
    SetText(timeText, currentTime.empty() ? std::string("Unknown Time") : currentTime);
    // Icons past the last skill keep their look: a row is made once and never reused.
    for (size_t i = 0; i < skillIds.size() && i < skillImages.size(); ++i)
        ShowIcon(skillImages[i], "skill", SkillSpriteName(skillIds[i]));
    ShowIcon(classImage, "class", ClassSpriteName(int(classType)));
    ShowIcon(raceImage, "race", RaceSpriteName(int(raceType)));
}

UIScoreCellView& UIScoreCellView::Create(platform::Object& parent) {
    platform::Object& row = kit::Box("UIScoreCellView", parent, {0, 0}, {1000, 150});
    kit::Picture("Panel", row, {0, 0}, {1000, 150}, "row_panel");
    auto& cell = row.addComponent<UIScoreCellView>();
    auto label = [&row](const char* name, float x, float y, float w, float size) {
        return kit::Text(name, row, {x, y}, {w, 50}, size).handle<platform::Label>();
    };
    auto icon = [&row](const char* name, float x, float y, float side) {
        return kit::Picture(name, row, {x, y}, {side, side}).handle<platform::Image>();
    };
    cell.rankText = label("RankText", -440, 0, 100, 52);
    cell.classImage = icon("ClassImage", -330, 20, 90);
    cell.raceImage = icon("RaceImage", -250, 20, 70);
    cell.turnCountText = label("TurnCountText", -130, 35, 150, 34);
    cell.gpText = label("GpText", 10, 35, 130, 34);
    cell.xpText = label("XpText", 140, 35, 130, 34);
    cell.upText = label("UpText", 270, 35, 130, 34);
    cell.totalScoreText = label("TotalScoreText", 410, 35, 150, 40);
    cell.timeText = label("TimeText", -200, -40, 420, 28);
    // Steps of 80 put the icons at x 150, 230, 310 and 390; at 66 wide they keep a gap of 14.
    for (int i = 0; i < kSkillImages; ++i) {
        auto image = icon(("SkillImage" + std::to_string(i)).c_str(), 150 + 80 * i, -35, 66);
        // Hidden from the start, so a run with two skills shows no blank squares at the third and
        // fourth positions.
        image.get()->object().setActive(false);
        cell.skillImages.push_back(image);
    }
    return cell;
}

} // namespace morvane
