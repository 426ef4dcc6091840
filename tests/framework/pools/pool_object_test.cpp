/*
 * Checks the pool asset that hands out copies of a template in a live world. The generic pool
 * inside it tracks VL_Pooled components, while activation and destruction of the objects feed back
 * into it: a copy switched off elsewhere is recycled, and one destroyed elsewhere is removed. The
 * tests therefore act both through the asset and directly on the objects, and expect each change
 * to be counted once. Custom pool scenes, scene unloads and building from authored files are
 * covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/pools/VL_PoolInitializer.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace pool_object_test {

using engine::Object;
using engine::World;
using Vorlund::VL_PoolObject;
using Vorlund::VL_Pooled;

// Counts how often its copy is enabled and disabled.
struct Probe : engine::Component {
  // Each copy has its own counters, so a hand-over that switches an object off and on again cannot
  // pass unseen.
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Built once and shared by the worlds of all tests here; it adds Probe to the engine and framework
// types.
std::shared_ptr<const engine::TypeRegistry> Types() {
  static auto registry = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    Vorlund::RegisterFrameworkTypes(*r);
    engine::RegisterClass<Probe, engine::Component>(*r, "Probe");
    return r;
  }();
  return registry;
}

class PoolObjectTest : public ::testing::Test {
 protected:
  // The types have to be in the config when the world is constructed, so a lambda prepares it in
  // place. The world is declared first because the members below are made from it.
  World world{[] {
    auto config = testing_support::QuietConfig();
    config.types = Types();
    return config;
  }()};
  engine::Scene* level = world.CreateScene("Level");
  engine::Template* bullet = world.Assets().Create<engine::Template>("templates/bullet");
  int created = 0;
  int beforeDestroy = 0;

  // Probe sits on the template's root, so each copy arrives with one.
  void SetUp() override {
    world.SetActiveScene(level);
    Object& root = bullet->CreateRoot(world, "Bullet");
    root.AddComponent<Probe>();
  }

  // Nothing is made until Init or the first Get, so a test can still change the settings of the
  // returned asset. Both hooks count into the fixture, and a test may replace them.
  VL_PoolObject* MakePool(const std::string& path, int capacity, int backlog) {
    auto* pool = world.Assets().Create<VL_PoolObject>(path);
    pool->SetTemplate(bullet);
    pool->capacity = capacity;
    pool->backlog = backlog;
    pool->SetOnCreate([this](Object&) { ++created; });
    pool->SetBeforeDestroy([this](Object&) { ++beforeDestroy; });
    return pool;
  }
};

TEST_F(PoolObjectTest, BacklogCopiesAreParkedAndCountCountsOnlyActives) {
  VL_PoolObject* pool = MakePool("pools/bullets", 5, 2);
  pool->Init();
  EXPECT_EQ(created, 2);
  // The asset's Count covers copies in use, while the inner pool's Count includes parked ones: 0
  // against 2.
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(pool->GetPool()->Count(), 2);
  EXPECT_EQ(pool->Capacity(), 5);

  Object* a = pool->Get({1, 2, 3}, engine::EulerDegrees({0, 90, 0}));
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_NEAR(a->GetTransform().Position().y, 2, 1e-5);
  EXPECT_NEAR(a->GetTransform().EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(created, 2);  // an inactive copy was reused
  Object* b = pool->Get();
  Object* c = pool->Get();
  // Two of the three requests used the backlog, so one new copy was made: 2 + 1 = 3.
  EXPECT_EQ(created, 3);
  EXPECT_EQ(pool->Count(), 3);
  EXPECT_EQ(pool->GetPool()->Count(), 3);
  EXPECT_EQ(pool->ActiveObjects(), (std::vector<Object*>{a, b, c}));
}

// The create hook runs while Init is still filling the pool, so Get is called before the pool is
// ready.
TEST_F(PoolObjectTest, AskingForACopyWhileTheBacklogIsMadeGetsNone) {
  VL_PoolObject* pool = MakePool("pools/bullets", 5, 2);
  std::vector<Object*> got;
  // Replaces the counting hook; each of the two backlog copies asks for another one as it is made.
  pool->SetOnCreate([&](Object&) { got.push_back(pool->Get()); });
  pool->Init();
  // Both requests give null, and the backlog still ends at exactly two. Serving them would have
  // changed the pool in the middle of its own filling.
  EXPECT_EQ(got, (std::vector<Object*>{nullptr, nullptr}));
  EXPECT_EQ(pool->GetPool()->InactivesCount(), 2);
}

TEST_F(PoolObjectTest, DeactivatingFromOutsideRecyclesExactlyOnce) {
  VL_PoolObject* pool = MakePool("pools/bullets", 5, 0);
  Object* o = pool->Get();
  Probe* probe = o->GetComponent<Probe>();
  o->SetActive(false);
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(pool->GetPool()->InactivesCount(), 1);
  // The object was already off when the pool heard of it, so the pool must not switch it off a
  // second time.
  EXPECT_EQ(probe->disables, 1);
  pool->Recycle(o);  // already back
  EXPECT_EQ(pool->GetPool()->InactivesCount(), 1);

  // Recycling through the asset deactivates it, which re-enters Recycle harmlessly.
  EXPECT_EQ(pool->Get(), o);
  // The backlog is 0, so the first Get made and enabled the copy, and this is the second time it
  // is enabled.
  EXPECT_EQ(probe->enables, 2);
  pool->Recycle(o);
  EXPECT_FALSE(o->ActiveSelf());
  // The nested call adds no further disable: two returns, two disables.
  EXPECT_EQ(probe->disables, 2);
  EXPECT_EQ(pool->GetPool()->Inactives().size(), 1u);
}

// Removal from outside is only recorded by the pool, for an active copy and a parked one alike;
// the hook before destroying is kept for destroys the pool itself begins.
TEST_F(PoolObjectTest, DestroyingFromOutsideRemovesWithoutBeforeDestroy) {
  VL_PoolObject* pool = MakePool("pools/bullets", 5, 0);
  Object* active = pool->Get();
  Object* parked = pool->Get();
  pool->Recycle(parked);
  world.Destroy(active);
  world.Destroy(parked);
  // Destroyed objects go with the step, so the pool is looked at after it.
  world.Step(0.016f);
  EXPECT_EQ(pool->GetPool()->Count(), 0);
  EXPECT_EQ(beforeDestroy, 0);

  // The pool's own destroys do call it, and then the engine's destroy finds nothing left.
  Object* kept = pool->Get();
  pool->Get();
  pool->Recycle(kept);
  // One active and one parked copy are left, so the hook runs twice. The inner pool is dropped as
  // well, and the next Get builds another.
  pool->Clear();
  EXPECT_EQ(beforeDestroy, 2);
  EXPECT_EQ(pool->GetPool(), nullptr);
  world.Step(0.016f);
  EXPECT_EQ(level->RootCount(), 0u);
  ASSERT_NE(pool->Get(), nullptr);  // a fresh pool
  EXPECT_EQ(pool->GetPool()->Count(), 1);
}

// An object is accepted only by the pool it came from, so returning it to the wrong one changes
// neither of them.
TEST_F(PoolObjectTest, ObjectsOfOtherPoolsAndStrangersAreIgnored) {
  VL_PoolObject* mine = MakePool("pools/mine", 5, 0);
  VL_PoolObject* theirs = MakePool("pools/theirs", 5, 0);
  Object* o = theirs->Get();
  Object* stranger = world.CreateObject("stranger");
  // Gives this pool an active copy of its own, so a wrong Recycle or Remove would have something
  // to take.
  mine->Get();
  // The cast gives the list a single element type; a bare nullptr would not let it be deduced.
  for (Object* x : {o, stranger, static_cast<Object*>(nullptr)}) {
    mine->Recycle(x);
    mine->Remove(x);
  }
  EXPECT_EQ(mine->Count(), 1);
  EXPECT_EQ(mine->GetPool()->Count(), 1);
  EXPECT_EQ(theirs->Count(), 1);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_EQ(beforeDestroy, 0);
}

TEST_F(PoolObjectTest, AFullPoolTakesBackItsOldestActiveCopy) {
  VL_PoolObject* pool = MakePool("pools/bullets", 2, 0);
  Object* a = pool->Get();
  Object* b = pool->Get();
  Probe* probe = a->GetComponent<Probe>();
  EXPECT_EQ(pool->Get(), a);
  EXPECT_TRUE(a->ActiveSelf());
  // The copy passes straight to its next user without being switched off, so OnDisable cannot be
  // relied on to reset it between the two.
  EXPECT_EQ(probe->disables, 0);
  EXPECT_EQ(pool->ActiveObjects(), (std::vector<Object*>{b, a}));
  EXPECT_EQ(created, 2);
}

// The list names what stays. Naming all copies changes nothing, and an empty list recycles
// everything.
TEST_F(PoolObjectTest, RecycleAllButSparesTheListedObjects) {
  VL_PoolObject* pool = MakePool("pools/bullets", 5, 0);
  std::vector<Object*> all{pool->Get(), pool->Get(), pool->Get()};
  pool->RecycleAllBut(all);
  EXPECT_EQ(pool->Count(), 3);
  pool->RecycleAllBut({all[1]});
  EXPECT_EQ(pool->ActiveObjects(), (std::vector<Object*>{all[1]}));
  // The recycled copies are parked oldest first, so all[2] is on top and would be reused before
  // all[0].
  EXPECT_EQ(pool->GetPool()->Inactives(), (std::vector<VL_PoolObject::Element>{all[0]->GetComponent<VL_Pooled>(),
                                                                                 all[2]->GetComponent<VL_Pooled>()}));
  pool->RecycleAllBut({});
  EXPECT_EQ(pool->Count(), 0);
}

// Copies of two templates must not mix in one pool, so a new template is refused until Clear has
// dropped the old pool.
TEST_F(PoolObjectTest, TheTemplateIsFixedWhileAPoolExists) {
  VL_PoolObject* pool = MakePool("pools/bullets", 5, 0);
  auto* other = world.Assets().Create<engine::Template>("templates/other");
  other->CreateRoot(world, "Other");
  pool->Get();
  pool->SetTemplate(other);
  EXPECT_EQ(pool->Template(), bullet);
  pool->Clear();
  pool->SetTemplate(other);
  EXPECT_EQ(pool->Template(), other);
  EXPECT_EQ(pool->Get()->Name(), "Other(Clone)");

  // With no template, or one without a root, Get gives null and leaves no half-built pool behind.
  auto* none = world.Assets().Create<VL_PoolObject>("pools/none");
  EXPECT_EQ(none->Get(), nullptr);
  EXPECT_EQ(none->GetPool(), nullptr);
  none->SetTemplate(world.Assets().Create<engine::Template>("templates/empty"));  // a template of nothing
  EXPECT_EQ(none->Get(), nullptr);
  EXPECT_EQ(none->GetPool(), nullptr);
}

// Returned copies go back to the pool's scene when they are roots, but stay where they are when
// someone has given them a parent.
TEST_F(PoolObjectTest, ACustomScenePoolParksRootsThereAndChildrenUnderTheirParent) {
  VL_PoolObject* pool = MakePool("pools/bullets", 5, 1);
  pool->useCustomScene = true;
  pool->Init();
  engine::Scene* scene = world.FindScene("POOL: General");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(pool->PoolScene(), scene);
  // The scene is made by Init, and the one backlog copy is its only root.
  EXPECT_EQ(scene->RootCount(), 1u);

  Object* root = pool->Get();
  Object* child = pool->Get();
  Object* holder = world.CreateObject("Gun");
  child->SetParent(holder);
  // Moved out of the pool scene, so finding it there after deactivation shows that the pool
  // brought it back.
  world.MoveObjectToScene(root, level);  // a caller may take it anywhere
  root->SetActive(false);
  child->SetActive(false);
  EXPECT_EQ(root->GetScene(), scene);
  EXPECT_EQ(child->Parent(), holder);
  EXPECT_EQ(pool->GetPool()->InactivesCount(), 2);

  // Pools with the same scene name share the scene.
  VL_PoolObject* second = MakePool("pools/shells", 5, 0);
  second->useCustomScene = true;
  second->Get()->SetActive(false);
  EXPECT_EQ(second->PoolScene(), scene);
  // The two roots are one parked copy from each pool; the child is not among them, as it hangs
  // under Gun.
  EXPECT_EQ(scene->RootCount(), 2u);
}

// The asset lives longer than the scene with its copies, so it must cope with entries whose
// objects are gone.
TEST_F(PoolObjectTest, APoolOutlivesTheUnloadOfItsScene) {
  // Copies of an inactive template never run, so nothing tells the pool when they go.
  bullet->Root()->SetActive(false);
  VL_PoolObject* pool = MakePool("pools/bullets", 5, 2);
  pool->useCustomScene = true;
  pool->Init();
  // Takes one of the two copies and leaves the other parked, so the unload meets one that has run
  // and one that has not.
  Object* live = pool->Get();
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(pool->GetPool()->Count(), 2);
  world.RegisterScene("Next", [](World&, engine::Scene&) {});
  // Loading another scene also takes the pool's scene away, and both copies with it.
  world.LoadSceneNow("Next");
  EXPECT_EQ(pool->PoolScene(), nullptr);
  EXPECT_EQ(pool->Count(), 0);  // the copy that ran left the pool when destroyed

  // The parked copy vanished without notice, so its entry is still listed. Get has to discard it
  // instead of handing it out, then make the scene and a copy anew, which leaves a count of 1.
  Object* again = pool->Get();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->ActiveInHierarchy());
  EXPECT_EQ(again->GetScene()->Name(), "POOL: General");
  EXPECT_EQ(pool->GetPool()->Count(), 1);
}

// Takes the whole path from files to parked copies: the scene holds an initializer, which names a
// pool, which names a template. The null in its list must not stop the rest.
TEST(VLPoolInitializer, BuildsItsPoolsFromAuthoredData) {
  testing_support::TempDir dir;
  dir.Write("templates/bullet.json", R"({"type": "Template", "root": {"name": "Bullet"}})");
  dir.Write("pools/bullets.json",
            R"({"type": "VL_PoolObject", "template": "templates/bullet", "capacity": 4, "backlog": 3,
                "useCustomScene": true, "sceneName": "Bullets"})");
  dir.Write("scenes/Main.json",
            R"({"type": "Scene", "objects": [{"name": "Pools", "components": [
                {"type": "VL_PoolInitializer", "pools": ["pools/bullets", null]}]}]})");
  auto config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  // Uses the game's own type registry, as the type names in the files are looked up there.
  config.types = game::GameTypeRegistry();
  World world(config);
  ASSERT_NE(world.LoadSceneNow("Main"), nullptr);
  // The first error is streamed only if the check fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(world.Assets().Errors().empty()) << world.Assets().Errors().front();
  auto* pool = world.Assets().Load<VL_PoolObject>("pools/bullets");
  // No Get has been called, so a pool that exists here was built by the initializer.
  ASSERT_NE(pool->GetPool(), nullptr);
  EXPECT_EQ(pool->GetPool()->InactivesCount(), 3);
  ASSERT_NE(world.FindScene("POOL: Bullets"), nullptr);
  // The three backlog copies are roots of the scene, whose name is the authored "Bullets" with the
  // pool prefix.
  EXPECT_EQ(world.FindScene("POOL: Bullets")->RootCount(), 3u);
}

}  // namespace pool_object_test
