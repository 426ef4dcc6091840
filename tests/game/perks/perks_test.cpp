// The perks in a level: the model's uses and notifications, the force shield taking one hit per
// soldier, the freezing ray making an enemy skip a turn, and the missile deciding a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/board/Faction.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "game/economy/PayButton.h"
#include "game/perks/Perk.h"
#include "game/perks/PerkButton.h"
#include "game/perks/PerkTargetPointerReader.h"
#include "game/perks/PerkTutorial.h"
#include "engine/ui/Image.h"
#include "framework/ui/VL_TutorialManager.h"
#include "game/perks/Perks.h"
#include "game/turns/InputReadingObject.h"
#include "services/ads/VL_RVButton.h"
#include "game/turns/LevelFixture.h"

namespace perks_test {

using game::Direction;
using turns_test::LevelTest;

// Three soldiers face north towards one enemy that faces them. The enemy's move list, E then W
// without pingpong, makes it change column on its turn unless something holds it.
const char* kThreeAgainstOne = R"(targetMoves: 5
board:
  . . .
  . . .
  . . .
end
pieces:
  . E .
  . . .
  P P P
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=S moves=E,W pingpong=no
end
)";

// Two enemies, so that one missile kill still leaves an opponent on the board and the buttons can
// be checked after the strike has landed.
const char* kThreeAgainstTwo = R"(targetMoves: 5
board:
  . . .
  . . .
  . . .
end
pieces:
  E . E
  . . .
  P P P
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=E
end
)";

class PerksTest : public LevelTest {
 protected:
  // Active-state values in the order they were raised. Perks loaded through LoadPerk all write
  // here, so a test that compares the whole list should load a single perk.
  std::vector<bool> states;

  // Takes the concrete perk type so that a test can reach members such as ShieldCount or Reader.
  // The listener captures the fixture and is registered under it, which is how TearDown finds it
  // again.
  template <class P>
  P* LoadPerk(const std::string& path) {
    P* perk = Asset<P>(path);
    perk->OnActiveStateChange().Register(this, this, [this](const bool& v) { states.push_back(v); });
    return perk;
  }
  // Runs while the world still exists: the listeners point into this fixture and must be gone
  // before the base class tears down. It goes over the three paths whether or not the test loaded
  // them. The null checks cover a test that never made a world and a path that loads nothing.
  void TearDown() override {
    if (world)
      for (const char* p : {"perks/forceShield", "perks/freezingRay", "perks/missileStrike"})
        if (auto* perk = world->Assets().Load<game::Perk>(p)) perk->OnActiveStateChange().UnregisterAllOf(this);
    LevelTest::TearDown();
  }
  // Leaves the level waiting for the player's first move. A failed ASSERT returns only from this
  // helper, not from the test that called it.
  void StartLevel(const std::string& text) {
    FollowTurns();
    ASSERT_NE(Play(text), nullptr);
    ASSERT_TRUE(RunUntilPlayerTurn());
  }
  // A finger lifted over the reader's first pointer, as the reader reads a tap.
  void TapFirstPointer(game::PerkTargetPointerReader& reader) {
    // The reader must already hold at least one pointer, as index 0 is read unchecked. Press and
    // release get a step each, so that the input is seen going down and then up, and both use the
    // same screen point, so the finger does not travel as it would in a swipe.
    World().RunFrames(2);
    const glm::vec3 at = reader.Pointers()[0]->GetTransform().Position() + glm::vec3(0, 1.6f, 0);
    World().GetInput().PointerDown(0, Screen(at));
    World().Step(1.0f / 60);
    World().GetInput().PointerUp(0, Screen(at));
    World().Step(1.0f / 60);
  }
};

