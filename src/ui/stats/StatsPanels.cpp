/*
 * Builds the stats popup and its detail panels from templates on the popup canvas, and answers the
 * popups' requests to open and close them. BuildStatsPanels registers the component builders,
 * instantiates the panels and keeps handles to them in UIStatsPanels, which looks a handle up
 * again on each request and does nothing when its panel is gone. Equipment details exist twice:
 * one panel on the canvas for the choice popups, one inside the stats popup. CheckStatsContent
 * runs the same build on a throwaway object.
 */
#include "ui/stats/StatsPanels.h"

#include <mutex>

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/services/Templates.h"
#include "platform/ui/Selectable.h"
#include "ui/UIGame.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/stats/UIDetailPanels.h"
#include "ui/stats/UIEquipmentDetail.h"
#include "ui/stats/UIStats.h"

namespace morvane {
namespace {

// Yields an empty handle, after logging, when the template can't be made, so callers test the
// handle before use. The lookup of T counts on the registered Build having added it, which is why
// registration comes before the first call.
template <class T> platform::Handle<T> instantiate(const char* name, platform::Object* parent) {
    platform::Object* made = platform::Templates::Instance().instantiate(name, parent);
    if (!made) {
        Debug::LogError(std::string("the template ") + name + " is missing");
        return {};
    }
    return made->component<T>();
}

constexpr const char* kTemplates[] = {"UIStats",           "UIStatsRow",          "UIStatsEditorEntry",
                                      "UIEquipmentDetail", "UIClassDetail",       "UIRaceDetail",
                                      "UIScrollDetail",    "UISpecialDescription"};

} // namespace

void RegisterStatsTemplateComponents() {
    // Both the real build and the content check come through here, so the flag keeps the
    // registration to one run per process.
    static std::once_flag once;
    std::call_once(once, [] {
        using platform::Templates;
        Templates::RegisterComponent("UIStats", &UIStats::Build);
        Templates::RegisterComponent("UIStatsRow", &UIStatsRow::Build);
        Templates::RegisterComponent("UIStatsEditorEntry", &UIStatsEditorEntry::Build);
        Templates::RegisterComponent("UIEquipmentSlot", &UIEquipmentSlot::Build);
        Templates::RegisterComponent("UIEquipmentSlotController", &UIEquipmentSlotController::Build);
        Templates::RegisterComponent("UIEquipmentDetail", &UIEquipmentDetail::Build);
        Templates::RegisterComponent("UIClassDetail", &UIClassDetail::Build);
        Templates::RegisterComponent("UIRaceDetail", &UIRaceDetail::Build);
        Templates::RegisterComponent("UIScrollDetail", &UIScrollDetail::Build);
        Templates::RegisterComponent("UISpecialDescription", &UISpecialDescription::Build);
    });
}

void UIStatsPanels::Awake() {
    panelsToken = IPopupPanels::Installed().Install(*this);
}

void UIStatsPanels::OnDestroy() {
    // Gives up the installation made in Awake, so that popups no longer reach this component once
    // it is destroyed.
    panelsToken.Reset();
}

void UIStatsPanels::OpenStats(Character& hero) {
    if (UIStats* stats = uiStats.get()) {
        stats->Open(hero);
        Debug::Log("UIStats.Open");
    }
}

void UIStatsPanels::OpenItemCompare(const std::shared_ptr<IItem>& item, Character& hero, float y) {
    if (UIEquipmentDetail* detail = uiEquipmentDetail.get()) {
        detail->OpenCompare(item, hero);
        // The 0 is only a filler: Reposition keeps the panel's own x and takes the height alone.
        detail->Reposition({0.0f, y});
    }
}

void UIStatsPanels::OpenItemDetail(const std::shared_ptr<IItem>& item, float x, float y) {
    if (UIEquipmentDetail* detail = uiEquipmentDetail.get()) {
        detail->Open(item);
        // Here too only y counts: a y of 200 puts the panel at 210, whatever x is.
        detail->Reposition({x, y});
    }
}

void UIStatsPanels::CloseItemDetail() {
    uiEquipmentDetail.with([](UIEquipmentDetail& detail) { detail.Close(); });
}

void UIStatsPanels::OpenScrollDetail(const Skill& scroll, float x, float y) {
    if (UIScrollDetail* detail = uiScrollDetail.get()) {
        detail->Open(scroll);
        // UIScrollDetail also keeps its x but lifts further: a y of 200 becomes 350.
        detail->Reposition({x, y});
    }
}

void UIStatsPanels::CloseScrollDetail() {
    uiScrollDetail.with([](UIScrollDetail& detail) { detail.Close(); });
}

void BuildStatsPanels(platform::Object& popupCanvas) {
    RegisterStatsTemplateComponents();
    UIStatsPanels& panels = popupCanvas.addComponent<UIStatsPanels>();
    panels.uiEquipmentDetail = instantiate<UIEquipmentDetail>("UIEquipmentDetail", &popupCanvas);
    panels.uiScrollDetail = instantiate<UIScrollDetail>("UIScrollDetail", &popupCanvas);
    // Last, so that it draws over every popup it opens from.
    panels.uiStats = instantiate<UIStats>("UIStats", &popupCanvas);
    UIStats* stats = panels.uiStats.get();
    // Without the popup there is nothing to fill or subscribe, but the two canvas panels made
    // above stay usable.
    if (!stats)
        return;
    stats->MakeRows();
    // Inside the panel, so that they hide with it.
    platform::Object* inside = stats->mainGo.get();
    stats->uiEquipmentDetail = instantiate<UIEquipmentDetail>("UIEquipmentDetail", inside);
    stats->uiClassDetail = instantiate<UIClassDetail>("UIClassDetail", inside);
    stats->uiRaceDetail = instantiate<UIRaceDetail>("UIRaceDetail", inside);
    // With no display present the popup is still built; only its buttons stay unwired.
    if (UIGame* display = platform::Runtime::Instance().findObjectOfType<UIGame>(true))
        SubscribeUIStats(*display, *stats);
}

void SubscribeUIStats(UIGame& display, UIStats& stats) {
    display.uiStats = stats.handle<UIStats>();
    OnTap(display.btnStats, OpenStatsOfTheHero);
    // Captures a handle rather than the reference, so a tap that comes after the popup is gone
    // finds nothing to close.
    OnTap(stats.btn, [self = stats.handle<UIStats>()] { self.with([](UIStats& s) { s.Close(); }); });
}

std::vector<std::string> CheckStatsContent() {
    std::vector<std::string> problems;
    platform::Templates& templates = platform::Templates::Instance();
    for (const char* name : kTemplates)
        if (!templates.exists(name))
            problems.push_back(std::string("The stats popup's template \"") + name + "\" is missing");
    // The trial build is worth running only when the listed templates all exist; otherwise the
    // missing names are the answer.
    if (!problems.empty())
        return problems;
    RegisterStatsTemplateComponents();
    platform::Object& canvas = platform::Object::Create("StatsContentCheck");
    BuildStatsPanels(canvas);
    // The editor's entries exist only with the debug hooks; the check builds them anyway.
    for (const char* name : {"UISpecialDescription", "UIStatsEditorEntry"})
        templates.instantiate(name, &canvas);
    // The panels were instantiated under this object, so destroying it clears away the whole trial
    // build.
    canvas.destroy();
    return problems;
}

} // namespace morvane
