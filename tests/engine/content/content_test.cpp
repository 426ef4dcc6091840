/*
 * Loads JSON content from a temporary folder and checks the assets, templates and scenes that come
 * out of it, as well as the error texts left by faulty files. The fixture writes a small base set
 * of files and starts a world over that folder; a test may then write more files, load them by
 * path without the extension, and look at the objects made or at the database's error list.
 * Loading a template does not yet build it, so errors in its body show up only after Root() has
 * been called or the whole folder has been loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentCache.h"
#include "engine/content/Template.h"
#include "engine/render/Mesh.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/ResponseList.h"
#include "support/TestWorld.h"

namespace content_test {

using engine::Handle;
using engine::Object;
using engine::World;

// The order must match the list of names given to SQUAD_ENUM_NAMES below, since names and values
// are paired by position.
enum class Heading { N, E, S, W };

// The component that the JSON fills. It has plain values, an enum, a list, handles to an object
// and to a component, asset pointers and response lists, so one template can exercise all these
// kinds of field.
struct Tally : engine::Component {
  int count = 0;
  float speed = 1;
  std::string label;
  Heading heading = Heading::N;
  std::vector<int> values;
  Handle<Object> target;
  Handle<Tally> peer;
  // Assets are held by plain pointer and shared: two clones of a template point at the same
  // channel, whereas the handles above are redirected for each clone.
  engine::VoidEventChannel* onHit = nullptr;
  engine::Variable<int>* score = nullptr;
  // The calls in onDone take their arguments from the JSON. A call in onCount marked "dynamic"
  // instead receives the int given to Invoke.
  engine::ResponseList<> onDone;
  engine::ResponseList<int> onCount;

  void Add(int n) { count += n; }
  void Reset() { count = 0; }

  // The strings here are the contract with the JSON: a key that is not registered is reported as
  // an unknown field, and a response can call only an operation that its target knows by name.
  // Renaming one means changing the JSON in the tests and the expected error texts too.
  static void Reflect(engine::ClassBuilder<Tally>& c) {
    c.Field("count", &Tally::count)
        .Field("speed", &Tally::speed)
        .Field("label", &Tally::label)
        .Field("heading", &Tally::heading)
        .Field("values", &Tally::values)
        .Field("target", &Tally::target)
        .Field("peer", &Tally::peer)
        .Field("onHit", &Tally::onHit)
        .Field("score", &Tally::score)
        .Field("onDone", &Tally::onDone)
        .Field("onCount", &Tally::onCount)
        .Method("Add", &Tally::Add)
        .Method("Reset", &Tally::Reset);
  }
};

// The registry is built on the first call and then shared by all the worlds in these tests.
// Handing it out as const keeps a test from adding types that others would see.
std::shared_ptr<const engine::TypeRegistry> Types() {
  static auto registry = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    engine::RegisterClass<Tally, engine::Component>(*r, "Tally");
    return r;
  }();
  return registry;
}

}  // namespace content_test

// Gives each enumerator its JSON text by position, so "E" reads as Heading::E. The same names, in
// the same order, appear in the "one of N E S W" error.
SQUAD_ENUM_NAMES(content_test::Heading, "N", "E", "S", "W");

namespace content_test {

class ContentTest : public ::testing::Test {
 protected:
  // Declared before the world, so it is destroyed after it: the folder outlives the world that
  // reads from it.
  testing_support::TempDir dir;
  std::unique_ptr<World> world;

  void SetUp() override {
    dir.Write("channels/onHit.json", R"({"type": "VoidEventChannel"})");
    dir.Write("channels/scoreChanged.json", R"({"type": "IntEventChannel"})");
    dir.Write("variables/score.json",
              R"({"type": "IntVariable", "value": 3, "changed": "channels/scoreChanged"})");
    // Paths starting with "/" count from the template's own root, so "/Gun" is the child. The
    // field's type decides what is taken from there: target gets the object, peer gets the Tally
    // on it. "/Gun:Tally" names the component outright.
    dir.Write("templates/unit.json", R"({
      "type": "Template",
      "root": {
        "name": "Unit", "position": [1, 0, 2],
        "components": [
          {"type": "Tally", "count": 2, "label": "root", "heading": "E", "values": [1, 2, 3],
           "target": "/Gun", "peer": "/Gun", "onHit": "channels/onHit", "score": "variables/score",
           "onDone": [{"target": "/Gun", "call": "Add", "args": [5]},
                      {"target": "/Gun", "call": "SetActive", "args": [false]}],
           "onCount": [{"target": "/Gun:Tally", "call": "Add", "dynamic": true}]}
        ],
        "children": [
          {"name": "Gun", "position": [0, 1, 0], "components": [{"type": "Tally", "label": "gun"}]}
        ]
      }
    })");
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = dir.Path();
    config.types = Types();
    world = std::make_unique<World>(config);
  }
};

TEST_F(ContentTest, TemplatesInstantiateWithTheirFieldsAndInnerReferencesRedirected) {
  auto* unit = world->Assets().Load<engine::Template>("templates/unit");
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(world->Assets().Errors().empty()) << world->Assets().Errors().front();
  // The prototype stays inactive; only what Instantiate makes from it takes part in the world.
  EXPECT_FALSE(unit->Root()->ActiveInHierarchy());

  Object* a = world->Instantiate(*unit);
  // The position and rotation given here replace the root's own, while the first clone keeps x = 1
  // from the JSON. The child's offset still applies, so this Gun ends at height 0 + 1 = 1.
  Object* b = world->Instantiate(*unit, {5, 0, 5}, engine::EulerDegrees({0, 90, 0}));
  auto* ta = a->GetComponent<Tally>();
  auto* tb = b->GetComponent<Tally>();
  EXPECT_EQ(a->Name(), "Unit(Clone)");
  EXPECT_EQ(ta->count, 2);
  EXPECT_EQ(ta->heading, Heading::E);
  EXPECT_EQ(ta->values, (std::vector<int>{1, 2, 3}));
  // Both clones were made from one "/Gun" reference, yet each handle must lead to the clone's own
  // child. A handle copied unchanged would lead back into the prototype.
  EXPECT_EQ(ta->target.Get(), a->Find("Gun"));
  EXPECT_EQ(tb->target.Get(), b->Find("Gun"));
  EXPECT_EQ(ta->peer.Get(), a->Find("Gun")->GetComponent<Tally>());
  EXPECT_EQ(ta->onHit, tb->onHit);  // assets are shared
  EXPECT_EQ(ta->score->Value(), 3);
  EXPECT_NEAR(b->Find("Gun")->GetTransform().Position().y, 1, 1e-5);
  EXPECT_NEAR(a->GetTransform().Position().x, 1, 1e-5);

  // Runs both calls in order on the first clone's Gun: Add(5) takes its count from 0 to 5, then
  // SetActive(false) switches it off. The other clone's Gun must stay active.
  ta->onDone.Invoke();
  EXPECT_EQ(a->Find("Gun")->GetComponent<Tally>()->count, 5);
  EXPECT_FALSE(a->Find("Gun")->ActiveSelf());
  EXPECT_TRUE(b->Find("Gun")->ActiveSelf());
  // The 4 is passed on as the argument of Add, giving 5 + 4 = 9. The call arrives although the Gun
  // was switched off just before.
  ta->onCount.Invoke(4);
  EXPECT_EQ(a->Find("Gun")->GetComponent<Tally>()->count, 9);
}

// A template points at its assets, but loads them (and builds its prototype) only when first
// asked for; a cache reading when used finds files as they are asked for, listing the folder only
// for the whole list.
TEST_F(ContentTest, TemplatesBuildOnFirstUseFromContentReadWhenUsed) {
  auto cache = engine::ContentCache::Read(dir.Path(), {}, engine::AssetDatabase::kMaxContentFileBytes,
                                          engine::ContentCache::Reading::WhenUsed);
  // Written after the cache was made, so it can be found only if the cache looks at the folder at
  // the time of asking.
  dir.Write("templates/late.json", R"({"type": "Template", "root": {"name": "Late"}})");
  engine::WorldConfig config = testing_support::QuietConfig();
  config.types = Types();
  config.content = cache;
  config.contentDir = dir.Path();
  World shared(config);
  auto* unit = shared.Assets().Load<engine::Template>("templates/unit");
  ASSERT_TRUE(unit);
  EXPECT_FALSE(unit->Built());
  // Has() tells whether an asset is already loaded. The template refers to this variable, but the
  // reference is followed only when Root() builds the prototype.
  EXPECT_FALSE(shared.Assets().Has("variables/score"));
  ASSERT_TRUE(unit->Root());
  EXPECT_TRUE(unit->Built());
  EXPECT_TRUE(shared.Assets().Has("variables/score"));
  EXPECT_EQ(shared.Instantiate(*unit)->GetComponent<Tally>()->score->Value(), 3);

  auto* late = shared.Assets().Load<engine::Template>("templates/late");
  ASSERT_TRUE(late && late->Root());
  EXPECT_EQ(late->Root()->Name(), "Late");
  // A path that climbs out of the folder gives nothing, just like a name that has no file.
  EXPECT_FALSE(cache->Find("../content_test.json"));
  EXPECT_FALSE(cache->Find("templates/missing.json"));
  // The list includes late.json, is sorted by path and keeps the extensions, unlike the paths
  // given to Load.
  EXPECT_EQ(cache->Files(), (std::vector<std::string>{"channels/onHit.json", "channels/scoreChanged.json",
                                                      "templates/late.json", "templates/unit.json",
                                                      "variables/score.json"}));
}

TEST_F(ContentTest, AMisspeltFieldNamesTheFileAndThePath) {
  dir.Write("templates/bad.json", R"({"type": "Template", "root": {"components": [{"type": "Tally", "cuont": 1}]}})");
  auto* bad = world->Assets().Load<engine::Template>("templates/bad");
  ASSERT_TRUE(bad);
  EXPECT_TRUE(world->Assets().Errors().empty()) << "a template is built, and checked, when first asked for";
  // Called for its side effect: building the prototype is what checks the fields. The error path
  // then leads through the JSON, with 0 as the index in the components array.
  bad->Root();
  ASSERT_EQ(world->Assets().Errors().size(), 1u);
  EXPECT_EQ(world->Assets().Errors()[0],
            "content/templates/bad.json: /root/components/0/cuont: unknown field 'cuont'");
}

TEST_F(ContentTest, WrongTypesBrokenReferencesAndMalformedFilesAreReported) {
  // Many faults sit in one template on purpose: the reader must carry on after each error, so that
  // a single build reports them all.
  dir.Write("templates/wrong.json", R"({"type": "Template", "root": {"components": [
      {"type": "Tally", "count": "two", "heading": "Up", "target": "/Nowhere", "onHit": "channels/none",
       "score": "channels/onHit", "onDone": [{"target": "/", "call": "Fly"}]},
      {"type": "Jetpack"}]}})");
  // The text breaks off in the middle of an object. That is noticed while parsing, so Load alone
  // reports it, without a call to Root().
  dir.Write("templates/broken.json", R"({"type": "Template", "root": {)");
  auto* wrong = world->Assets().Load<engine::Template>("templates/wrong");
  ASSERT_TRUE(wrong);
  wrong->Root();  // built, and checked, when first asked for
  world->Assets().Load("templates/broken");
  const auto& errors = world->Assets().Errors();
  // Looks for a part of a text in any error, so the checks depend neither on the order of the
  // errors nor on how many there are.
  auto has = [&](const std::string& text) {
    for (auto& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("wrong.json: /root/components/0/count: expected an integer, found string"));
  EXPECT_TRUE(has("/root/components/0/heading: unknown value 'Up' (one of N E S W)"));
  EXPECT_TRUE(has("/root/components/0/target: broken reference '/Nowhere': no such object"));
  EXPECT_TRUE(has("/root/components/0/onHit: no asset 'channels/none'"));
  EXPECT_TRUE(has("/root/components/0/score: asset 'channels/onHit' is not of the expected kind"));
  EXPECT_TRUE(has("/root/components/0/onDone/0/call: '/' has no operation 'Fly'"));
  EXPECT_TRUE(has("/root/components/1/type: unknown component type 'Jetpack'"));
  EXPECT_TRUE(has("content/templates/broken.json: malformed JSON"));
}

// Values the fields cannot hold are named errors, never a throw past the loader or a silent wrap.
TEST_F(ContentTest, OutOfRangeNumbersAndBadColoursAreNamedErrors) {
  // The numbers lie just past different limits. 1e999 is too large even for a double, so the
  // parser itself refuses it; 1e39 fits a double but not a float, whose largest value is about
  // 3.4e38. 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, and 18446744073709551615 would
  // turn into -1.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type": "IntVariable", "value": 1e999})", "content/variables/bad.json: malformed JSON"},
      {R"({"type": "IntVariable", "value": 4294967297})", "content/variables/bad.json: /value: the integer 4294967297 is out of range"},
      {R"({"type": "IntVariable", "value": -4294967297})", "/value: the integer -4294967297 is out of range"},
      {R"({"type": "IntVariable", "value": 18446744073709551615})", "/value: the integer 18446744073709551615 is out of range"},
      {R"({"type": "FloatVariable", "value": 1e39})", "/value: the number 1e+39 is out of range"},
      {R"({"type": "Material", "color": "#GGGGGG"})", "/color: expected a colour"},
      {R"({"type": "Material", "color": "#12zz!!"})", "/color: expected a colour"},
      {R"({"type": "Material", "color": "#12345"})", "/color: expected a colour"},
      {R"({"type": "Material", "color": [1, 1e39, 0, 1]})", "/color: the number 1e+39 is out of range"},
  };
  for (auto& [text, expected] : cases) {
    world->Assets().ClearErrors();
    // Each case has its own folder and world, so the count of exactly one error below belongs to
    // this text alone.
    testing_support::TempDir local;
    local.Write("variables/bad.json", text);
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = local.Path();
    config.types = Types();
    World fresh(config);
    fresh.Assets().Load("variables/bad");
    ASSERT_EQ(fresh.Assets().Errors().size(), 1u) << text;
    EXPECT_NE(fresh.Assets().Errors()[0].find(expected), std::string::npos) << fresh.Assets().Errors()[0];
  }
  // Heading has the values 0 to 3, so the number 7 names no enumerator.
  dir.Write("templates/heading.json",
            R"({"type": "Template", "root": {"components": [{"type": "Tally", "heading": 7}]}})");
  dir.Write("scenes/Huge.json", R"({"type": "Scene", "objects": [{"position": [1e999, 0, 0]}]})");
  dir.Write("scenes/Untyped.json", R"({"type": false, "objects": []})");
  world->Assets().Load("templates/heading");
  // Root() is not called in this test; loading everything is what brings out the heading
  // template's error, along with those of the two scenes.
  world->Assets().LoadAll();
  const auto& errors = world->Assets().Errors();
  auto has = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("content/templates/heading.json: /root/components/0/heading: the value 7 is out of range"));
  EXPECT_TRUE(has("content/scenes/Huge.json: malformed JSON"));
  EXPECT_TRUE(has("content/scenes/Untyped.json"));  // a type that is not a text: an error, not a throw
}

// Red is in the highest byte and alpha in the lowest. Six digits mean full alpha, so "#FF8800"
// reads as 0xFF8800FF. Among the refused texts are a sign and a space, which the usual
// number-reading functions would accept.
TEST_F(ContentTest, AColourIsExactlySixOrEightHexDigits) {
  uint32_t rgba = 0;
  EXPECT_TRUE(engine::ParseHexColour("#FF8800", rgba));
  EXPECT_EQ(rgba, 0xFF8800FFu);
  EXPECT_TRUE(engine::ParseHexColour("#ff880080", rgba));
  EXPECT_EQ(rgba, 0xFF880080u);
  for (const char* bad : {"#GGGGGG", "#12zz!!", "FF8800", "#FF880", "#+F8800", "# F8800", "#FF8800A"})
    EXPECT_FALSE(engine::ParseHexColour(bad, rgba)) << bad;
}

TEST_F(ContentTest, ScenesResolveReferencesBetweenRootsAndNestTemplates) {
  // In a scene the first part of a path is the name of a root object. Manager refers to Spawn,
  // which comes later in the list, so references can be resolved only once all the roots exist.
  // The keys in "set" name a component on the root, or a child and its component as in
  // "Gun:Tally".
  dir.Write("scenes/Main.json", R"({"type": "Scene", "objects": [
      {"name": "Manager", "components": [{"type": "Tally", "target": "/Spawn/Gun", "peer": "/Spawn:Tally"}]},
      {"name": "Spawn", "template": "templates/unit", "position": [3, 0, 0],
       "set": {"Tally": {"count": 10}, "Gun:Tally": {"label": "changed"}}}
  ]})");
  engine::Scene* scene = world->LoadSceneNow("Main");
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(world->Assets().Errors().empty()) << world->Assets().Errors().front();
  Object* manager = scene->FindRoot("Manager");
  Object* spawn = scene->FindRoot("Spawn");
  ASSERT_TRUE(manager && spawn);
  auto* m = manager->GetComponent<Tally>();
  EXPECT_EQ(m->target.Get(), spawn->Find("Gun"));
  EXPECT_EQ(m->peer.Get(), spawn->GetComponent<Tally>());
  EXPECT_EQ(spawn->GetComponent<Tally>()->count, 10);
  EXPECT_EQ(spawn->GetComponent<Tally>()->target.Get(), spawn->Find("Gun"));  // kept from the template
  EXPECT_EQ(spawn->Find("Gun")->GetComponent<Tally>()->label, "changed");
  // The position in the scene entry replaces the template's own x of 1.
  EXPECT_NEAR(spawn->GetTransform().Position().x, 3, 1e-5);
  EXPECT_TRUE(spawn->ActiveInHierarchy());
}

TEST_F(ContentTest, VariablesKeepTheirValueForTheRun) {
  auto* score = world->Assets().Load<engine::Variable<int>>("variables/score");
  ASSERT_NE(score, nullptr);
  int heard = 0;
  // The channel was reached through the variable's "changed" reference, so hearing 8 shows that
  // the reference was resolved and that SetValue raises it.
  score->changed->Register(this, nullptr, [&](const int& v) { heard = v; });
  score->SetValue(8);
  EXPECT_EQ(heard, 8);
  // Loading again returns the asset already in memory, with its current value, and does not read
  // the 3 from the file again.
  EXPECT_EQ(world->Assets().Load<engine::Variable<int>>("variables/score")->Value(), 8);
  EXPECT_EQ(score->InitialValue(), 3);
}

}  // namespace content_test

namespace content_test {

// These paths need no content file: the mesh is made when first asked for and the same pointer is
// returned afterwards. An unknown name gives null and fills in the error text passed by the
// caller.
TEST(BuiltinAssets, PrimitiveMeshesAreMadeOnFirstUseByPath) {
  engine::World world(testing_support::QuietConfig());
  std::string error;
  auto* cube = dynamic_cast<engine::Mesh*>(world.Assets().Load("builtin/cube", &error));
  ASSERT_NE(cube, nullptr);
  EXPECT_GT(cube->TriangleCount(), 0u);
  EXPECT_EQ(world.Assets().Load("builtin/cube"), cube);
  EXPECT_EQ(world.Assets().Load("builtin/teapot", &error), nullptr);
  EXPECT_EQ(error, "no asset 'builtin/teapot'");
}

}  // namespace content_test
