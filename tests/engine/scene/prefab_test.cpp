// Prefabs of scene files: instances with overrides, nesting, templates that
// instantiate clones, and the faults a broken prefab gives.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_file.h"

namespace {

using namespace engine;

// Component whose fields cover what a prefab has to carry over: a plain number and text, a
// reference to an object, one to a component, and a list.
struct PrefabProbe : Component {
    int count = 0;
    std::string label;
    Ref<GameObject> target;
    Ref<PrefabProbe> peer;
    std::vector<Ref<GameObject>> spawns;
    // Set by awake() alone, which tells a live instance from a template or an object that has not
    // been active yet.
    bool woke = false;
    void awake() override { woke = true; }
};

}  // namespace

// "woke" is left out, so no scene text can set it and a true value proves that awake() ran.
PURSUIT_COMPONENT(PrefabProbe) {
    t.field("count", &PrefabProbe::count);
    t.field("label", &PrefabProbe::label);
    t.field("target", &PrefabProbe::target);
    t.field("peer", &PrefabProbe::peer);
    t.field("spawns", &PrefabProbe::spawns);
}

namespace {

class PrefabTest : public ::testing::Test {
protected:
    // Searches inactive objects as well, since Hud/Pause is switched off in the file. Null when
    // there is no such object or it has no probe.
    static PrefabProbe* probe(const char* path) {
        GameObject* go = findIncludingInactive(path);
        return go ? go->getComponent<PrefabProbe>() : nullptr;
    }
    // Each test gets its own runtime, made before the test body loads a scene.
    Runtime runtime_;
};

// A button prefab: its label points at its own icon; the file overrides what
// differs per instance.
const char* kButtons = R"({
  "prefabs": {
    "Button": { "components": [ { "type": "PrefabProbe", "fields": { "count": 1, "target": { "ref": "Icon" } } } ],
                "children": [ { "name": "Icon", "id": "icon",
                                "components": [ { "type": "PrefabProbe", "fields": { "target": { "ref": "." },
                                                                                    "label": "plain" } } ] } ] },
    "RedButton": { "prefab": "Button", "tag": "Red", "overrides": { "Icon": { "fields": { "PrefabProbe": { "label": "red" } } } } },
    "Bar": { "children": [ { "prefab": "Button", "name": "Left" }, { "prefab": "RedButton", "name": "Right" } ] }
  },
  "objects": [
    { "name": "Game", "components": [ { "type": "PrefabProbe" } ] },
    { "name": "Hud", "children": [
      { "prefab": "Button", "name": "Pause", "position": [1, 2, 0], "active": false,
        "fields": { "PrefabProbe": { "peer": { "ref": "Game" } } },
        "overrides": { "Icon": { "tag": "Glyph", "fields": { "PrefabProbe": { "label": "pause" } } } },
        "children": [ { "name": "Badge" } ] },
      { "prefab": "Button", "id": "play", "name": "Play" },
      { "prefab": "Bar", "overrides": { "Right/Icon": { "fields": { "PrefabProbe": { "count": 9 } } } } } ] },
    { "name": "Watcher", "components": [ { "type": "PrefabProbe", "fields": {
        "target": { "ref": "Hud/Pause/Icon" }, "peer": { "ref": "#play" } } } ] }
  ] })";