TEST_F(PerksTest, UsesAreStoredAndEachChangeIsHeardTwiceAroundTheKindsStep) {
  // Stored before the perk is loaded: the count of 2 read below comes from the store under the
  // perk's key, not from a setter.
  World().Store().SetInt("Perk_forceShield", 2);
  auto* perk = LoadPerk<game::ForceShieldPerk>("perks/forceShield");
  EXPECT_EQ(perk->Key(), "Perk_forceShield");
  EXPECT_EQ(perk->UsesCount(), 2);

  // Only the first call counts: uses go from 2 to 1, not to 0, and the new count is written to the
  // store at once. The repeated calls also raise nothing, which is why the journal holds two
  // entries for each change and not four.
  perk->Activate();
  perk->Activate();  // ignored while in use
  EXPECT_EQ(perk->UsesCount(), 1);
  EXPECT_EQ(World().Store().GetInt("Perk_forceShield"), 1);
  perk->Deactivate();
  perk->Deactivate();  // ignored while inactive
  EXPECT_EQ(states, (std::vector<bool>{true, true, false, false}));

  // The free flag pays for one activation and is cleared by it. The count stays at 1, and the next
  // use would cost again.
  perk->SetFreeUse(true);
  perk->Activate();
  EXPECT_EQ(perk->UsesCount(), 1) << "a free use costs nothing";
  EXPECT_FALSE(perk->FreeUse());
  perk->Deactivate();

  // SetCost also chooses the way of paying: a price of 0 switches the perk to videos, and a price
  // above 0 switches it back to coins.
  perk->SetCost(0);
  EXPECT_TRUE(perk->useRV.Value());
  perk->SetCost(5);
  EXPECT_FALSE(perk->useRV.Value());
  EXPECT_FLOAT_EQ(perk->Cost(), 5);
  // Writes the variable directly, past SetCost, so the limit has to be in Cost() itself: -3 is
  // read as 0.
  perk->cost.SetValue(-3);
  EXPECT_FLOAT_EQ(perk->Cost(), 0) << "a broken price is no price, never a gift";
}

TEST_F(PerksTest, EachShieldTakesOneHitAndASecondUseCoversOnlyTheUnshielded) {
  StartLevel(kThreeAgainstOne);
  auto* shield = LoadPerk<game::ForceShieldPerk>("perks/forceShield");
  shield->Activate();
  ASSERT_EQ(shield->ShieldCount(), 3u);
  game::SoldierPiece* hit = PlayerSoldier(0);
  EXPECT_TRUE(hit->IsInvulnerable());

  // The soldier has 1 health, so an unshielded hit is deadly. The first hit costs the shield and
  // no health; the same hit repeated below kills.
  hit->TakeHit(Direction::S, 1);
  EXPECT_TRUE(hit->IsAlive()) << "the shield takes the hit";
  EXPECT_EQ(hit->CurrentHealth(), 1);
  EXPECT_FALSE(hit->IsInvulnerable());
  // InUse ends with the first broken shield although two soldiers are still covered. This is what
  // lets the perk be activated again further down while old shields stand.
  EXPECT_FALSE(shield->InUse()) << "a broken shield frees the perk";
  EXPECT_EQ(shield->ShieldCount(), 2u);
  EXPECT_TRUE(PlayerSoldier(1)->IsInvulnerable());

  hit->TakeHit(Direction::S, 1);
  EXPECT_FALSE(hit->IsAlive()) << "without its shield the soldier falls";

  // Of the three soldiers one is dead and two are still shielded, so this use finds nobody to
  // cover and the count stays at 2.
  shield->Activate();
  EXPECT_EQ(shield->ShieldCount(), 2u) << "the living shielded soldiers keep theirs, nobody gets two";

  // The end of play is announced by hand on its channel, without finishing the level. The perk
  // listens to it and takes the remaining shields off the living soldiers.
  Asset<engine::VoidEventChannel>("channels/onGameplayEnd")->Raise();
  EXPECT_EQ(shield->ShieldCount(), 0u);
  EXPECT_FALSE(PlayerSoldier(1)->IsInvulnerable());
  EXPECT_FALSE(shield->InUse());
}

