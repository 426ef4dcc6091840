/*
 * Tests which skin a soldier wears, how its body fades after death, how it flashes when
 * highlighted and which animator states its animations reach. The skin tests build their soldiers
 * with Make, which adds the body, overlay and hat parts that a soldier from MakeSoldier lacks; the
 * other tests use MakeSoldier and step frames. The two variables are shared by every soldier of a
 * test, so the table test sets them before it calls Make. Results are read back from meshes,
 * active flags, material floats and animator states.
 */
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "engine/render/Mesh.h"
#include "game/meta/SkinData.h"

namespace graphics_test {

using game::Direction;
using game::SkinData;
using soldier_test::kFrame;
using soldier_test::Soldier;
using soldier_test::SoldierOptions;
using soldier_test::SoldierTest;

class GraphicsTest : public SoldierTest {
 protected:
  // Being a general takes both this variable and the piece's own isGeneral; either one alone is
  // not enough.
  engine::Variable<bool>* useGenerals = world.Assets().Create<engine::Variable<bool>>("variables/useGenerals");
  engine::Variable<game::GalleryItem*>* activeSkin =
      world.Assets().Create<engine::Variable<game::GalleryItem*>>("variables/activeSkin");
  SkinData* generalSkin = world.Assets().Create<SkinData>("items/general");
  SkinData* gallerySkin = world.Assets().Create<SkinData>("items/gallery");
  // A plain GalleryItem, so activeSkin can hold it although it is not a SkinData.
  game::GalleryItem* notASkin = world.Assets().Create<game::GalleryItem>("items/theme");
  engine::Mesh* plainBody = world.Assets().Create<engine::Mesh>("meshes/plainBody");
  engine::Mesh* generalBody = world.Assets().Create<engine::Mesh>("meshes/generalBody");
  engine::Mesh* generalOverlay = world.Assets().Create<engine::Mesh>("meshes/generalOverlay");
  engine::Material* generalPaint = world.Assets().Create<engine::Material>("materials/generalPaint");
  engine::Mesh* galleryHat = world.Assets().Create<engine::Mesh>("meshes/galleryHat");

  void SetUp() override {
    SoldierTest::SetUp();
    Floor({0, 0}, {0, 0});
    // The general's skin swaps the body mesh and adds an overlay with its own material. The
    // gallery skin below sets only an overlay mesh, so the two can be told apart.
    generalSkin->bodymesh = generalBody;
    generalSkin->meshData.mesh = generalOverlay;
    generalSkin->meshData.materials = {generalPaint};
    gallerySkin->meshData.mesh = galleryHat;
  }

