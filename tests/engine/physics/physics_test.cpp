/*
 * Runs small scenes through the physics world and checks where bodies come to rest, which
 * notifications reach listeners and what rays hit. The fixture owns the world and makes the usual
 * objects: Body gives a collider together with a Rigidbody, while Floor gives a collider alone,
 * which stays where it is. A test sets up its shapes, advances the world by frames and then
 * compares positions within a tolerance. Ray tests need no frames, and their distances can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

namespace physics_test {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Object;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::World;

// Writes down every physics notification it hears.
struct Probe : engine::Component, engine::PhysicsListener {
  std::vector<std::string> log;
  std::vector<engine::Collision> collisions;
  void OnTriggerEnter(Collider& o) override { log.push_back("trigger enter " + o.GetObject().Name()); }
  // Only counted, because the number of stays depends on how many steps the overlap lasts, and the
  // tests compare the log line by line.
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& o) override { log.push_back("trigger exit " + o.GetObject().Name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    log.push_back("collision enter " + c.collider->GetObject().Name());
    collisions.push_back(c);
  }
  void OnCollisionExit(const engine::Collision& c) override {
    log.push_back("collision exit " + c.collider->GetObject().Name());
  }
  int stays = 0;
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world{testing_support::QuietConfig()};
  // Must come after world, since members are initialised in the order they are declared and this
  // reference is taken from it.
  PhysicsWorld& physics = world.Get<PhysicsWorld>();

  // Returns the collider, so a test can still change its shape before the first frame; the
  // Rigidbody is reached through GetComponent.
  template <class C>
  C* Body(const std::string& name, glm::vec3 at, float mass = 1) {
    Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    C* c = o->AddComponent<C>();
    o->AddComponent<Rigidbody>()->mass = mass;
    return c;
  }
  // The box is 1 thick and its centre lies half of that below the wanted surface: top = 1 puts the
  // centre at 0.5, so the box spans 0 to 1.
  BoxCollider* Floor(float top = 0) {
    Object* o = world.CreateObject("Floor");
    o->GetTransform().SetPosition({0, top - 0.5f, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {20, 1, 20};
    return box;
  }
  // Gives 1 for an object standing upright, 0 for one lying on its side and -1 for one upside
  // down.
  static float UpDot(const Object& o) { return glm::dot(o.GetTransform().Up(), glm::vec3(0, 1, 0)); }
};

TEST_F(PhysicsTest, BoxDropsOntoTheGroundPlaneAndSleeps) {
  physics.SetGroundPlane(true, 0);
  BoxCollider* box = Body<BoxCollider>("Box", {0, 3, 0});
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  world.RunFrames(30);
  // The box has 2.5 to fall before it touches. With earth-like gravity that takes about 0.7
  // seconds, and after half a second the speed is about 4.9 downwards.
  EXPECT_LT(rb->Velocity().y, -4.0f) << "still falling after half a second";
  world.RunFrames(270);
  const glm::vec3 p = box->GetTransform().Position();
  // A box of height 1 resting on the plane at 0 has its centre at 0.5.
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_GT(UpDot(box->GetObject()), 0.999f);
  EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(PhysicsTest, PushedCapsuleFallsOverAndComesToRestLying) {
  // A standing body part, as a ragdoll limb is when the animator lets go of it.
  Floor(0);
  // With a height of 2 the centre belongs at 1 when standing, so the capsule starts 0.02 above the
  // floor.
  CapsuleCollider* limb = Body<CapsuleCollider>("Limb", {0, 1.02f, 0}, 2);
  limb->radius = 0.25f;
  limb->height = 2;
  Rigidbody* rb = limb->GetComponent<Rigidbody>();
  // The push acts at height 1.8, well above the centre, so it turns the capsule as well as moving
  // it.
  rb->AddForceAtPosition({3, 0, 0}, {0, 1.8f, 0}, engine::ForceMode::Impulse);
  ASSERT_TRUE(world.RunUntil([&] { return rb->IsSleeping(); }, 60 * 20));
  const glm::vec3 p = limb->GetTransform().Position();
  // When it lies on its side, the centre is one radius above the floor.
  EXPECT_NEAR(p.y, 0.25f, 0.03f) << "lies on its side";
  EXPECT_LT(std::fabs(UpDot(limb->GetObject())), 0.05f);
  EXPECT_GT(p.x, 0.3f) << "fell the way it was pushed";
}

TEST_F(PhysicsTest, BodiesRestOnStaticCollidersAndFallWhenTheyGo) {
  BoxCollider* floor = Floor(1);
  SphereCollider* ball = Body<SphereCollider>("Ball", {0, 4, 0});
  ball->radius = 0.5f;
  Rigidbody* rb = ball->GetComponent<Rigidbody>();
  BoxCollider* crate = Body<BoxCollider>("Crate", {3, 3, 0});
  crate->GetTransform().SetEulerAngles({0, 30, 0});
  Rigidbody* crateBody = crate->GetComponent<Rigidbody>();
  ASSERT_TRUE(world.RunUntil([&] { return rb->IsSleeping() && crateBody->IsSleeping(); }, 600));
  // The floor's surface is at 1, and both the ball's radius and half the crate's height are 0.5,
  // which gives 1.5 for each.
  EXPECT_NEAR(ball->GetTransform().Position().y, 1.5f, 0.02f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 1.5f, 0.02f);
  EXPECT_NEAR(crate->GetTransform().EulerAngles().y, 30.0f, 0.5f);

  // Put somewhere else by code, a sleeping body wakes and falls.
  crate->GetTransform().SetPosition({3, 4, 0});
  // Half a second of falling from 4 is about 1.2, so the crate is below 3 but still in the air
  // above its resting height of 1.5. It is awake for certain at this point.
  world.RunFrames(30);
  EXPECT_FALSE(crateBody->IsSleeping());
  EXPECT_LT(crate->GetTransform().Position().y, 3.0f);

  // There is no ground plane in this test, so nothing else holds the ball. Switching off the
  // collider must also wake a body that was asleep on it.
  floor->SetEnabled(false);
  world.RunFrames(30);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(ball->GetTransform().Position().y, 1.0f);
}

TEST_F(PhysicsTest, BouncinessDecidesTheRebound) {
  for (float bounciness : {0.0f, 1.0f}) {
    World w(testing_support::QuietConfig());
    // Ground and ball get the same bounciness, so the expected rebound does not hinge on how the
    // two values are combined.
    w.Get<PhysicsWorld>().SetGroundPlane(true, 0, 0.6f, bounciness);
    Object* o = w.CreateObject("Ball");
    o->GetTransform().SetPosition({0, 3, 0});
    o->AddComponent<SphereCollider>()->bounciness = bounciness;
    o->AddComponent<Rigidbody>();
    // The highest point counts only after the centre has been below 0.6, which means about the
    // moment of touching. Without that condition the starting height of 3 would pass for a
    // rebound.
    float lowest = 10, highestAfter = 0;
    // At 60 steps a second this is 2.5 seconds: about 0.7 to fall and as long again to rise, so
    // the top of the first bounce is included.
    for (int i = 0; i < 150; ++i) {
      w.Step(1.0f / 60);
      const float y = o->GetTransform().Position().y;
      if (y < lowest) lowest = y;
      if (lowest < 0.6f) highestAfter = std::max(highestAfter, y);
    }
    if (bounciness == 0)
      EXPECT_LT(highestAfter, 0.6f) << "a dead ball stays down";
    else
      EXPECT_GT(highestAfter, 2.0f) << "a lively ball comes back up most of the way";
  }
}

TEST_F(PhysicsTest, TriggersReportEnterStayAndExitToBothSides) {
  // The plane lies far below the zone, which spans 0 to 2, so the ball passes right through the
  // water before it lands. The exact logs below also require that landing adds no line.
  physics.SetGroundPlane(true, -6);
  Object* water = world.CreateObject("Water");
  water->SetTag("Water");
  water->GetTransform().SetPosition({0, 1, 0});
  auto* zone = water->AddComponent<BoxCollider>();
  zone->size = {4, 2, 4};
  zone->isTrigger = true;
  // The water has no Rigidbody, yet its listener must hear the same events as the one on the
  // moving ball.
  Probe* waterProbe = water->AddComponent<Probe>();

  SphereCollider* ball = Body<SphereCollider>("Ball", {0, 6, 0});
  ball->radius = 0.25f;
  Probe* ballProbe = ball->GetObject().AddComponent<Probe>();
  world.RunFrames(150);

  EXPECT_EQ(ballProbe->log, (std::vector<std::string>{"trigger enter Water", "trigger exit Water"}));
  EXPECT_EQ(waterProbe->log, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
  EXPECT_GT(ballProbe->stays, 0);
  EXPECT_TRUE(ballProbe->log.size() == 2 && zone->CompareTag("Water"));
}

TEST_F(PhysicsTest, ATriggerSwitchedOffReportsItsExit) {
  Object* water = world.CreateObject("Water");
  auto* zone = water->AddComponent<SphereCollider>();
  zone->radius = 2;
  zone->isTrigger = true;
  SphereCollider* ball = Body<SphereCollider>("Ball", {0, 0, 0});
  // Without gravity the ball stays at the centre of the zone, so the overlap can end only through
  // the zone being switched off.
  ball->GetComponent<Rigidbody>()->useGravity = false;
  Probe* probe = ball->GetObject().AddComponent<Probe>();
  world.RunFrames(5);
  zone->SetEnabled(false);
  world.RunFrames(5);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"trigger enter Water", "trigger exit Water"}));
}

TEST_F(PhysicsTest, CollisionsReachRunningListenersWithContactPoints) {
  Floor(0);
  // Placed away from the middle of the floor, so the contact's x of 2 shows that the point lies
  // under the ball and is not simply the floor's centre.
  SphereCollider* ball = Body<SphereCollider>("Ball", {2, 2, 0});
  Probe* probe = ball->GetObject().AddComponent<Probe>();
  // A second listener on the same object, switched off before the first frame: the events that
  // reach the first one must pass it by.
  Probe* deaf = ball->GetObject().AddComponent<Probe>();
  deaf->SetEnabled(false);
  world.RunFrames(90);
  ASSERT_FALSE(probe->collisions.empty());
  EXPECT_EQ(probe->log.front(), "collision enter Floor");
  const engine::Collision& hit = probe->collisions.front();
  EXPECT_EQ(hit.thisCollider, ball);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_NEAR(hit.contacts[0].point.x, 2.0f, 0.05f);
  EXPECT_GT(hit.contacts[0].normal.y, 0.99f) << "the normal pushes the ball away from the floor";
  // This is the speed of the approach, so y is negative although the contact stops the ball.
  EXPECT_LT(hit.relativeVelocity.y, -1.0f);
  EXPECT_TRUE(deaf->log.empty());
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnAllowedLayers) {
  auto place = [&](const std::string& name, float z, int layer) {
    Object* o = world.CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition({0, 0, z});
    return o;
  };
  place("Near", 3, 2)->AddComponent<BoxCollider>();
  place("Far", 8, 0)->AddComponent<SphereCollider>()->radius = 1;
  Object* trigger = place("Trigger", 1, 0);
  trigger->AddComponent<BoxCollider>()->isTrigger = true;

  // Distances must still come out in world units. The front of Near is at 3 - 0.5 = 2.5, which is
  // 7.5 from the start at -5; measuring in lengths of the direction would give 3.75.
  const engine::Ray ray{{0, 0, -5}, {0, 0, 2}};  // not unit length on purpose
  engine::RaycastHit hit;
  // With the default arguments triggers count as hits, so the nearest one wins.
  ASSERT_TRUE(physics.Raycast(ray, hit));
  EXPECT_EQ(hit.collider->GetObject().Name(), "Trigger");
  // The mask -1 has every bit set and allows all layers; the final false leaves out triggers.
  ASSERT_TRUE(physics.Raycast(ray, hit, 100, -1, false));
  EXPECT_EQ(hit.collider->GetObject().Name(), "Near");
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

  // Clears only the bit of layer 2, so Near is skipped. The front of Far is at 8 - 1 = 7, and 12
  // from the start, which is why the limit of 11 below finds nothing.
  ASSERT_TRUE(physics.Raycast(ray, hit, 100, ~(1 << 2), false));
  EXPECT_EQ(hit.collider->GetObject().Name(), "Far");
  EXPECT_NEAR(hit.distance, 12.0f, 1e-4f);
  EXPECT_FALSE(physics.Raycast(ray, hit, 11, ~(1 << 2), false)) << "beyond the distance";
  EXPECT_EQ(physics.RaycastAll(ray).size(), 3u);

  // A ray starting inside a collider does not hit it.
  EXPECT_FALSE(physics.Raycast({{0, 0, 8}, {0, 0, 1}}, hit, 100, 1));
}

TEST_F(PhysicsTest, RaycastMeetsTurnedBoxesAndCapsules) {
  Object* o = world.CreateObject("Capsule");
  o->GetTransform().SetPosition({0, 0, 5});
  o->GetTransform().SetEulerAngles({0, 0, 90});  // lying along x
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 4;
  engine::RaycastHit hit;
  // Ends of the segment at x = +-1.5, round ends out to +-2.
  ASSERT_TRUE(physics.Raycast({{1.2f, 0, 0}, {0, 0, 1}}, hit));  // into the cylinder
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // The ray passes 0.3 beside the centre of the round end at x = 1.5. The surface there is
  // sqrt(0.5² - 0.3²) = 0.4 in front of the axis, and 5 - 0.4 = 4.6.
  ASSERT_TRUE(physics.Raycast({{1.8f, 0, 0}, {0, 0, 1}}, hit));  // into a round end
  EXPECT_NEAR(hit.distance, 4.6f, 1e-3f);
  ASSERT_TRUE(physics.Raycast({{3, 0, 5}, {-1, 0, 0}}, hit));  // along the axis
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
  // Passes 0.6 above the axis, just outside the radius of 0.5.
  EXPECT_FALSE(physics.Raycast({{0, 0.6f, 0}, {0, 0, 1}}, hit));

  Object* b = world.CreateObject("Box");
  b->GetTransform().SetPosition({10, 0, 0});
  b->GetTransform().SetEulerAngles({0, 30, 0});
  b->AddComponent<BoxCollider>();
  ASSERT_TRUE(physics.Raycast({{10, 0, -5}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->GetObject().Name(), "Box");
  // The ray aims at the centre and meets the front face at a slant of 30 degrees, so the half size
  // of 0.5 becomes 0.5 / cos 30 = 0.577 along the ray. The normal is that of the turned face: -sin
  // 30 in x and -cos 30 in z.
  EXPECT_NEAR(hit.distance, 5 - 0.5f / std::cos(glm::radians(30.0f)), 1e-3f);
  EXPECT_NEAR(hit.normal.x, -0.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -0.866f, 1e-3f);
}

TEST_F(PhysicsTest, ExplosionsPushAwayFadingWithDistanceAndKinematicBodiesIgnoreForces) {
  auto body = [&](glm::vec3 at) {
    Rigidbody* rb = Body<SphereCollider>("Part", at)->GetComponent<Rigidbody>();
    rb->useGravity = false;
    return rb;
  };
  // The push fades in a straight line to nothing at the radius of 5: at distance 1 it is 8, at
  // distance 3 it is 4, and at distance 6 there is none. The mass is 1, so these are also the
  // velocities. The held part is within reach and is spared only for being kinematic.
  Rigidbody* nearPart = body({1, 0, 0});
  Rigidbody* farPart = body({0, 0, 3});
  Rigidbody* outside = body({-6, 0, 0});
  Rigidbody* held = body({0, 2, 0});
  held->isKinematic = true;
  for (Rigidbody* rb : {nearPart, farPart, outside, held})
    rb->AddExplosionForce(10, glm::vec3(0), 5, 0, engine::ForceMode::Impulse);
  // An impulse changes the velocity at once, so no step is needed before reading it.
  EXPECT_NEAR(nearPart->Velocity().x, 10 * (1 - 1 / 5.0f), 1e-4f);
  EXPECT_NEAR(farPart->Velocity().z, 10 * (1 - 3 / 5.0f), 1e-4f);
  EXPECT_EQ(outside->Velocity(), glm::vec3(0));
  EXPECT_EQ(held->Velocity(), glm::vec3(0));

  // The upwards modifier lifts the push; a force spreads over the next step.
  Rigidbody* lifted = body({2, 0, 0});
  // The modifier of 2 acts as if the explosion were 2 lower, at (0, -2, 0). From there the part is
  // 2 across and 2 up, so both parts of the velocity are equal.
  lifted->AddExplosionForce(10, glm::vec3(0), 0, 2, engine::ForceMode::Impulse);
  EXPECT_NEAR(lifted->Velocity().y, lifted->Velocity().x, 1e-4f);
  Rigidbody* pushed = body({0, 0, -3});
  // Without a mode this is a lasting force that takes effect during the next step, hence the
  // product with the step's length.
  pushed->AddForce({0, 0, -50});
  world.Step(world.GetTime().fixedDeltaTime);
  EXPECT_NEAR(pushed->Velocity().z, -50 * world.GetTime().fixedDeltaTime, 1e-4f);
}

TEST_F(PhysicsTest, TheSameSceneRunsTheSameInTwoWorlds) {
  auto run = [](World& w) {
    w.Get<PhysicsWorld>().SetGroundPlane(true);
    std::vector<Object*> parts;
    for (int i = 0; i < 4; ++i) {
      Object* o = w.CreateObject("Part");
      o->GetTransform().SetPosition({0.3f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 0});
      o->GetTransform().SetEulerAngles({10.0f * static_cast<float>(i), 0, 5});
      // Boxes and capsules alternate in a leaning, tilted stack, so that the parts run into each
      // other and contacts between different shapes are included.
      if (i % 2)
        o->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.8f};
      else
        o->AddComponent<CapsuleCollider>()->radius = 0.2f;
      o->AddComponent<Rigidbody>()->AddForce({1, 0, 0.5f}, engine::ForceMode::Impulse);
      parts.push_back(o);
    }
    w.RunFrames(200);
    // Receives three numbers for each part: x, y and the w of its rotation.
    std::vector<float> out;
    for (Object* o : parts)
      for (float v : {o->GetTransform().Position().x, o->GetTransform().Position().y, o->GetTransform().Rotation().w})
        out.push_back(v);
    return out;
  };
  World a(testing_support::QuietConfig()), b(testing_support::QuietConfig());
  const auto first = run(a);
  // Compared exactly, without a tolerance: the smallest difference in the order of the
  // calculations between the two worlds would show here.
  EXPECT_EQ(first, run(b));
  // Starts at 1 and goes in threes to pick out the y of each part.
  for (size_t i = 1; i < first.size(); i += 3) EXPECT_GT(first[i], 0.05f) << "nothing sinks through the ground";
}

}  // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, IgnoredLayersAndPairsPassThroughEachOther) {
  physics.SetGroundPlane(true);
  // The boxes are 1 wide and their centres 0.4 apart, so each pair starts with an overlap of 0.6.
  // The different z keeps the three pairs clear of one another.
  auto pair = [&](int layer, float z) {
    std::vector<BoxCollider*> parts;
    for (float x : {0.0f, 0.4f}) {
      BoxCollider* part = Body<BoxCollider>("Part", {x, 2, z});
      part->GetObject().SetLayer(layer);
      parts.push_back(part);
    }
    return parts;
  };
  auto ragdoll = pair(9, 0);    // overlapping parts of one body
  auto crates = pair(0, 5);     // two crates put into each other
  auto glued = pair(0, 10);
  // Layer 9 is set to ignore itself, which covers the first pair. The glued boxes share layer 0
  // with the crates, so they need the rule for a single pair on the next line.
  physics.IgnoreLayerCollision(9, 9);
  physics.IgnoreCollision(*glued[0], *glued[1]);
  world.RunFrames(120);
  auto gap = [](const std::vector<BoxCollider*>& p) {
    return p[1]->GetTransform().Position().x - p[0]->GetTransform().Position().x;
  };
  EXPECT_NEAR(gap(ragdoll), 0.4f, 1e-3f);
  EXPECT_NEAR(gap(glued), 0.4f, 1e-3f);
  // Fully separated boxes would be 1 apart; the lower bound leaves room for a little remaining
  // overlap.
  EXPECT_GT(gap(crates), 0.9f) << "solid crates push apart";
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 9));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 9));
}

}  // namespace physics_test