TEST_F(PerksTest, BreakAllOnHitDropsEveryShieldWithABreakEffect) {
  StartLevel(kThreeAgainstOne);
  auto* shield = LoadPerk<game::ForceShieldPerk>("perks/forceShield");
  // With this off, as in the test above, a hit breaks only the shield of the soldier it lands on.
  shield->breakAllShieldsOnHit = true;
  shield->Activate();
  // The pool may hold objects already, so the effects are counted as a difference: one hit on one
  // soldier must add three, one for each shield dropped.
  const int effectsBefore = shield->shieldBreakPool->Count();
  PlayerSoldier(2)->TakeHit(Direction::S, 1);
  EXPECT_EQ(shield->ShieldCount(), 0u);
  EXPECT_EQ(shield->shieldBreakPool->Count() - effectsBefore, 3);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(PlayerSoldier(i)->IsInvulnerable());
}

TEST_F(PerksTest, TheFreezingRayBlocksMovesUntilATapAndTheFrozenEnemySkipsOneTurn) {
  // The middle of the bottom row is left empty so that no shot runs up the enemy's column. The
  // enemy has to survive the swipe for its skipped turn to be seen, and its E,W moves would
  // otherwise take it off its start cell.
  StartLevel(R"(targetMoves: 5
board:
  . . .
  . . .
  . . .
end
pieces:
  . E .
  . . .
  P . P
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=S moves=E,W pingpong=no
end
)");
  auto* ray = LoadPerk<game::FreezingRayPerk>("perks/freezingRay");
  game::SoldierPiece* enemy = EnemySoldier();
  const glm::ivec2 start = CoordsOf(enemy);
  engine::Object* ice = enemy->GetObject().Find("Ice");
  ASSERT_NE(ice, nullptr);
  EXPECT_FALSE(ice->ActiveInHierarchy());

  // Activating puts the ray's own reader in place of the one that reads swipes, with a pointer for
  // each enemy not yet frozen. The swipe below therefore reaches no soldier.
  ray->Activate();
  game::PerkTargetPointerReader* reader = ray->Reader();
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(reader->Pointers().size(), 1u);
  Swipe(Direction::N);
  EXPECT_EQ(Moves(), 0) << "no move while the ray waits for its target";

  // The player taps the pointer: a finger lifted over it, as the reader reads it.
  TapFirstPointer(*reader);
  EXPECT_EQ(enemy->State(), game::SoldierState::Freezed);
  EXPECT_TRUE(ice->ActiveInHierarchy()) << "a frozen enemy is seen frozen";
  EXPECT_FALSE(ray->InUse());
  EXPECT_FALSE(ray->IsAvailable()) << "every enemy is frozen";

  // The perk can be activated even when it is not available; its reader then has nothing to tap.
  // Deactivate is needed to give the swipes back, or the move below would not be counted.
  ray->Activate();
  EXPECT_TRUE(ray->Reader()->Pointers().empty()) << "no pointer over a frozen enemy";
  ray->Deactivate();

  // Columns 0 and 2 shoot past the enemy in column 1, which is still frozen for its turn.
  Swipe(Direction::N);
  ASSERT_EQ(Moves(), 1) << "the default reader is back";
  // Lets the enemy's turn pass. Its state is back to Normal by then, but the ice is checked only
  // after one more step.
  ASSERT_TRUE(RunUntilPlayerTurn());
  EXPECT_EQ(CoordsOf(enemy), start) << "the frozen enemy skipped its turn";
  EXPECT_EQ(enemy->State(), game::SoldierState::Normal);
  World().Step(1.0f / 60);
  EXPECT_FALSE(ice->ActiveInHierarchy()) << "and thawed with its turn";
}

