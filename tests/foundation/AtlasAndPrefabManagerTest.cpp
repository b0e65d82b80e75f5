/*
 * Tests the two managers that turn a design-time list of atlases or templates into a lookup by
 * short name. Most tests follow one path: create an inactive object, add the manager, fill its
 * list, then activate the object so that the manager registers the entries, and finally ask for
 * them by name. Both managers publish themselves through a static instance pointer. Misses and
 * name clashes are checked through the captured log, which is cleared just before the step that
 * should warn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/assets/AtlasManager.h"
#include "foundation/assets/PrefabManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/services/Templates.h"
#include "platform/ui/SpriteAtlas.h"
#include "support/World.h"

using namespace morvane;

namespace {

// A template with no content beyond its name, so the registry can be tested without packaged data.
// Its copy is an empty object named after it, and the placement is ignored.
class NamedTemplate : public VisualTemplate {
public:
    explicit NamedTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    platform::Object* Instantiate(platform::Object* parent, const platform::Placement&) const override {
        return &platform::Object::Create(name_ + "(Clone)", parent);
    }

private:
    std::string name_;
};

class RegistryTest : public test::World {};

TEST_F(RegistryTest, ShortNamesDropEveryMarker) {
    struct Case {
        const char* name;
        const char* atlasShort;
        const char* templateShort;
    };
    // The atlas rule strips each "_atlas" and the template rule strips each "Prefab", wherever it
    // stands: "PrefabBlockPrefab" loses both ends and becomes "Block", while "game_atlas_atlas"
    // becomes "game". Neither rule touches the other's marker.
    const Case cases[] = {
        {"skill_atlas", "skill", "skill_atlas"},
        {"special_enemy_atlas", "special_enemy", "special_enemy_atlas"},
        {"ui", "ui", "ui"},
        {"UICoinPrefab", "UICoinPrefab", "UICoin"},
        {"PrefabBlockPrefab", "PrefabBlockPrefab", "Block"},
        {"game_atlas_atlas", "game", "game_atlas_atlas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AtlasManager::ShortName(c.name), c.atlasShort);
        EXPECT_EQ(PrefabManager::ShortName(c.name), c.templateShort);
    }
}

TEST_F(RegistryTest, AtlasesAreFoundByShortNameAndMissesAnswerNone) {
    platform::SpriteAtlas skill("skill_atlas"), game("game_atlas"), otherGame("game");
    platform::Object& o = platform::Object::Create("Atlases");
    // Inactive until the list is filled, because the manager reads its list on activation; an
    // active object would register an empty one.
    o.setActive(false);
    auto& atlases = o.addComponent<AtlasManager>();
    atlases.arrAtlas = {&skill, &game, &otherGame};
    o.setActive(true);
    EXPECT_EQ(AtlasManager::instance, &atlases);
    EXPECT_EQ(atlases.GetAtlasByName("skill"), &skill);
    EXPECT_EQ(atlases.GetAtlasByName("game"), &game); // the first of two with one short name stays
    platform::Log::ClearCaptured();
    // The key is compared as given and not shortened first, so the full name of a registered atlas
    // misses. A miss answers null and logs the key.
    EXPECT_EQ(atlases.GetAtlasByName("skill_atlas"), nullptr);
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning,
                                                "<color=red>key: skill_atlas를 찾을수 없습니다.</color>"));
}

TEST_F(RegistryTest, RegisteredAtlasesServeTheNamesTheCodeAsksFor) {
    platform::SpriteAtlas skill("skill");
    skill.add("skill_2000", {64, 64});
    // Must come before RegisteredAtlases() below, which collects what the shared registry holds.
    platform::SpriteAtlases::Instance().add(skill);
    platform::Object& o = platform::Object::Create("Atlases");
    o.setActive(false);
    auto& atlases = o.addComponent<AtlasManager>();
    atlases.arrAtlas = AtlasManager::RegisteredAtlases();
    o.setActive(true);
    const platform::SpriteAtlas* found = atlases.GetAtlasByName("skill");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->getSprite("skill_2000").has_value());
}

TEST_F(RegistryTest, TemplatesAreFoundByShortNameAndTheNewestManagerServes) {
    platform::Object& first = platform::Object::Create("Prefabs");
    first.setActive(false);
    auto& older = first.addComponent<PrefabManager>();
    older.arrPrefabs = {std::make_shared<NamedTemplate>("UICoinPrefab"),
                        std::make_shared<NamedTemplate>("Block")};
    first.setActive(true);
    ASSERT_NE(older.GetPrefabByName("UICoin"), nullptr);
    EXPECT_EQ(older.GetPrefabByName("UICoin")->name(), "UICoinPrefab");
    EXPECT_NE(older.GetPrefabByName("Block"), nullptr);
    EXPECT_EQ(older.GetPrefabByName("UICoinPrefab"), nullptr);
    // The copy must hang under the parent passed in, not at the top level.
    platform::Object* copy = older.GetPrefabByName("UICoin")->Instantiate(&first);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &first);

    platform::Object& second = platform::Object::Create("MorePrefabs");
    // Added to an active object with an empty list: the manager takes over the instance pointer at
    // once, without a step.
    auto& newer = second.addComponent<PrefabManager>();
    EXPECT_EQ(PrefabManager::instance, &newer);
    second.destroy();
    // The destruction has taken effect after this step. The instance then becomes null and does
    // not fall back to the older manager, though that one still exists.
    step();
    EXPECT_EQ(PrefabManager::instance, nullptr);
}

// Registration must not abort on a clash or an empty slot of the design-time list.
TEST_F(RegistryTest, ClashingShortNamesKeepTheFirstWithAWarning) {
    platform::Object& o = platform::Object::Create("Prefabs");
    o.setActive(false);
    auto& prefabs = o.addComponent<PrefabManager>();
    auto first = std::make_shared<NamedTemplate>("UICoinPrefab");
    // "UICoinPrefab" and "UICoin" both shorten to "UICoin", so the third entry clashes with the
    // first; the null between them must be skipped without ending the registration.
    prefabs.arrPrefabs = {first, nullptr, std::make_shared<NamedTemplate>("UICoin")};
    platform::Log::ClearCaptured();
    o.setActive(true);
    EXPECT_EQ(prefabs.GetPrefabByName("UICoin"), first.get());
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning,
                                                "Duplicate template short name: UICoin"));

    platform::SpriteAtlas skill("skill_atlas"), again("skill");
    platform::Object& a = platform::Object::Create("Atlases");
    a.setActive(false);
    auto& atlases = a.addComponent<AtlasManager>();
    // The same for atlases, with the empty slot in front: "skill_atlas" registers as "skill" and
    // the later "skill" is refused.
    atlases.arrAtlas = {nullptr, &skill, &again};
    platform::Log::ClearCaptured();
    a.setActive(true);
    EXPECT_EQ(atlases.GetAtlasByName("skill"), &skill);
    EXPECT_TRUE(
        platform::Log::CapturedContains(platform::LogLevel::Warning, "Duplicate atlas short name: skill"));
}

TEST_F(RegistryTest, DataTemplatesAreFoundWithoutTheirPrefabSuffix) {
    // The template's name carries the suffix and its root's name does not; the lookup below goes
    // by the template's name.
    ASSERT_TRUE(platform::Templates::Instance().addFromJson(
        R"({"name": "UITestCoinPrefab", "root": {"name": "UITestCoin", "children": [{"name": "Icon"}]}})",
        "test"));
    platform::Object& o = platform::Object::Create("Prefabs");
    o.setActive(false);
    auto& prefabs = o.addComponent<PrefabManager>();
    prefabs.arrPrefabs = PrefabManager::AllDataTemplates();
    o.setActive(true);
    // (A name no packaged template has.)
    const VisualTemplate* coin = prefabs.GetPrefabByName("UITestCoin");
    ASSERT_NE(coin, nullptr);
    platform::Object* copy = coin->Instantiate(&o);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &o);
    EXPECT_NE(copy->findChild("Icon"), nullptr);
}

} // namespace
