/*
 * Builds one row of the global ranking and fills it from a player's record. Create lays out the
 * panel, labels and icons and keeps handles to them; Init then writes a whole record, partly
 * through the Update methods, which can also refresh a single value later. Names and times pass
 * through escapeRichText before they are shown, and icons go through ShowIcon, which hides those
 * without a sprite. Init leaves the log mark alone, so ShowLogDataIcon must be called separately
 * for each record.
 */
#include "ui/screens/UIGlobalRankCellView.h"

#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

void UIGlobalRankCellView::Init(int rank, int id, const std::string& nickname, int turnCount, int gp, int xp,
                                int up, int score, const std::vector<int>& skillIds, eClassType classType,
                                eRaceType raceType, const std::string& currentTime) {
    // Set for every rank, not just the first, so a row reused for another record loses the frame.
    SetActive(rank1Frame, rank == 1);
    userID = id;
    // The nickname is free text, so it is escaped to be shown literally; otherwise markup in a
    // name would be applied to the label.
    SetText(nicknameText, platform::escapeRichText(nickname));
    SetText(rankText, std::to_string(rank));
    UpdateScoreTurn(turnCount);
    UpdateGp(gp);
    UpdateXp(xp);
    UpdateUp(up);
    UpdateTotalScore(score);
    SetTimeText(LocalTimeText(currentTime));
    // The loop runs over the row's images and not over the ids. With two ids, the images from the
    // third on get an empty name and are hidden; ids beyond the last image are not shown.
    for (size_t i = 0; i < skillImages.size(); ++i)
        ShowIcon(skillImages[i], "skill", i < skillIds.size() ? SkillSpriteName(skillIds[i]) : std::string());
    ShowIcon(classImage, "class", ClassSpriteName(int(classType)));
    ShowIcon(raceImage, "race", RaceSpriteName(int(raceType)));
}

void UIGlobalRankCellView::UpdateGp(int gp) {
    SetText(gpText, std::to_string(gp));
}
void UIGlobalRankCellView::UpdateXp(int xp) {
    SetText(xpText, std::to_string(xp));
}
void UIGlobalRankCellView::UpdateUp(int up) {
    SetText(upText, std::to_string(up));
}
void UIGlobalRankCellView::UpdateScoreTurn(int turnCount) {
    SetText(turnCountText, std::to_string(turnCount));
}
void UIGlobalRankCellView::UpdateTotalScore(int score) {
    SetText(totalScoreText, std::to_string(score));
}

void UIGlobalRankCellView::UpdateSkills(const std::vector<int>& skillIds) {
    for (size_t i = 0; i < skillImages.size(); ++i) {
        // An id of -1 marks an empty slot and is not looked up. The check on the size comes first,
        // so a short list is not read past its end.
        const bool has = i < skillIds.size() && skillIds[i] != -1;
        ShowIcon(skillImages[i], "skill", has ? SkillSpriteName(skillIds[i]) : std::string());
    }
}

// The flag is a number, and only 1 shows the mark; any other value hides it.
void UIGlobalRankCellView::ShowLogDataIcon(int hasLogData) {
    SetActive(logDataIcon, hasLogData == 1);
}

void UIGlobalRankCellView::SetTimeText(const std::string& text) {
    SetText(timeText, platform::escapeRichText(text));
}

// The server's time is read as UTC and shown in the device's zone: 20:00 becomes 05:00 on the next
// day at UTC+9. Text that cannot be parsed gives a fixed wording instead of an error.
std::string UIGlobalRankCellView::LocalTimeText(const std::string& serverDate) {
    std::optional<platform::DateTime> utc = platform::DateTime::ParseServer(serverDate);
    if (!utc)
        return "Unknown Time";
    return utc->ToLocalTime().ToString("yyyy-MM-dd HH:mm:ss");
}

UIGlobalRankCellView& UIGlobalRankCellView::Create(platform::Object& parent) {
    platform::Object& row = kit::Box("UIGlobalRankCellView", parent, {0, 0}, {1000, 170});
    auto& panel = row.addComponent<platform::Image>();
    panel.setSprite(kit::kAtlas, "row_panel");
    auto& button = row.addComponent<platform::Button>();
    auto& cell = row.addComponent<UIGlobalRankCellView>();
    cell.btn = button.handle<platform::Button>();
    // Positions are measured from the row's centre, so x runs from -500 to 500 across its width of
    // 1000. The two helpers capture the row by reference and are used only within this call.
    auto label = [&row](const char* name, float x, float y, float w, float size,
                        platform::HorizontalAlign align = platform::HorizontalAlign::Center) {
        return kit::Text(name, row, {x, y}, {w, 50}, size, align).handle<platform::Label>();
    };
    auto icon = [&row](const char* name, float x, float y, float side) {
        return kit::Picture(name, row, {x, y}, {side, side}).handle<platform::Image>();
    };
    cell.rank1Frame = kit::Picture("Rank1Frame", row, {0, 0}, {1000, 170}, "rank1_outline").object().handle();
    cell.rankText = label("RankText", -445, 0, 90, 48);
    cell.classImage = icon("ClassImage", -345, 25, 80);
    cell.raceImage = icon("RaceImage", -345, -45, 56);
    cell.nicknameText = label("NicknameText", -85, 48, 400, 38, platform::HorizontalAlign::Left);
    cell.totalScoreText = label("TotalScoreText", 395, 48, 180, 42, platform::HorizontalAlign::Right);
    cell.turnCountText = label("TurnCountText", -230, 0, 120, 30);
    cell.gpText = label("GpText", -100, 0, 120, 30);
    cell.xpText = label("XpText", 20, 0, 120, 30);
    cell.upText = label("UpText", 140, 0, 120, 30);
    cell.timeText = label("TimeText", -100, -50, 380, 26, platform::HorizontalAlign::Left);
    for (int i = 0; i < kSkillImages; ++i)
        cell.skillImages.push_back(icon(("SkillImage" + std::to_string(i)).c_str(), 160 + 66 * i, -45, 56));
    cell.logDataIcon = kit::Picture("LogDataIcon", row, {460, -50}, {50, 50}, "log_mark").object().handle();
    return cell;
}

} // namespace morvane