TEST_F(PerksTest, TheMissileFliesItsArcAndKillingTheLastGeneralWinsTheLevel) {
  int wins = 0;
  auto* win = Asset<engine::VoidEventChannel>("channels/requestLevelWin");
  // Registered directly and not through LoadPerk, so TearDown does not know of it. The listener
  // refers to a local variable, and the last line of the test removes it.
  win->RegisterNoPayload(this, this, [&wins] { ++wins; });
  // With generals on, the fall of the last general decides the level, so the plain enemy in the
  // other corner may stay alive.
  StartLevel(R"(targetMoves: 5
generals: yes
board:
  . . .
  . . .
  . . .
end
pieces:
  E . G
  . . .
  . P .
end
legend:
  P = soldier/player facing=W
  E = soldier/enemy facing=S
  G = soldier/enemy facing=S general
end
)");
  auto* missile = LoadPerk<game::MissileStrikePerk>("perks/missileStrike");
  // The general is looked up by its flag, so the test does not depend on the order in which the
  // pieces were created.
  game::SoldierPiece* general = nullptr;
  for (size_t i = 0; i < Enemy()->pieces.size(); ++i)
    if (EnemySoldier(i)->IsGeneral()) general = EnemySoldier(i);
  ASSERT_NE(general, nullptr);

  missile->Activate();
  ASSERT_EQ(missile->Reader()->Pointers().size(), 2u);
  // Launched directly instead of by a tap, with the target named in the call, so the test chooses
  // which of the two enemies is struck.
  missile->Launch(*missile->Reader()->Pointers()[1].Get(), *general);
  auto missiles = missile->missilePool->ActiveObjects();
  ASSERT_EQ(missiles.size(), 1u);
  auto* flight = missiles[0]->GetComponent<game::MissileStrikeMissile>();
  const glm::vec3 target = general->GetTransform().Position();
  // The flight begins at a fixed offset from the target, (10, 10, 5), which is 15 units away.
  EXPECT_NEAR(glm::distance(flight->GetTransform().Position(), target + glm::vec3(10, 10, 5)), 0, 1e-3);
  EXPECT_TRUE(missile->InUse()) << "the strike must complete before the next perk";

  // After 30 frames the missile is still above its target and has done no harm. By frame 70 it has
  // landed, killed the general and freed the perk.
  World().RunFrames(30);
  EXPECT_TRUE(general->IsAlive());
  EXPECT_GT(flight->GetTransform().Position().y, target.y);
  World().RunFrames(40);
  EXPECT_FALSE(general->IsAlive());
  EXPECT_FALSE(missile->InUse());
  EXPECT_EQ(wins, 1);
  win->UnregisterAllOf(this);
}

// A perk button as the level interface has it, with its labels and pay button.
struct Button {
  game::PerkButton* button = nullptr;
  engine::Text *lock = nullptr, *cost = nullptr, *count = nullptr;
  game::PayButton* pay = nullptr;
  services::VL_RVButton* video = nullptr;
};

class PerkButtonTest : public PerksTest {
 protected:
  // Builds the button under an inactive root and switches it on last, so that the components wake
  // with their fields already set. The level index is one shared variable: a later call with
  // another index changes it for the earlier buttons too.
  Button Make(game::Perk* perk, int levelIndex) {
    Asset<engine::Variable<int>>("variables/currentLevelIndex")->SetValue(levelIndex);
    Button b;
    engine::Object* root = World().CreateObject("Perk");
    root->SetActive(false);
    auto label = [&](const char* name) {
      return World().CreateObject(name, root)->AddComponent<engine::Text>();
    };
    b.lock = label("Lock");
    b.cost = label("Cost");
    b.count = label("Count");
    engine::Object* payObject = World().CreateObject("Pay", root);
    b.pay = payObject->AddComponent<game::PayButton>();
    b.video = World().CreateObject("Video", root)->AddComponent<services::VL_RVButton>();
    // Answers to a video are given by placement, so a test must pass this same name to
    // OnRVResponse.
    b.video->rvPlacement = Vorlund::VL_StringReference(std::string("perk"));
    b.button = root->AddComponent<game::PerkButton>();
    b.button->perk = perk;
    b.button->levelIndex = Asset<engine::Variable<int>>("variables/currentLevelIndex");
    b.button->onPlayerMoveEvent = Asset<engine::EventChannel<int>>("channels/turns/onPlayerMove");
    b.button->turnChangeEvent = Asset<engine::EventChannel<game::Faction*>>("channels/turns/onTurnChange");
    b.button->lockText = engine::Handle<engine::Text>(b.lock);
    b.button->costText = engine::Handle<engine::Text>(b.cost);
    b.button->countText = engine::Handle<engine::Text>(b.count);
    b.button->payButton = engine::Handle<game::PayButton>(b.pay);
    b.button->rvButton = engine::Handle<services::VL_RVButton>(b.video);
    root->SetActive(true);
    return b;
  }
  // Reads the object's own flag, not that of its parents, since the button switches each child on
  // and off by itself.
  static bool Shown(const engine::Component* c) { return c->GetObject().ActiveSelf(); }
};