// Loads the text above once and then follows single values from the prefab, through a variant or
// an override, to the instance where they must arrive.
TEST_F(PrefabTest, InstancesAreCopiesWithTheirOwnReferencesAndTheFilesOverrides) {
    SceneLoadResult r = loadSceneText(kButtons, "buttons.json");
    ASSERT_TRUE(r.ok) << r.error;

    GameObject* pause = findIncludingInactive("Hud/Pause");
    GameObject* play = findIncludingInactive("Hud/Play");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(pause->transform().localPosition(), Vec3(1, 2, 0));
    // References inside a prefab stay inside each instance.
    EXPECT_EQ(probe("Hud/Pause")->target.get(), findIncludingInactive("Hud/Pause/Icon"));
    // The prefab says just "Icon"; the same words lead to a different object in each instance,
    // here the one below Play.
    EXPECT_EQ(probe("Hud/Play")->target.get(), findIncludingInactive("Hud/Play/Icon"));
    // The "." of the Icon's field means the root of the prefab, not the Icon that holds it, so it
    // leads to the button.
    EXPECT_EQ(probe("Hud/Play/Icon")->target.get(), play);
    // Overrides are read in the file, so they may name its objects.
    EXPECT_EQ(probe("Hud/Pause")->peer.get(), probe("Game"));
    // The instance gives fields for the same component but names only "peer", so the prefab's
    // count of 1 stays: overrides work field by field.
    EXPECT_EQ(probe("Hud/Pause")->count, 1);
    EXPECT_EQ(probe("Hud/Pause/Icon")->label, "pause");
    EXPECT_EQ(findIncludingInactive("Hud/Pause/Icon")->tag(), "Glyph");
    // The "pause" label above was given to one instance; the prefab and its other copies keep
    // "plain".
    EXPECT_EQ(probe("Hud/Play/Icon")->label, "plain");
    // Children listed at an instance are added to those of the prefab: Badge stands beside Icon
    // and does not replace it.
    EXPECT_NE(findIncludingInactive("Hud/Pause/Badge"), nullptr);
    // The file reaches into instances by path and by the instance's id.
    EXPECT_EQ(probe("Watcher")->target.get(), findIncludingInactive("Hud/Pause/Icon"));
    // "#play" is the id given at the instance. The field holds a component, so the reference ends
    // at the probe of that object.
    EXPECT_EQ(probe("Watcher")->peer.get(), probe("Hud/Play"));

    // Nesting: a prefab made of prefabs, and a variant of a prefab.
    EXPECT_EQ(probe("Hud/Bar/Left/Icon")->label, "plain");
    EXPECT_EQ(probe("Hud/Bar/Right/Icon")->label, "red");
    EXPECT_EQ(findIncludingInactive("Hud/Bar/Right")->tag(), "Red");
    // Two layers meet in this one Icon: RedButton sets the label to "red", and the instance of Bar
    // in the file sets the count to 9 through the path Right/Icon. Neither wipes out the other.
    EXPECT_EQ(probe("Hud/Bar/Right/Icon")->count, 9);
    EXPECT_EQ(probe("Hud/Bar/Right")->target.get(), findIncludingInactive("Hud/Bar/Right/Icon"));
    // Play is active, so its probe was woken during the load; no frame has been run.
    EXPECT_TRUE(probe("Hud/Play")->woke);
}

