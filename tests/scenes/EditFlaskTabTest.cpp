/*
 * Drags flasks between the list and the slots of the flask tab, then compares the slot records,
 * the mount and unmount events and the place, size and text of the pieces. A test first arranges
 * the working class, then opens the tab through OpenFlasks, which also stores the tab for the
 * helpers that look up cells. Places are written as Spot values and turned into cells or screen
 * points when needed, so one table row can describe a whole drag.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EditTabsFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "platform/ui/RectTransform.h"
#include "ui/edit/UIFlaskTabController.h"

using namespace morvane;

namespace {

// The Warrior's own flasks sit in slot 0; the Adventurer's (1000, 1017) and the Ranger's (1006,
// 1014) are the flasks it may carry in slots 1 to 3.
constexpr int kCunning = 1000, kAgile = 1006, kClumsy = 1017;

// Names a place without a pointer, because the tab is opened anew for each table row and its cells
// have to be looked up again. {List, 1000} is the list cell of flask 1000, {Perk, 2} the perk
// place of slot 2; Background ignores n.
struct Spot {
    enum Kind { List, Perk, Flaw, Background } kind;
    int n = 0; // the flask of a list cell, the slot of a place
};

class FlaskTabTest : public test::EditTabsWorld {
protected:
    // The record must be arranged before this call, as the tests expect the opened tab to show
    // what the record held. A further call points the helpers at the newest tab.
    UIFlaskTabController& OpenFlasks() {
        UIFlaskTabController& tab = OpenTab(&BuildFlaskTab);
        flasks = &tab;
        return tab;
    }
    Edit_UIFlaskCell& ListCell(int flaskId) {
        for (const auto& h : flasks->flaskCells)
            if (R(h).id == flaskId)
                return R(h);
        // Thrown rather than returned as null, so that callers can use the reference without a
        // check.
        throw std::runtime_error("no list cell of flask " + std::to_string(flaskId));
    }
    Edit_UIFlaskCell& CellAt(const Spot& s) {
        if (s.kind == Spot::List)
            return ListCell(s.n);
        // Whatever is neither List nor Perk is looked up among the flaw cells, so a Background
        // spot must not get here. PointOf sorts it out beforehand.
        return R((s.kind == Spot::Perk ? flasks->perkCells : flasks->flawCells)[size_t(s.n)]);
    }
    // The piece lying in a cell's drop target, or null.
    UIFlaskDraggable* PieceIn(Edit_UIFlaskCell& cell) {
        // The places of slot 0 show flasks without having a drop target, hence the check before
        // the handle is followed.
        return cell.dropable ? R(cell.dropable).Held() : nullptr;
    }
    platform::Vector2 PointOf(const Spot& s) {
        if (s.kind == Spot::Background)
            return Background(*flasks);
        return test::UiDriver::screenPoint(CellAt(s).object());
    }
    void Drag(const Spot& from, const Spot& to) {
        UIFlaskDraggable* piece = PieceIn(CellAt(from));
        // A failed assertion leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(piece, nullptr);
        // The drag starts at the piece itself, not at the centre of its cell, so it picks up what
        // is really lying there.
        Ui().dragAndDrop(test::UiDriver::screenPoint(piece->object()), PointOf(to));
        stepSeconds(0.5); // past the size tween
    }
    std::vector<int> Perks() {
        std::vector<int> out;
        for (int s = 0; s < 4; ++s)
            out.push_back(SlotRecord(s).perkId);
        return out;
    }
    std::vector<int> Flaws() {
        std::vector<int> out;
        for (int s = 0; s < 4; ++s)
            out.push_back(SlotRecord(s).flawId);
        return out;
    }
    // The width alone stands for the size of a piece.
    static float Side(const UIFlaskDraggable& piece) { return R(piece.rect).sizeDelta().x; }

    // Null until OpenFlasks has run; ListCell, CellAt and PointOf follow it without a check.
    UIFlaskTabController* flasks = nullptr;
};

// Every drag ends with the slots, the events and the resting place the player would expect: a
// flask lands only in an open, empty place of its kind, and a refused one goes back where it
// was lifted from (into its slot, if it came from one).
TEST_F(FlaskTabTest, DragScriptsChangeTheSlotsOnlyAsTheRulesAllow) {
    struct Case {
        const char* name;
        // Applied to the fresh class record before the tab is opened, so the row's starting state
        // comes from the record and not from earlier drags.
        std::function<void(UnlockedClassInfo&)> arrange;
        Spot from, to;
        // The flask ids expected in slots 0 to 3 after the drag, with -1 for an empty half. Slot 0
        // stays 1009 and 1015 in all rows.
        std::vector<int> perks, flaws;
        // The events in the order they were sent: "M 1 perk 1000" mounts flask 1000 as the perk of
        // slot 1, "U 1 perk -1" empties that place.
        std::vector<std::string> events;
        Spot rest;
        // A piece ends 130 wide in a slot and 120 wide in the list when it was dropped on a cell
        // with a drop target, even one that refused it. Dropped on slot 0 or on the background it
        // keeps its native 160.
        float side;
    };
    const float native = 160.0f; // the flask sprites' own size
    const auto none = [](UnlockedClassInfo&) {};
    const auto cunningInSlot = [](int slot) {
        // The slot is captured by value because the returned function outlives this call.
        return [slot](UnlockedClassInfo& c) { c.flaskInfos[size_t(slot)]->perkId = kCunning; };
    };
    // Lifting a piece out of a slot sends the unmount at once. A refused drop therefore shows as a
    // pair, "U 2 perk -1" and then "M 2 perk 1000", with the record ending as it began, while a
    // refused piece from the list sends nothing. Going back to its own list cell leaves the
    // unmount alone.
    const Case cases[] = {
        {"list to slot",
         none,
         {Spot::List, kCunning},
         {Spot::Perk, 1},
         {1009, kCunning, -1, -1},
         {1015, -1, -1, -1},
         {"M 1 perk 1000"},
         {Spot::Perk, 1},
         130},
        {"flaw list to flaw slot",
         none,
         {Spot::List, kClumsy},
         {Spot::Flaw, 2},
         {1009, -1, -1, -1},
         {1015, -1, kClumsy, -1},
         {"M 2 flaw 1017"},
         {Spot::Flaw, 2},
         130},
        {"slot to slot",
         cunningInSlot(1),
         {Spot::Perk, 1},
         {Spot::Perk, 3},
         {1009, -1, -1, kCunning},
         {1015, -1, -1, -1},
         {"U 1 perk -1", "M 3 perk 1000"},
         {Spot::Perk, 3},
         130},
        {"slot to its own list cell",
         cunningInSlot(3),
         {Spot::Perk, 3},
         {Spot::List, kCunning},
         {1009, -1, -1, -1},
         {1015, -1, -1, -1},
         {"U 3 perk -1"},
         {Spot::List, kCunning},
         120},
        {"list perk on a flaw place",
         none,
         {Spot::List, kCunning},
         {Spot::Flaw, 1},
         {1009, -1, -1, -1},
         {1015, -1, -1, -1},
         {},
         {Spot::List, kCunning},
         120},
        {"slot perk on a flaw place",
         cunningInSlot(1),
         {Spot::Perk, 1},
         {Spot::Flaw, 1},
         {1009, kCunning, -1, -1},
         {1015, -1, -1, -1},
         {"U 1 perk -1", "M 1 perk 1000"},
         {Spot::Perk, 1},
         130},
        {"filled place",
         [](UnlockedClassInfo& c) { c.flaskInfos[2]->perkId = kAgile; },
         {Spot::List, kCunning},
         {Spot::Perk, 2},
         {1009, -1, kAgile, -1},
         {1015, -1, -1, -1},
         {},
         {Spot::List, kCunning},
         120},
        {"locked place",
         [](UnlockedClassInfo& c) { c.flaskInfos[3]->isLock = true; },
         {Spot::List, kCunning},
         {Spot::Perk, 3},
         {1009, -1, -1, -1},
         {1015, -1, -1, -1},
         {},
         {Spot::List, kCunning},
         120},
        {"another flask's list cell",
         none,
         {Spot::List, kCunning},
         {Spot::List, kAgile},
         {1009, -1, -1, -1},
         {1015, -1, -1, -1},
         {},
         {Spot::List, kCunning},
         120},
        {"slot 0 takes no drop",
         none,
         {Spot::List, kCunning},
         {Spot::Perk, 0},
         {1009, -1, -1, -1},
         {1015, -1, -1, -1},
         {},
         {Spot::List, kCunning},
         native},
        {"list to background",
         none,
         {Spot::List, kCunning},
         {Spot::Background},
         {1009, -1, -1, -1},
         {1015, -1, -1, -1},
         {},
         {Spot::List, kCunning},
         native},
        {"slot to background",
         cunningInSlot(2),
         {Spot::Perk, 2},
         {Spot::Background},
         {1009, -1, kCunning, -1},
         {1015, -1, -1, -1},
         {"U 2 perk -1", "M 2 perk 1000"},
         {Spot::Perk, 2},
         native},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from a new Warrior, so that a flask placed by the row before does not
        // fill a place in this one.
        warrior->CreateNew(eClassType::Warrior);
        warrior->level = 9;
        // The slots are opened before arrange runs, because the "locked place" row locks slot 3
        // again.
        for (int slot = 1; slot < 4; ++slot)
            warrior->flaskInfos[size_t(slot)]->isLock = false;
        c.arrange(*warrior);
        OpenFlasks();
        // Cleared once the tab is open and before the drag, so that the list compared below holds
        // the drag's events alone.
        sent.clear();
        Drag(c.from, c.to);
        EXPECT_EQ(Perks(), c.perks);
        EXPECT_EQ(Flaws(), c.flaws);
        EXPECT_EQ(sent, c.events);
        // For a slot, from.n is the slot number and not a flask; the rows that lift from a slot
        // put kCunning there.
        const int flaskId = c.from.kind == Spot::List ? c.from.n : kCunning;
        UIFlaskDraggable* piece = PieceIn(CellAt(c.rest));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->id, flaskId);
        EXPECT_EQ(Side(*piece), c.side);
        // A piece that stayed transparent to raycasts could not be picked up by the next drag.
        EXPECT_TRUE(R(piece->canvasGroup).blocksRaycasts());
        // The place it rests in shows the flask's description, and a place it left shows none.
        if (c.rest.kind != Spot::List) {
            EXPECT_EQ(Text(CellAt(c.rest).txtDesc), Key("flask_desc_" + std::to_string(flaskId)));
        }
        if (c.from.kind != Spot::List && c.rest.kind == Spot::List) {
            EXPECT_EQ(Text(CellAt(c.from).txtDesc), "");
        }
    }
}

TEST_F(FlaskTabTest, TheListOffersEveryUnlockedClassesFlasksNotInASlot) {
    // Set before the tab opens, so that the Ranger's perk 1006 is already in use when the list is
    // filled.
    warrior->flaskInfos[2]->perkId = kAgile;
    UIFlaskTabController& tab = OpenFlasks();
    ASSERT_EQ(tab.flaskCells.size(), 20u);
    std::vector<int> pieces, open;
    for (const auto& h : tab.flaskCells) {
        if (PieceIn(R(h)))
            pieces.push_back(R(h).id);
        if (!R(h).isLock)
            open.push_back(R(h).id);
    }
    // The Warrior's own pair sits in slot 0 and the Ranger's perk in slot 2: no pieces for them.
    EXPECT_EQ(pieces, (std::vector<int>{kCunning, 1014, kClumsy}));
    // A cell may be open and still empty: 1006, 1009 and 1015 appear here but not among the
    // pieces, because these flasks lie in slots.
    EXPECT_EQ(open, (std::vector<int>{kCunning, kAgile, 1009, 1014, 1015, kClumsy}));
    // Slot 0 shows the class's own flasks without pieces; slot 2 holds the Ranger's perk.
    EXPECT_EQ(Sprite(R(tab.perkCells[0]).imgFlask), "flask_1009");
    EXPECT_EQ(PieceIn(R(tab.perkCells[0])), nullptr);
    EXPECT_EQ(R(tab.perkCells[0]).dropable, platform::Handle<UIFlaskDropable>());
    ASSERT_NE(PieceIn(R(tab.perkCells[2])), nullptr);
    EXPECT_EQ(Text(R(tab.perkCells[2]).txtDesc), Key("flask_desc_1006"));
    EXPECT_EQ(Text(tab.txtDefault), "[edit_change_flask_guide]");

    // A tap on the Ranger's list cell (no piece in it) shows its details; one on a locked cell
    // only clicks.
    Ui().click(ListCell(kAgile).object());
    EXPECT_FALSE(Shown(tab.txtDefault));
    EXPECT_TRUE(Shown(tab.selectFlaskGo));
    EXPECT_EQ(Text(tab.selecteFlaskName), Key("flask_name_1006"));
    EXPECT_EQ(Text(tab.selecteFlaskDetail), Key("flask_desc_1006"));
    EXPECT_EQ(Sprite(tab.selectedFlaskIcon), "flask_1006");
    const int clicks = Clicks();
    Ui().click(ListCell(1001).object());
    EXPECT_EQ(Clicks(), clicks + 1);
    // The name still belongs to flask 1006 from the tap before, so the locked cell left the
    // details alone.
    EXPECT_EQ(Text(tab.selecteFlaskName), Key("flask_name_1006"));
}

TEST_F(FlaskTabTest, TheAdventurerHasEveryPlaceLockedAndNoPieces) {
    // The working class is exchanged before the tab opens; the Warrior record is not used in this
    // test.
    GameManager::Instance().tempUnlockedClassInfo =
        GameManager::Instance().GetGameInfo()->unlockedClassInfos[0];
    UIFlaskTabController& tab = OpenFlasks();
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(R(tab.perkCells[size_t(slot)]).isLock);
        EXPECT_TRUE(R(tab.flawCells[size_t(slot)]).isLock);
        EXPECT_TRUE(Shown(R(tab.perkCells[size_t(slot)]).lockGo));
    }
    for (const auto& h : tab.flaskCells)
        EXPECT_EQ(PieceIn(R(h)), nullptr) << R(h).id;
    EXPECT_EQ(Text(tab.txtDefault), Key("edit_flask_select_desc_init"));
    Ui().click(ListCell(kCunning).object());
    // The list cell holds no piece, yet a tap on it still shows the flask's details.
    EXPECT_EQ(Text(tab.selecteFlaskName), Key("flask_name_1000"));
}

// A hidden tab stops listening: a mount sent then changes the screen's summary, not the tab.
TEST_F(FlaskTabTest, AHiddenTabNoLongerFollowsTheMounts) {
    UIFlaskTabController& tab = OpenFlasks();
    // The reference is read again after Hide, so the check relies on the cell outliving the hiding
    // of its tab.
    Edit_UIFlaskCell& place = R(tab.perkCells[1]);
    Events::Send<eUIEventType::MOUNT_FLASK>(
        UIMountFlaskEventParam(EventId(eUIEventType::MOUNT_FLASK), 1, eFlaskCellType::Perk, kAgile));
    EXPECT_EQ(Text(place.txtDesc), Key("flask_desc_1006"));
    tab.Hide();
    sent.clear();
    Events::Send<eUIEventType::MOUNT_FLASK>(
        UIMountFlaskEventParam(EventId(eUIEventType::MOUNT_FLASK), 1, eFlaskCellType::Perk, kCunning));
    // The event was still delivered to another listener, so the unchanged text below means that
    // the tab stopped following and not that the event got lost.
    EXPECT_EQ(sent, (std::vector<std::string>{"M 1 perk 1000"}));
    EXPECT_EQ(Text(place.txtDesc), Key("flask_desc_1006"));
}

} // namespace