TEST_F(PerkButtonTest, ALockedButtonNamesItsLevelAndOnlyShakesItsHead) {
  auto* missile = LoadPerk<game::MissileStrikePerk>("perks/missileStrike");
  missile->unlockLevel = Vorlund::VL_IntReference(5);
  StartLevel(kThreeAgainstOne);
  // Index 4 is below the unlock level of 5, so the button stays locked even on the player's turn.
  Button b = Make(missile, 4);
  // The button was made after the turn had begun and so has not heard of it; the tests tell it
  // whose turn it is.
  b.button->SetTurn(Player()->faction);
  EXPECT_EQ(b.button->Look(), "locked");
  EXPECT_EQ(b.lock->text, "关卡 5");
  EXPECT_TRUE(Shown(b.lock));
  EXPECT_FALSE(Shown(b.pay));
  b.button->OnClick();
  EXPECT_EQ(b.button->Look(), "lockedtry");
  EXPECT_FALSE(missile->InUse());
}

TEST_F(PerkButtonTest, OwnedUsesAreSpentOnThePlayersTurnOnlyAndAStrikeInFlightHoldsEveryButton) {
  // Gives the missile uses and the ray none, so the two buttons show the Count and the Coins
  // variants of the same looks side by side.
  World().Store().SetInt("Perk_missileStrike", 3);
  auto* missile = LoadPerk<game::MissileStrikePerk>("perks/missileStrike");
  auto* ray = LoadPerk<game::FreezingRayPerk>("perks/freezingRay");
  StartLevel(kThreeAgainstTwo);
  Button strike = Make(missile, 5);
  Button freeze = Make(ray, 5);
  EXPECT_EQ(strike.button->Look(), "locked") << "unlocked only on a player's turn";

  game::Faction* enemy = EnemySoldier()->Faction();
  strike.button->SetTurn(enemy);
  strike.button->OnClick();
  EXPECT_FALSE(missile->InUse()) << "not on the enemy's turn";

  for (Button* b : {&strike, &freeze}) b->button->SetTurn(Player()->faction);
  EXPECT_EQ(strike.button->Look(), "unlockCount");
  EXPECT_EQ(strike.button->QueuedLook(), "normalCount");
  EXPECT_EQ(strike.count->text, "3");
  EXPECT_EQ(freeze.button->Look(), "unlockCoins");
  EXPECT_TRUE(Shown(freeze.pay)) << "no uses: the pay button takes the tap";
  // The first look after a turn begins is the unlocking one, with the normal look queued behind
  // it. A refresh in the same turn goes straight to normal.
  strike.button->UpdateState();
  EXPECT_EQ(strike.button->Look(), "normalCount") << "the unlocking look plays once";

  strike.button->OnClick();
  EXPECT_TRUE(missile->InUse());
  EXPECT_EQ(missile->UsesCount(), 2);
  EXPECT_EQ(strike.button->Look(), "active");
  EXPECT_EQ(freeze.button->Look(), "waitCoins") << "a strike must land before the next perk";
  EXPECT_FALSE(Shown(freeze.pay));
  freeze.button->OnClick();
  EXPECT_FALSE(ray->InUse());

  // Until the missile lands its perk stays in use and the other button waits. The 70 frames cover
  // the whole flight, after which both buttons return to normal without a new turn.
  missile->Launch(*missile->Reader()->Pointers()[0].Get(), *EnemySoldier());
  World().RunFrames(70);
  EXPECT_FALSE(missile->InUse());
  EXPECT_EQ(strike.button->Look(), "normalCount");
  EXPECT_EQ(strike.count->text, "2");
  EXPECT_EQ(freeze.button->Look(), "normalCoins");

  // Only the announcement of a move, with no piece moved: it is enough to make both buttons wait.
  Asset<engine::EventChannel<int>>("channels/turns/onPlayerMove")->Raise(1);
  EXPECT_EQ(strike.button->Look(), "waitCount");
  EXPECT_EQ(freeze.button->Look(), "waitCoins");
}