TEST_F(PrefabTest, PrefabsNamedByFieldsAreTemplatesThatInstantiateClones) {
    // Spark is never placed as an object here, only named by fields. It also names itself in its
    // own "spawns", which is allowed because a field refers to the template and does not expand
    // it, unlike a child made from a prefab.
    const char* scene = R"({
      "prefabs": {
        "Spark": { "tag": "Effect", "components": [ { "type": "PrefabProbe", "fields": { "target": { "ref": "Glow" },
                                                                                         "spawns": [ { "prefab": "Spark" } ] } } ],
                   "children": [ { "name": "Glow" }, { "name": "Smoke", "active": false } ] }
      },
      "objects": [
        { "name": "Car", "components": [ { "type": "PrefabProbe", "fields": {
            "target": { "prefab": "Spark" }, "peer": { "prefab": "Spark:PrefabProbe" } } } ] },
        { "name": "Wall", "components": [ { "type": "PrefabProbe", "fields": { "spawns": [ { "prefab": "Spark" } ] } } ] }
      ] })";
    SceneLoadResult r = loadSceneText(scene, "templates.json");
    ASSERT_TRUE(r.ok) << r.error;
    PrefabProbe* car = probe("Car");
    GameObject* spark = car->target.get();
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->isTemplate());
    EXPECT_EQ(probe("Wall")->spawns[0].get(), spark);  // one template however often it is named
    // "Spark:PrefabProbe" picks a component of the template, as the field holds a probe and not an
    // object.
    EXPECT_EQ(car->peer.get(), spark->getComponent<PrefabProbe>());
    // A template stays asleep and, as the next check shows, is not found by its tag, so it takes
    // no part in the scene.
    EXPECT_FALSE(spark->getComponent<PrefabProbe>()->woke);
    EXPECT_EQ(findWithTag("Effect"), nullptr);
    EXPECT_EQ(spark->getComponent<PrefabProbe>()->spawns[0].get(), spark);  // a prefab may name its own template

    // Makes a live copy named "Spark(Clone)" at (0, 1, 0). From here on the tag search has an
    // object to find.
    GameObject* copy = instantiate(*spark, {0, 1, 0}, Quat::identity());
    EXPECT_EQ(findWithTag("Effect"), copy);
    PrefabProbe* p = copy->getComponent<PrefabProbe>();
    // True without a frame in between, so awake() has run by the time instantiate() returns.
    EXPECT_TRUE(p->woke);
    // A reference that stays inside the template is turned to the clone's own child; it must not
    // lead back to the template's Glow.
    EXPECT_EQ(p->target.get(), find("Spark(Clone)/Glow"));
    // Smoke keeps its inactive state in the clone: find() passes over it, while the search that
    // includes inactive objects gives it.
    EXPECT_EQ(find("Spark(Clone)/Smoke"), nullptr);
    EXPECT_NE(findIncludingInactive("Spark(Clone)/Smoke"), nullptr);
}

TEST_F(PrefabTest, FaultsNameThePlaceInTheFile) {
    // A scene text with one fault, and the start of the message it must give: the file, the path
    // inside the JSON, then the reason.
    struct Case {
        const char* json;
        const char* fault;
    };
    // A cycle is reported where it closes, with the whole chain: A holds B, B holds A, so the
    // place is inside B and the chain is A > B > A. Prefabs that no object uses are checked too,
    // as in the rows with an empty "objects" list. A reference inside a prefab is looked up in the
    // prefab alone, so "Game" is not found although the file has such an object.
    const Case cases[] = {
        {R"({"prefabs": {"A": {"children": [{"prefab": "B"}]}, "B": {"children": [{"prefab": "A"}]}},
             "objects": [{"prefab": "A"}]})",
         "p.json: /prefabs/B/children/0/prefab: the prefab \"A\" contains itself: A > B > A"},
        {R"({"prefabs": {"A": {"prefab": "A"}}, "objects": []})",
         "p.json: /prefabs/A/prefab: the prefab \"A\" contains itself: A > A"},
        {R"({"objects": [{"prefab": "Nope"}]})", "p.json: /objects/0/prefab: no prefab \"Nope\" in this file"},
        {R"({"prefabs": [], "objects": []})", "p.json: /prefabs: \"prefabs\" must be a JSON object"},
        {R"({"prefabs": {"A": {}}, "objects": [{"prefab": "A", "overrides": {"Icon": {"active": false}}}]})",
         "p.json: /objects/0/overrides/Icon: no object at \"Icon\" in the prefab \"A\""},
        {R"({"prefabs": {"A": {"children": [{"name": "Icon"}]}}, "objects": [{"prefab": "A", "overrides": {"Icon": {"name": "X"}}}]})",
         "p.json: /objects/0/overrides/Icon/name: unknown key \"name\""},
        {R"({"prefabs": {"A": {}}, "objects": [{"prefab": "A", "fields": {"PrefabProbe": {"count": 1}}}]})",
         "p.json: /objects/0/fields/PrefabProbe: \"A\" has no PrefabProbe component"},
        {R"({"prefabs": {"A": {"components": [{"type": "PrefabProbe"}]}}, "objects": [{"prefab": "A", "fields": {"PrefabProbe": {"count": "x"}}}]})",
         "p.json: /objects/0/fields/PrefabProbe/count: expected a whole number"},
        {R"({"prefabs": {"A": {"components": [{"type": "PrefabProbe", "fields": {"target": {"ref": "Game"}}}]}},
             "objects": [{"name": "Game"}, {"prefab": "A"}]})",
         "p.json: /prefabs/A/components/0/fields/target: no object at the path \"Game\" in the prefab \"A\""},
        {R"({"prefabs": {"Unused": {"components": [{"type": "Nope"}]}}, "objects": []})",
         "p.json: /prefabs/Unused/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "PrefabProbe", "fields": {"target": {"prefab": "Spark"}}}]}]})",
         "p.json: /objects/0/components/0/fields/target: no prefab \"Spark\" in this file"},
        {R"({"prefabs": {"S": {}}, "objects": [{"name": "A", "components": [{"type": "PrefabProbe", "fields": {"peer": {"prefab": "S"}}}]}]})",
         "p.json: /objects/0/components/0/fields/peer: \"S\" has no PrefabProbe component"},
    };
    for (const Case& c : cases) {
        SceneLoadResult r = loadSceneText(c.json, "p.json");
        EXPECT_FALSE(r.ok) << c.json;
        // rfind() with position 0 matches at the very start or not at all, so this is a test for a
        // prefix and text may follow the expected fault.
        EXPECT_EQ(r.error.rfind(c.fault, 0), 0u) << "got: " << r.error;
    }
}

