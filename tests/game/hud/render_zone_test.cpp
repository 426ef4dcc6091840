/*
 * Drives a zone that shows a turning model within the interface. An open request carries the
 * model's template, the camera's place and some options; the zone puts a copy under its root and
 * switches its camera on, and the close event undoes both. ZoneRig wires zone, camera, root and
 * the two channels in one world. The first test follows a model through opening, replacement and
 * closing, the second watches the camera's pixel rectangle. Models are counted after a frame has
 * run, since a removed one may last until then.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/platform/AdMediation.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/hud/UIRenderZone.h"
#include "support/TestWorld.h"

namespace render_zone_test {

struct ZoneRig {
  // Built in a lambda because the world must be ready with its types before the members below
  // create their channels in it.
  engine::World world{[] {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.types = game::GameTypeRegistry();
    return config;
  }()};
  game::UIRenderZoneDataEvent* open = world.Assets().Create<game::UIRenderZoneDataEvent>("open");
  engine::VoidEventChannel* close = world.Assets().Create<engine::VoidEventChannel>("close");
  game::UIRenderZone* zone = nullptr;
  engine::Camera* cam = nullptr;
  engine::Object* root = nullptr;

  ZoneRig() {
    engine::Object* o = world.CreateObject("zone");
    // Off until the fields are set, so that the zone is enabled with its camera, root and channels
    // known.
    o->SetActive(false);
    cam = world.CreateObject("camera", o)->AddComponent<engine::Camera>();
    root = world.CreateObject("root", o);
    zone = o->AddComponent<game::UIRenderZone>();
    zone->cam = cam;
    zone->root = root;
    zone->rotationSpeed = 90.0f;
    zone->openEventListener = open;
    zone->closeEventListener = close;
    o->SetActive(true);
  }
  engine::Template* Model(const std::string& name) {
    auto* t = world.Assets().Create<engine::Template>(name);
    engine::Object& r = t->CreateRoot(world, name);
    // A position away from zero, so that finding the shown model at zero proves the zone moved it.
    r.GetTransform().SetLocalPosition({5, 5, 5});
    // A child below the root lets the test see that the overlay layer is passed down and not set
    // on the root alone.
    engine::Object* part = world.CreateObject("part", &r);
    part->AddComponent<engine::MeshRenderer>();
    return t;
  }
  size_t Models() const { return root->ChildCount(); }
};

TEST(UIRenderZone, ShowsOneTurningModelOnItsLayerAndClearsOnClose) {
  ZoneRig rig;
  EXPECT_FALSE(rig.cam->Enabled());
  engine::Object* seen = nullptr;
  game::UIRenderZoneData data;
  data.modelTemplate = rig.Model("a");
  data.cameraHeight = 1.5f;
  data.cameraDistance = -4;
  data.onInstantiate = [&](engine::Object* o) { seen = o; };
  rig.open->Raise(data);
  ASSERT_NE(rig.zone->Target(), nullptr);
  EXPECT_EQ(seen, rig.zone->Target());
  EXPECT_TRUE(rig.cam->Enabled());
  EXPECT_EQ(rig.cam->GetObject().GetTransform().LocalPosition(), glm::vec3(0, 1.5f, -4));
  // The model stands at the zone's root and every part of it is on the overlay layer.
  EXPECT_EQ(rig.zone->Target()->GetTransform().LocalPosition(), glm::vec3(0));
  EXPECT_EQ(rig.zone->Target()->Child(0)->Layer(), game::UIRenderZone::kOverlayLayer);
  const glm::quat before = rig.zone->Target()->GetTransform().LocalRotation();
  rig.world.RunFrames(30);
  // 30 frames at 90 degrees per second give 45 degrees, about 0.79 radians, well over the limit of
  // 0.5.
  EXPECT_GT(glm::angle(rig.zone->Target()->GetTransform().LocalRotation() * glm::inverse(before)), 0.5f);

  // A second model replaces the first; one that must not turn stays still.
  data.modelTemplate = rig.Model("b");
  // The request is reused, so the camera's height and distance and the callback are the same as
  // for the first model.
  data.disableRotate = true;
  rig.open->Raise(data);
  rig.world.RunFrames(1);
  EXPECT_EQ(rig.Models(), 1u);
  const glm::quat still = rig.zone->Target()->GetTransform().LocalRotation();
  rig.world.RunFrames(30);
  EXPECT_EQ(rig.zone->Target()->GetTransform().LocalRotation(), still);

  rig.close->Raise();
  rig.world.RunFrames(1);
  EXPECT_EQ(rig.Models(), 0u);
  EXPECT_FALSE(rig.cam->Enabled());
  EXPECT_FALSE(rig.zone->Active());
}

TEST(UIRenderZone, DrawsInTheRectangleARequestNamesAndNotWhileAnAdStandsOverTheInterface) {
  ZoneRig rig;
  rig.world.GetInput().SetScreenSize({540, 960});
  engine::Object* canvas = rig.world.CreateObject("canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  auto rect = [&](const char* name, glm::vec2 at) {
    auto* r = rig.world.CreateObject(name, canvas)->AddComponent<engine::RectTransform>();
    r->SetSizeDelta({100, 80});
    r->SetAnchoredPosition(at);
    return r;
  };
  // The zone's own rectangle has its middle at 270 - 100 = 170 and the requested one at 270 + 150
  // = 420, so the check below can't mistake one for the other.
  rig.zone->zoneRect = rect("own", {-100, 0});
  engine::RectTransform* other = rect("other", {150, 200});
  game::UIRenderZoneData data;
  data.modelTemplate = rig.Model("a");
  data.zoneRect = other;
  rig.open->Raise(data);
  rig.world.RunFrames(2);
  const glm::vec4 drawn = rig.cam->pixelRect;
  EXPECT_FLOAT_EQ(drawn.z, 100);
  EXPECT_FLOAT_EQ(drawn.x + drawn.z / 2, 270 + 150);  // the named rectangle's middle, not the zone's own

  auto& ads = rig.world.Get<engine::AdMediation>();
  ads.SetSettings(rig.world.Assets().Create<engine::AdSimulatorSettings>("sim", [](engine::AdSimulatorSettings& s) {
    s.initSeconds = 0.1f;
    s.loadSeconds = 0.1f;
    s.videoSeconds = 1;
  }));
  ads.Init("test", {"REWARDEDVIDEO"});
  // Start and load take 0.1 s each, 12 frames together, so the ad is ready well before frame 30.
  rig.world.RunFrames(30);
  ads.ShowRewardedVideo();
  // The video lasts 1 s, or 60 frames, so it is still up after these two.
  rig.world.RunFrames(2);
  ASSERT_TRUE(ads.ShownFormat().has_value());
  EXPECT_EQ(rig.cam->pixelRect, glm::vec4(0));
  ads.CloseShownAd();
  rig.world.RunFrames(2);
  // The same rectangle comes back without a new request: the zone stayed open behind the ad.
  EXPECT_EQ(rig.cam->pixelRect, drawn);
}

}  // namespace render_zone_test