TEST_F(PerkButtonTest, AUseBoughtWithCoinsActivatesAndARefusalShowsNoCoins) {
  auto* ray = LoadPerk<game::FreezingRayPerk>("perks/freezingRay");
  auto* coins = Asset<Vorlund::VL_Currency>("currencies/coins");
  StartLevel(kThreeAgainstOne);
  Button b = Make(ray, 5);
  // The pay button only takes the coins and reports the result; these two listeners turn the
  // result into a use or a refusal.
  b.pay->onBuySuccess.AddListener([&](const float&) { b.button->ActivatePerk(); });
  b.pay->onBuyFail.AddListener([&] { b.button->OnFailedPay(); });
  b.button->SetTurn(Player()->faction);
  // One coin more than the price: 16 in hand, 15 for the ray, 1 left. That last coin is too little
  // for the second try, which must leave it untouched.
  coins->SetValue(ray->Cost() + 1);
  EXPECT_EQ(b.cost->text, "<sprite=0> 15");

  b.pay->OnClick();
  EXPECT_TRUE(ray->InUse());
  EXPECT_FLOAT_EQ(coins->Value(), 1);
  EXPECT_EQ(ray->UsesCount(), 0) << "a bought use is spent at once";
  ray->Deactivate();
  EXPECT_EQ(b.button->Look(), "greyCoins") << "one coin does not buy a ray";
  b.pay->OnClick();
  EXPECT_FALSE(ray->InUse());
  // The refusal look plays once and the grey look is queued to follow it.
  EXPECT_EQ(b.button->Look(), "noCoins");
  EXPECT_EQ(b.button->QueuedLook(), "greyCoins");
  EXPECT_FLOAT_EQ(coins->Value(), 1);
}

TEST_F(PerkButtonTest, APerkPricedInVideosCountsTheVideosAndActivatesAfterTheLast) {
  auto* shield = LoadPerk<game::ForceShieldPerk>("perks/forceShield");
  // A price of 0 turns the perk to videos; rvCost then says how many make one use.
  shield->SetCost(0);
  shield->rvCost = Vorlund::VL_IntReference(2);
  StartLevel(kThreeAgainstOne);
  Button b = Make(shield, 5);
  // Two separate events: onRvSuccess comes after each video and refreshes the count, while
  // onComplete comes only after the last one and starts the perk.
  b.video->onRvSuccess.AddListener([&](const std::string&) { b.button->OnRVComplete(); });
  b.video->onComplete.AddListener([&](const std::string&) { b.button->ActivatePerk(); });
  b.button->SetTurn(Player()->faction);
  EXPECT_EQ(b.button->Look(), "unlockRV");
  EXPECT_EQ(b.cost->text, "<sprite=1> 0/2");
  EXPECT_TRUE(Shown(b.video));
  EXPECT_FALSE(Shown(b.pay));

  b.video->SendRVRequest();
  b.video->OnRVResponse("perk");
  EXPECT_EQ(b.cost->text, "<sprite=1> 1/2");
  EXPECT_FALSE(shield->InUse());
  // The second of two videos completes the price. The label goes from 1/2 back to 0/2, ready for
  // the next purchase, and does not stay at 2/2.
  b.video->SendRVRequest();
  b.video->OnRVResponse("perk");
  EXPECT_TRUE(shield->InUse()) << "the second video buys the use";
  EXPECT_EQ(shield->ShieldCount(), 3u);
  EXPECT_EQ(b.cost->text, "<sprite=1> 0/2");
  EXPECT_EQ(b.button->Look(), "active");
}

