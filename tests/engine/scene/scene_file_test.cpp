/*
 * Loads scene files from text and from disk and checks the objects built from them or the faults
 * reported. SceneProbe has a field for each kind of value and OtherProbe is a second type to be
 * passed over or refused; both are registered so that the JSON can name them. The fixture adds an
 * asset loader that fails for one fixed path. Tests call loadSceneText for a single text, or go
 * through loadBuildList and SceneManager for files, and then find the objects by path. A malformed
 * file must leave the current scene in place, whereas an asset that fails to load is reported but
 * does not stop the scene.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/scene/build_list.h"

namespace {

using namespace engine;

// An asset without content, enough to test that an asset field is filled or left empty.
struct ProbeAsset : Asset {
    // Ties the type to its loader: the fixture registers the loader under this same string.
    static constexpr const char* kAssetType = "ProbeAsset";
    const char* assetType() const override { return kAssetType; }
};

// A component with a field of every kind a scene file can set.
struct SceneProbe : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Quat turn;
    Color tint;
    // The three references differ in what they accept: any object, a SceneProbe, or a Transform. A
    // path to an object fits all of them, and for the latter two it is resolved to the component
    // on that object.
    Ref<GameObject> target;
    Ref<SceneProbe> peer;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> route;
    std::vector<int> steps;
    AssetRef<ProbeAsset> asset;
    // Not registered as a field, so a scene file cannot set it; it can become true only in awake.
    bool targetSeenInAwake = false;
    // Records whether the reference was already there when awake ran. If fields were filled after
    // waking, this would stay false although target is set later.
    void awake() override { targetSeenInAwake = target.get() != nullptr; }
};

// Another type, so that "the first component of the field's type" has to skip it.
struct OtherProbe : Component {
    int value = 0;
};

}  // namespace

// The names here are the keys allowed under "fields" in the JSON. A key that is not listed is a
// fault, as the "timer" case shows.
PURSUIT_COMPONENT(SceneProbe) {
    t.field("count", &SceneProbe::count);
    t.field("speed", &SceneProbe::speed);
    t.field("flag", &SceneProbe::flag);
    t.field("label", &SceneProbe::label);
    t.field("size", &SceneProbe::size);
    t.field("offset", &SceneProbe::offset);
    t.field("turn", &SceneProbe::turn);
    t.field("tint", &SceneProbe::tint);
    t.field("target", &SceneProbe::target);
    t.field("peer", &SceneProbe::peer);
    t.field("anchor", &SceneProbe::anchor);
    t.field("route", &SceneProbe::route);
    t.field("steps", &SceneProbe::steps);
    t.field("asset", &SceneProbe::asset);
}

PURSUIT_COMPONENT(OtherProbe) { t.field("value", &OtherProbe::value); }

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stands in for a real loader: the path "missing" gives a null asset and an error text,
        // and other paths give a new ProbeAsset. The error text turns up word for word at the end
        // of the scene's own message.
        assets::registerLoader(ProbeAsset::kAssetType, [](const std::string& path, std::string& error) {
            if (path == "missing") {
                error = "no asset 'missing'";
                return std::shared_ptr<Asset>();
            }
            // The path is not stored here, yet a test expects asset->path to be "probe/one", so it
            // is filled in outside the loader.
            return std::shared_ptr<Asset>(std::make_shared<ProbeAsset>());
        });
    }
    // Drops the assets a test has loaded, so the next one goes through its loader again.
    void TearDown() override { assets::clearCache(); }

    // Finds inactive objects as well, which Root/Hidden needs. Gives null both when there is no
    // such object and when it has no SceneProbe.
    SceneProbe* probe(const char* path) {
        GameObject* go = findIncludingInactive(path);
        return go ? go->getComponent<SceneProbe>() : nullptr;
    }

    Runtime runtime_;
};

// Has one deliberate fault: the target of Second refers to "#main", the id of a component, where
// an object is wanted. The rest is valid and covers references by path, by id, by "Path:Type" and
// to objects that come later in the file.
const char* kFullScene = R"({ "objects": [
  { "name": "Root", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [ { "type": "OtherProbe" }, { "type": "SceneProbe", "id": "main", "fields": {
      "count": 7, "speed": 2.5, "flag": true, "label": "Hello", "size": [4, 5], "offset": [1, 0, -1],
      "turn": [0, 180, 0], "tint": "#ff000080", "target": { "ref": "Root/Hidden" },
      "peer": { "ref": "#later" }, "anchor": { "ref": "Root/Hidden" },
      "route": [ { "ref": "Root" }, null, { "ref": "#hiddenObject" } ], "steps": [3, 2, 1],
      "asset": { "asset": "probe/one" } } } ],
    "children": [
      { "name": "Hidden", "id": "hiddenObject", "active": false, "position": [0, 0, 1],
        "components": [ { "type": "SceneProbe", "id": "later", "enabled": false,
                          "fields": { "peer": { "ref": "Root:SceneProbe" } } } ] } ] },
  { "name": "Second", "components": [ { "type": "SceneProbe", "fields": { "peer": { "ref": "Root" },
      "target": { "ref": "#main" } } } ] }
] })";

// First loads the scene with its fault, then a corrected copy, and compares the objects with the
// text field by field.
TEST_F(SceneFileTest, BuildsObjectsAndEveryFieldKind) {
    SceneLoadResult r = loadSceneText(kFullScene, "full.json", 4);
    // "#main" names a component where an object is wanted.
    ASSERT_FALSE(r.ok);
    // The full text is compared, so the valid references in the same file must not be reported.
    EXPECT_EQ(
        r.error,
        "full.json: /objects/1/components/0/fields/target: \"#main\" names a component; the field takes an object");

    std::string fixed = kFullScene;
    // Replaces 7 characters, the five of #main and its two quotes. The component's own "id":
    // "main" has no hash and is not matched.
    fixed.replace(fixed.find("\"#main\""), 7, "\"#hiddenObject\"");
    r = loadSceneText(fixed, "full.json", 4);
    ASSERT_TRUE(r.ok) << r.error;
    // The third argument of loadSceneText becomes the build index of the active scene.
    EXPECT_EQ(SceneManager::activeBuildIndex(), 4);

    GameObject* root = find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer, 8);
    EXPECT_EQ(root->transform().localPosition(), Vec3(1, 2, 3));
    // The file gives degrees but the rotation is read back through a conversion, so a small
    // tolerance is allowed.
    EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root->transform().localScale(), Vec3(2, 2, 2));
    GameObject* hidden = findIncludingInactive("Root/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    // The plain find passes over inactive objects, so the same path that was found above gives
    // null here.
    EXPECT_EQ(find("Root/Hidden"), nullptr);

    SceneProbe* p = probe("Root");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "Hello");
    EXPECT_EQ(p->size, Vec2(4, 5));
    EXPECT_EQ(p->offset, Vec3(1, 0, -1));
    EXPECT_NEAR(p->turn.eulerAngles().y, 180, 1e-3);
    EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(p->tint.g, 0.0f);
    // The last two hex digits are alpha: 80 is 128, and 128/255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->target.get(), hidden);
    EXPECT_EQ(p->peer.get(), probe("Root/Hidden"));  // a forward reference by component id
    // Hidden lists no Transform among its components; the reference resolves to the one the object
    // has anyway.
    EXPECT_EQ(p->anchor.get(), &hidden->transform());
    // Checked with ASSERT because the next lines index the list. The null entry in the middle
    // keeps its place, so there are 3 elements and not 2.
    ASSERT_EQ(p->route.size(), 3u);
    EXPECT_EQ(p->route[0].get(), root);
    EXPECT_EQ(p->route[1].get(), nullptr);
    EXPECT_EQ(p->route[2].get(), hidden);
    EXPECT_EQ(p->steps, (std::vector<int>{3, 2, 1}));
    // ASSERT again, as the next line reads through the pointer.
    ASSERT_NE(p->asset, nullptr);
    EXPECT_EQ(p->asset->path, "probe/one");
    // Fields were set before awake ran.
    EXPECT_TRUE(p->targetSeenInAwake);

    SceneProbe* inner = probe("Root/Hidden");
    EXPECT_FALSE(inner->enabled());
    EXPECT_FALSE(inner->awoken());              // its object is inactive
    EXPECT_EQ(inner->peer.get(), p);            // "Path:Type" skips the OtherProbe before it
    EXPECT_EQ(probe("Second")->peer.get(), p);  // an object path: its first SceneProbe
}

// One small malformed scene for each kind of fault. The place is written as a path of keys and
// indices into the JSON, such as /objects/0/layer.
TEST_F(SceneFileTest, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        // Compared as the beginning of the message, so a case may leave out the wording that
        // follows.
        const char* fault;
    };
    // Two position cases differ by size: 1e390 is too big for a double and fails as JSON, while
    // 1e39 fits a double but exceeds the float limit of about 3.4e38 and fails at the position. A
    // count of 3000000000 fails in the same manner against the 32-bit int.
    const Case cases[] = {
        {"[1, 2", "bad.json: not JSON: parse error at line 1, column 6"},
        {R"({"objects": [{"name": "A", "position": [1e390, 0, 0]}]})", "bad.json: not JSON: number overflow"},
        {R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
         "bad.json: /objects/0/position: expected [x, y, z]"},
        {"[]", "bad.json: /: a scene file is a JSON object"},
        {R"({"objects": {}})", "bad.json: /objects: \"objects\" must be a list"},
        {R"({"objects": [], "extra": 1})", "bad.json: /extra: unknown key \"extra\""},
        {R"({"objects": [{"tag": "A"}]})", "bad.json: /objects/0: missing \"name\""},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "bad.json: /objects/0/layer: a layer is 0..31"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "bad.json: /objects/0/position: expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         "bad.json: /objects/0/components/0/type: the transform is given by"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"timer": 1}}]}]})",
         "bad.json: /objects/0/components/0/fields/timer: SceneProbe has no field \"timer\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"count": 1.5}}]}]})",
         "bad.json: /objects/0/components/0/fields/count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"count": 3000000000}}]}]})",
         "bad.json: /objects/0/components/0/fields/count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"flag": 1}}]}]})",
         "bad.json: /objects/0/components/0/fields/flag: expected true or false"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"tint": "#12"}}]}]})",
         "bad.json: /objects/0/components/0/fields/tint: expected a colour"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"steps": [1, "x"]}}]}]})",
         "bad.json: /objects/0/components/0/fields/steps/1: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"target": "A"}}]}]})",
         "bad.json: /objects/0/components/0/fields/target: expected {\"ref\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"target": {"ref": "A/B"}}}]}]})",
         "bad.json: /objects/0/components/0/fields/target: no object at the path \"A/B\" in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"peer": {"ref": "#x"}}}]}]})",
         "bad.json: /objects/0/components/0/fields/peer: no object or component with the id \"x\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "OtherProbe"}, {"type": "SceneProbe", "fields": {"peer": {"ref": "A:OtherProbe"}}}]}]})",
         "bad.json: /objects/0/components/1/fields/peer: OtherProbe is not a SceneProbe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "OtherProbe", "fields": {"value": 1}}]}, {"name": "B", "components": [{"type": "SceneProbe", "fields": {"peer": {"ref": "A"}}}]}]})",
         "bad.json: /objects/1/components/0/fields/peer: \"A\" has no SceneProbe component"},
        {R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         "bad.json: /objects/1/id: the id \"x\" is used twice"},
    };
    // An object of the current scene from before the loads. It would be gone if a failed load had
    // replaced the scene.
    GameObject::create("Before");
    for (const Case& c : cases) {
        SceneLoadResult r = loadSceneText(c.json, "bad.json");
        EXPECT_FALSE(r.ok) << c.json;
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(r.error.rfind(c.fault, 0), 0u) << "got: " << r.error;
        EXPECT_NE(find("Before"), nullptr) << "a failed read must leave the active scene: " << c.json;
    }
}

// Reading goes on after a fault, so an author sees them all in one go. In the file x stands before
// count, but count is expected first: the order within "fields" is not the order of writing, and
// this test fixes it.
TEST_F(SceneFileTest, EveryFaultIsReportedAtOnce) {
    SceneLoadResult r = loadSceneText(
        R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "SceneProbe", "fields": {"x": 1, "count": "2"}}]}]})",
        "two.json");
    EXPECT_EQ(r.error,
              "two.json: /objects/0/components/0/type: unknown component type \"Nope\"\n"
              "two.json: /objects/0/components/1/fields/count: expected a whole number (32 bits)\n"
              "two.json: /objects/0/components/1/fields/x: SceneProbe has no field \"x\"");
}

// The difference from a malformed file: the result is not ok and names the asset, yet the new
// scene is there.
TEST_F(SceneFileTest, AnAssetThatDoesNotLoadLeavesTheFieldAndTheRestIsMade) {
    SceneLoadResult r = loadSceneText(
        R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"asset": {"asset": "missing"}, "count": 3}}]}]})",
        "asset.json");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "asset.json: /objects/0/components/0/fields/asset: no asset 'missing'");
    SceneProbe* p = probe("A");
    ASSERT_NE(p, nullptr);
    // The field keeps its empty reference while count in the same component is still set and awake
    // still runs.
    EXPECT_EQ(p->asset, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_TRUE(p->awoken());
}

// Goes through files on disk: a build list, a direct load, a load in the background, a load that
// fails and a malformed list.
TEST_F(SceneFileTest, BuildListLoadsFilesByIndexAlsoInTheBackground) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test programs running at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("pursuit-build-list-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, so the file is written out and closed at the end of the
    // statement, before it is read below. The scene names carry no directory and are found beside
    // build.json.
    std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Zero", "file": "zero.json"},
                                                        {"name": "One", "file": "one.json"},
                                                        {"name": "Broken", "file": "missing.json"}]})";
    std::ofstream(dir / "zero.json") << R"({"objects": [{"name": "InZero"}]})";
    std::ofstream(dir / "one.json") << R"({"objects": [{"name": "InOne", "components": [{"type": "SceneProbe"}]}]})";

    // Succeeds although the third entry names a file that does not exist; that comes up only when
    // the scene is loaded.
    BuildListResult list = loadBuildList((dir / "build.json").string());
    ASSERT_TRUE(list.ok()) << list.error;
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[1].name, "One");
    // Moves the entries out of the list, so the checks on them have to come before this.
    SceneManager::setBuildList(std::move(list.entries));

    ASSERT_TRUE(runtime_.loadSceneNow(0));
    EXPECT_NE(find("InZero"), nullptr);
    AsyncLoad* load = SceneManager::loadSceneAsync(1);
    // The load finishes through frames, so the loop runs one after each 1 ms pause. The limit of
    // 2000 rounds, at least 2 s, keeps a load that hangs from blocking the tests.
    for (int i = 0; i < 2000 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runtime_.frame(1 / 60.0f);
    }
    ASSERT_TRUE(load->isDone());
    // The scene has the name given in the build list, not that of its file.
    EXPECT_EQ(SceneManager::activeScene().name(), "One");
    EXPECT_NE(findObjectOfType<SceneProbe>(), nullptr);

    // The missing file shows up here, through the return value and lastLoadError.
    EXPECT_FALSE(runtime_.loadSceneNow(2));
    EXPECT_NE(runtime_.lastLoadError().find("missing.json: cannot open the scene file"), std::string::npos);
    // The scene loaded before is still active after the failure.
    EXPECT_NE(find("InOne"), nullptr);

    std::ofstream(dir / "bad.json") << R"({"scenes": [{"name": "X"}]})";
    // Expects the message to begin with the full path of the list, followed by the place of the
    // entry that lacks "file".
    EXPECT_EQ(loadBuildList((dir / "bad.json").string()).error,
              (dir / "bad.json").string() + ": /scenes/0: expected {\"name\": ..., \"file\": ...}");
    fs::remove_all(dir);
}

}  // namespace