  // Only piece and graphics of the soldier are filled in. Its animator, renderer and log stay
  // null, so Played, Pending and MaterialFloat must not be called on it.
  struct Look {
    Soldier soldier;
    engine::SkinnedMeshRenderer* body;
    engine::SkinnedMeshRenderer* skin;
    engine::Object* plainHat;
  };
  // A soldier whose body has a skin overlay and a part hidden while a skin is worn. Its
  // SoldierGraphics is set up before the soldier enables.
  Look Make(game::Faction* f, bool general) {
    Look look;
    engine::Object* root = world.CreateObject("soldier");
    root->SetActive(false);
    engine::Object* geometry = world.CreateObject("Geometry", root);
    look.body = world.CreateObject("Body", geometry)->AddComponent<engine::SkinnedMeshRenderer>();
    look.body->sharedMesh = plainBody;
    look.skin = world.CreateObject("Skin", geometry)->AddComponent<engine::SkinnedMeshRenderer>();
    look.plainHat = world.CreateObject("Hat", geometry);
    auto* graphics = root->AddComponent<game::SoldierGraphics>();
    graphics->geometry = geometry;
    graphics->bodyRenderer = look.body;
    graphics->skinRenderer = look.skin;
    graphics->toDeactivateForSkin = {look.plainHat};
    graphics->generalSkin = generalSkin;
    graphics->activeSkin = activeSkin;
    auto* piece = root->AddComponent<game::SoldierPiece>();
    piece->faction = f;
    piece->isGeneral = general;
    piece->useGenerals = useGenerals;
    // Switching on comes last because the skin is chosen here: the table test reads CurrentSkin
    // straight after Make, without stepping a frame. Faction, isGeneral and both variables must
    // have their values by now.
    root->SetActive(true);
    look.soldier.piece = piece;
    look.soldier.graphics = graphics;
    return look;
  }
};

TEST_F(GraphicsTest, TheSkinFollowsTheGeneralRulesAndTheSide) {
  // Plain and Untouched both end with no current skin. They differ in the overlay object: Plain
  // switches it off, while Untouched leaves it active as Make created it.
  enum class Want { Plain, General, Gallery, Untouched };
  struct Case {
    const char* name;
    bool generals;
    bool general;
    const char* side;  // "player", "enemy" or "none"
    game::GalleryItem* equipped;
    Want want;
  };
  const Case cases[] = {
      {"generals: a soldier is plain", true, false, "player", gallerySkin, Want::Plain},
      {"generals: the player's general without a skin", true, true, "player", nullptr, Want::General},
      {"generals: the player's general wears the equipped skin", true, true, "player", gallerySkin, Want::Gallery},
      {"generals: an enemy general", true, true, "enemy", gallerySkin, Want::General},
      {"generals: a general of no side", true, true, "none", nullptr, Want::General},
      {"no generals: the player's soldier", false, true, "player", gallerySkin, Want::Gallery},
      {"no generals: no skin equipped", false, false, "player", nullptr, Want::Plain},
      {"no generals: an equipped item that is no skin", false, false, "player", notASkin, Want::Plain},
      {"no generals: an enemy is left as it is", false, false, "enemy", gallerySkin, Want::Untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useGenerals->value = c.generals;
    activeSkin->value = c.equipped;
    // Any side other than player or enemy gives a null faction, which is how the row without a
    // side is built.
    game::Faction* f = std::string(c.side) == "player" ? player : std::string(c.side) == "enemy" ? enemy : nullptr;
    Look look = Make(f, c.general);
    // For example, the row "no generals: the player's soldier" has general true but generals
    // false, so IsGeneral is false and the equipped gallery skin is expected.
    EXPECT_EQ(look.soldier->IsGeneral(), c.generals && c.general);
    SkinData* expected = c.want == Want::General ? generalSkin : c.want == Want::Gallery ? gallerySkin : nullptr;
    EXPECT_EQ(look.soldier.graphics->CurrentSkin(), expected);
    const bool skinShown = c.want == Want::General || c.want == Want::Gallery || c.want == Want::Untouched;
    EXPECT_EQ(look.skin->GetObject().ActiveSelf(), skinShown);
    // The hat gives way only to a skin that is really worn, so it stays visible in the Untouched
    // case even though the overlay is active too.
    EXPECT_EQ(look.plainHat->ActiveSelf(), !(c.want == Want::General || c.want == Want::Gallery));
    if (c.want == Want::General) {
      EXPECT_EQ(look.body->sharedMesh, generalBody);
      EXPECT_EQ(look.skin->sharedMesh, generalOverlay);
      EXPECT_EQ(look.skin->SharedMaterials(), std::vector<engine::Material*>{generalPaint});
    }
    if (c.want == Want::Plain) {
      EXPECT_EQ(look.body->sharedMesh, plainBody);
    }
    world.DestroyImmediate(&look.soldier->GetObject());
  }
}

TEST_F(GraphicsTest, UpdateGeneralStateShowsTheGeneralsSkin) {
  useGenerals->value = true;
  Look general = Make(enemy, true);
  // Clears the skin chosen while the soldier enabled, so the general's skin found below must come
  // from UpdateGeneralState.
  general.soldier.graphics->SetSkin(nullptr);
  general.soldier->UpdateGeneralState();
  EXPECT_EQ(general.soldier.graphics->CurrentSkin(), generalSkin);
  // Taking the skin off again gives the body its own mesh back.
  general.soldier.graphics->SetAsGeneral(false);
  EXPECT_EQ(general.body->sharedMesh, plainBody);
  EXPECT_TRUE(general.plainHat->ActiveSelf());
  Look soldier = Make(enemy, false);
  soldier.soldier->UpdateGeneralState();
  EXPECT_EQ(soldier.soldier.graphics->CurrentSkin(), nullptr);
}

TEST_F(GraphicsTest, TheFadeHidesTheBodyAfterItsDuration) {
  Soldier s = MakeSoldier({0, 0}, "fader", Direction::N, SoldierOptions{player});
  s.graphics->fadeDuration = 0.5f;
  engine::Object* geometry = s.graphics->geometry.Get();
  s->Kill(Direction::E);
  std::vector<float> dither;
  int frames = 0;
  // The frame cap turns a fade that never ends into a failed check instead of an endless loop.
  while (geometry->ActiveSelf() && frames < 120) {
    world.Step(kFrame);
    ++frames;
    // Sampled after the step, so the last value belongs to the frame in which the geometry was
    // hidden.
    dither.push_back(s.MaterialFloat(game::SoldierGraphics::kDitherProperty));
  }
  EXPECT_NEAR(frames, 31, 2);  // 0.5 s of fade, hidden in the frame after it ends
  EXPECT_FALSE(geometry->ActiveSelf());
  // An assertion that stops the test, because front and back below are undefined on an empty
  // vector.
  ASSERT_GE(dither.size(), 2u);
  EXPECT_GT(dither.front(), 9.0f);
  EXPECT_LE(dither.back(), 0.5f);
  // Sorted when read backwards means the value never rises over time; equal neighbours are
  // allowed.
  EXPECT_TRUE(std::is_sorted(dither.rbegin(), dither.rend()));
  // The ragdoll falls all the while.
  EXPECT_FALSE(s.body->IsKinematic());
  EXPECT_LT(s.body->GetTransform().Position().y, -0.5f);
  // Only this soldier's copy of the material faded.
  EXPECT_FALSE(bodyMaterial->HasProperty(game::SoldierGraphics::kDitherProperty));
}

TEST_F(GraphicsTest, TheFlashRisesToItsPeakAndFallsBack) {
  Soldier s = MakeSoldier({0, 0}, "flasher", Direction::N, SoldierOptions{player});
  s.graphics->Highlight();
  std::vector<float> values;
  // Each value is read before its step, so index i holds the value after i frames. 70 frames are
  // about 1.17 s, enough to see the whole 1 s flash end.
  for (int i = 0; i < 70; ++i) {
    values.push_back(s.MaterialFloat(game::SoldierGraphics::kHighlightProperty));
    world.Step(kFrame);
  }
  // Peak 0.2 of a 1 s flash at intensity 0.5: brightest around frame 12, dark again at 1 s.
  const auto peak = std::max_element(values.begin(), values.end());
  EXPECT_NEAR(*peak, 0.5f, 0.03f);
  // 0.2 of 1 s at 60 frames per second is frame 12. max_element returns the first of equal maxima,
  // so a plateau would count from its start.
  EXPECT_NEAR(static_cast<int>(peak - values.begin()), 12, 1);
  EXPECT_NEAR(values.back(), 0.0f, 1e-4f);
  // Skips the sample taken before any frame had run, then checks that the rise up to the peak
  // never dips.
  EXPECT_TRUE(std::is_sorted(values.begin() + 1, peak));

  // No peak, no flash.
  Soldier quiet = MakeSoldier({0, 0}, "quiet", Direction::N, SoldierOptions{player});
  quiet.graphics->highlightPeak = 0.0f;
  quiet.graphics->Highlight();
  world.RunFrames(10);
  // The property must be absent from the material, which is stricter than finding it at zero.
  EXPECT_FALSE(quiet.renderer->GetMaterial()->HasProperty(game::SoldierGraphics::kHighlightProperty));
}

TEST_F(GraphicsTest, AnimationsSetTheirTriggersOnEveryAnimator) {
  Soldier s = MakeSoldier({0, 0}, "actor", Direction::N, SoldierOptions{player});
  auto* second = world.CreateObject("Rifle", s.graphics->geometry.Get())->AddComponent<engine::Animator>();
  second->controller = controller;
  // The second animator was added after the soldier had enabled, so the graphics must be switched
  // off and on to include it.
  s.graphics->SetEnabled(false);
  s.graphics->SetEnabled(true);  // collects the animators again
  using A = game::SoldierGraphics::Animation;
  // With this change Win has to end in the Walk state, which shows that the trigger name comes
  // from the field. Win follows Protect in the table, so reaching Walk is a real change of state.
  s.graphics->winAnimationTrigger = "Walk";  // trigger names are the authored ones
  struct Case {
    A animation;
    const char* state;
  };
  for (const Case& c : {Case{A::Walk, "Walk"}, Case{A::Shoot, "Shoot"}, Case{A::Protect, "Protect"},
                        Case{A::Win, "Walk"}, Case{A::Hit, "Hit"}, Case{A::Idle, "Idle"}, Case{A::Death, "Death"},
                        Case{static_cast<A>(42), "Death"}}) {
    SCOPED_TRACE(c.state);
    s.graphics->PlayAnimation(c.animation);
    // One frame is enough for the animators to take the trigger, since the controller's
    // transitions have zero duration and start from any state.
    world.Step(kFrame);
    EXPECT_EQ(s.animator->CurrentState(), c.state);
    EXPECT_EQ(second->CurrentState(), c.state);
  }
}

}  // namespace graphics_test