TEST_F(PerkButtonTest, ThePerkTutorialGivesAFreeRayAndHoldsTheSwipesUntilItIsUsed) {
  auto* ray = LoadPerk<game::FreezingRayPerk>("perks/freezingRay");
  auto* usePerks = Asset<engine::Variable<bool>>("variables/usePerks");
  StartLevel(kThreeAgainstOne);
  Button b = Make(ray, 5);
  b.button->SetTurn(Player()->faction);
  game::SoldierPiece* enemy = EnemySoldier();

  // Sets the switch before the tutorial wakes, as it is consulted on starting. The root stays
  // inactive until the fields are set, and the one frame afterwards lets the tutorial start.
  auto tutorial = [&](bool perks) {
    usePerks->SetValue(perks);
    engine::Object* root = World().CreateObject("Perk Tutorial");
    root->SetActive(false);
    engine::Object* hint = World().CreateObject("Hint", root);
    auto* manager = hint->AddComponent<Vorlund::VL_TutorialManager>();
    engine::Object* hand = World().CreateObject("Hand", hint);
    manager->tutorialImage = hand->AddComponent<engine::Image>();
    hand->SetActive(false);
    auto* t = root->AddComponent<game::PerkTutorial>();
    t->usePerks = usePerks;
    t->inputReading = Asset<game::InputReadingObject>("input/playerInput");
    t->perk = ray;
    t->tutorialManager = manager;
    root->SetActive(true);
    World().RunFrames(1);
    return t;
  };

  // Without perks in the game it takes itself away and leaves the swipes alone.
  game::PerkTutorial* off = tutorial(false);
  EXPECT_FALSE(off->tutorialManager->GetObject().ActiveSelf());
  // Removed before the second tutorial is made, so that only one of them acts on the shared input
  // and perk.
  World().Destroy(&off->GetObject());

  game::PerkTutorial* t = tutorial(true);
  // The swipes are held as soon as the tutorial has started, even before the level start gives the
  // free use and shows the hint.
  Swipe(Direction::N);
  EXPECT_EQ(Moves(), 0) << "no swipe before the perk is used";
  t->OnLevelStart();
  EXPECT_EQ(b.cost->text, "Free");
  EXPECT_TRUE(t->tutorialManager->Showing());

  b.button->OnClick();
  ASSERT_TRUE(ray->InUse()) << "the free use needs no coins";
  game::PerkTargetPointerReader* reader = ray->Reader();
  ASSERT_NE(reader, nullptr);
  // The tap launches the ray, and that one event ends the tutorial: the hint goes, the free use is
  // gone with the count still at 0, and the label shows a price again.
  TapFirstPointer(*reader);
  EXPECT_EQ(enemy->State(), game::SoldierState::Freezed);
  EXPECT_FALSE(t->tutorialManager->Showing()) << "the launch hides the hint";
  EXPECT_EQ(ray->UsesCount(), 0);
  EXPECT_NE(b.cost->text, "Free") << "the button is itself again";

  // Both the tutorial and the ray had kept swipes from the soldiers; a counted move shows that
  // each has let go.
  Swipe(Direction::N);
  EXPECT_EQ(Moves(), 1) << "the swipes are back once the perk is done";
}

}  // namespace perks_test