TEST_F(PrefabTest, ExpansionIsBoundedAndAFaultInAPrefabIsReportedOnce) {
    // Ten prefabs of ten instances each would make ten billion objects.
    std::string json = R"({"prefabs": {"P0": {}, )";
    // P0 is empty and each P(i) holds ten instances of P(i-1): P1 stands for 10, P2 for 100, P10
    // for 10 to the power of 10. The text stays short, so only a limit on the expanded objects can
    // stop it.
    for (int i = 1; i <= 10; ++i) {
        json += "\"P" + std::to_string(i) + "\": {\"children\": [";
        // The separator goes before every entry but the first, where k is 0.
        for (int k = 0; k < 10; ++k)
            json += std::string(k ? ", " : "") + "{\"prefab\": \"P" + std::to_string(i - 1) + "\"}";
        // JSON allows no comma after the last entry, so P10 is closed without one.
        json += i < 10 ? "]}, " : "]}";
    }
    json += R"(}, "objects": [{"prefab": "P10"}]})";
    SceneLoadResult r = loadSceneText(json, "big.json");
    EXPECT_FALSE(r.ok);
    // Searched for anywhere in the error, since the place in front of it depends on how far the
    // expansion got.
    EXPECT_NE(r.error.find("the scene grows past 200000 objects"), std::string::npos) << r.error;

    std::string deep = R"({"objects": [)";
    // Every round opens one object and its list of children, 100 levels against a limit of 64. No
    // prefab is involved, so the limit holds for plainly nested objects too.
    for (int i = 0; i < 100; ++i) deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < 100; ++i) deep += "]}";
    // Closes the outer "objects" list and the document, so the text is sound JSON and the depth is
    // its only fault.
    deep += "]}";
    r = loadSceneText(deep, "deep.json");
    EXPECT_NE(r.error.find("objects nest deeper than 64 levels"), std::string::npos) << r.error;

    r = loadSceneText(R"({"prefabs": {"A": {"components": [{"type": "Nope"}]}},
                          "objects": [{"prefab": "A"}, {"prefab": "A"}, {"prefab": "A"}]})",
                      "three.json");
    // Compared as a whole: with three instances of A the same fault could come up three times, but
    // it must appear once, at its place in the prefab and not at the instances.
    EXPECT_EQ(r.error, "three.json: /prefabs/A/components/0/type: unknown component type \"Nope\"");
}

}  // namespace
