/*
 * Runs a soldier's life on the board. Enabling it sets its health and skin and registers it with
 * its faction; disabling it takes it out again. Movement, shooting and rotation pass through
 * PlayBehavior, which runs one behaviour as a routine and then calls the caller back. Harmful
 * bullets, flyers and Kill end in TakeHit, which lowers health and carries out the death. The two
 * paths meet in operating_: a soldier that dies during its own behaviour is disabled and reported
 * only once that behaviour is over.
 */
#include "game/pieces/SoldierPiece.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "game/board/Faction.h"
#include "game/pieces/FlyingMovement.h"
#include "game/pieces/JumpMovement.h"
#include "game/pieces/MovementBehavior.h"
#include "game/pieces/RotationBehavior.h"
#include "game/pieces/SeekerTurretShooting.h"
#include "game/pieces/ShootingBehavior.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierSheetData.h"
#include "engine/reflect/LoadContext.h"

namespace game {

using namespace DirectionExtensions;

namespace {

constexpr int kKillDamage = 1000;

// Uniform on the unit sphere, from the world's seeded generator.
glm::vec3 RandomUnitVector(engine::Random& random) {
  // A uniform height and a uniform angle around the axis give a uniform point on the sphere. r is
  // the radius of the circle at that height, so z = 0.6 gives r = 0.8; the max keeps rounding from
  // putting a negative number under the root.
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

void SoldierPiece::Reflect(engine::ClassBuilder<SoldierPiece>& c) {
  c.Field("faction", &SoldierPiece::faction)
      .Field("info", &SoldierPiece::info)
      .Field("health", &SoldierPiece::health)
      .Field("movement", &SoldierPiece::movement)
      .Field("shooting", &SoldierPiece::shooting)
      .Field("rotation", &SoldierPiece::rotation)
      .Field("onSoldierHitEvent", &SoldierPiece::onSoldierHitEvent)
      .Field("onSoldierKilledEvent", &SoldierPiece::onSoldierKilledEvent)
      .Field("onDeath", &SoldierPiece::onDeath)
      .Field("spawnDropAction", &SoldierPiece::spawnDropAction)
      .Field("useGenerals", &SoldierPiece::useGenerals)
      .Field("isGeneral", &SoldierPiece::isGeneral)
      .Field("pingPongMovement", &SoldierPiece::pingPongMovement)
      .Field("moves", &SoldierPiece::moves)
      .Method("Protect", &SoldierPiece::Protect)
      .Method("Kill", &SoldierPiece::Kill)
      .Method("TakeHit", &SoldierPiece::TakeHit)
      .Method("Freeze", &SoldierPiece::Freeze)
      .Method("DeFreeze", &SoldierPiece::DeFreeze)
      .Method("SetIsInvulnerable", &SoldierPiece::SetIsInvulnerable)
      .Method("UpdateGeneralState", &SoldierPiece::UpdateGeneralState);
}

void SoldierPiece::OnEnable() {
  graphics_ = GetComponent<SoldierGraphics>();
  // Must come before SetSkin, which reads isGeneralNow_. The value then holds until the next
  // enable, even if useGenerals changes.
  isGeneralNow_ = isGeneral && useGenerals && useGenerals->Value();
  SetSkin();
  // Health is full again on each enable, while canDrop_ is left alone, so a soldier that has
  // dropped once does not drop again merely by being enabled.
  currentHealth_ = health.Value();
  if (SoldierGraphics* g = graphics_.Get()) g->ShowGeometry(true);
  if (faction) faction->RegisterActive(this);
}

void SoldierPiece::OnDisable() {
  if (faction) faction->UnregisterActive(this);
}

void SoldierPiece::SetSkin() {
  SoldierGraphics* g = graphics_.Get();
  if (!g) return;
  const bool generals = useGenerals && useGenerals->Value();
  const bool player = faction && faction->IsPlayer();
  // With generals on, only a general wears a skin, and the player's ordinary soldiers go plain.
  // With generals off, the player's soldiers wear the equipped skin and the others keep the look
  // they have.
  if (generals) {
    if (!isGeneralNow_)
      g->SetSkin(nullptr);
    else if (player)
      g->SetActiveSkinAsGeneral();
    else
      g->SetSkin(g->generalSkin);
  } else if (player) {
    g->SetActiveSkin();
  }
}

void SoldierPiece::UpdateGeneralState() {
  // This can be called before OnEnable has looked the graphics up.
  if (!graphics_) graphics_ = GetComponent<SoldierGraphics>();
  if (SoldierGraphics* g = graphics_.Get()) g->SetAsGeneral(isGeneralNow_);
}

void SoldierPiece::Protect() {
  if (SoldierGraphics* g = graphics_.Get()) g->PlayAnimation(SoldierGraphics::Animation::Protect);
}

void SoldierPiece::OnBulletInteraction(Direction d, BulletHandleMode mode) {
  switch (mode) {
    case BulletHandleMode::Ignore: return;
    case BulletHandleMode::TakeHit: TakeHit(d, 1); return;
    // Every other mode costs no health and only plays the protect look.
    default: Protect(); return;
  }
}

// An invulnerable soldier survives this, because TakeHit counts its damage as 0.
void SoldierPiece::Kill(Direction d) { TakeHit(d, kKillDamage); }

void SoldierPiece::TakeHit(Direction d, int damage) {
  // The dead take no more hits: a second death would report and drop twice.
  if (currentHealth_ <= 0) return;
  // An invulnerable soldier loses nothing but still goes through the hit branch below, with its
  // event and animation.
  currentHealth_ -= invulnerable_ ? 0 : damage;
  SoldierGraphics* g = graphics_.Get();
  if (currentHealth_ > 0) {
    onSoldierHitEvent.Raise(engine::Handle<engine::Object>(&GetObject()));
    if (g) g->PlayAnimation(SoldierGraphics::Animation::Hit);
    return;
  }

  // Overkill is cut to exactly 0, the value BehaviorRoutine tests for to find a death it still has
  // to report.
  currentHealth_ = 0;
  onDeath.Invoke();
  const glm::vec3 position = GetTransform().Position();
  if (canDrop_ && spawnDropAction) spawnDropAction->Do(position);
  canDrop_ = false;
  if (g) {
    // The fade runs on the graphics component, which ReportDeath leaves enabled when it disables
    // this one.
    g->Disappear();
    // The random half-length vector varies the push, so that soldiers hit from the same side do
    // not fall alike.
    g->EnableRagdoll(WorldDirection(d) + RandomUnitVector(GetWorld().GetRandom()) * 0.5f);
  }
  // The cell is cleared at once, even when the report has to wait for a running behaviour.
  if (game::Cell* c = Cell()) c->ClearOccupant();
  // A soldier in the middle of its own behaviour is reported when that behaviour ends.
  if (!operating_) ReportDeath();
  if (g) g->PlayAnimation(SoldierGraphics::Animation::Death);
}

void SoldierPiece::ReportDeath() {
  // Disabling comes first, so listeners to the killed event find the faction already without this
  // soldier. It also keeps BehaviorRoutine from reporting the same death again.
  SetEnabled(false);
  onSoldierKilledEvent.Raise(engine::Handle<engine::Object>(&GetObject()));
}

void SoldierPiece::PlayMovement(Direction move, Callback onComplete) {
  PlayBehavior(movement.Get(), move, std::move(onComplete));
}

void SoldierPiece::PlayShooting(Direction move, Callback onComplete) {
  PlayBehavior(shooting.Get(), move, std::move(onComplete));
}

void SoldierPiece::PlayRotation(Direction move, Callback onComplete) {
  PlayBehavior(rotation.Get(), move, std::move(onComplete));
}

void SoldierPiece::PlayBehavior(PieceBehavior* behaviour, Direction move, Callback onComplete) {
  if (behaviour && IsAlive() && IsActiveAndEnabled() && behaviour->IsActiveAndEnabled()) {
    // The routine calls onComplete when it ends, which may be at once.
    StartRoutine(BehaviorRoutine(behaviour, move, std::move(onComplete)));
    return;
  }
  // With nothing to play, the caller is still told, so a turn waiting on this soldier goes on.
  if (onComplete) onComplete();
}

engine::Routine SoldierPiece::BehaviorRoutine(PieceBehavior* behaviour, Direction move, Callback onComplete) {
  // However the behaviour ends, a stop included (the soldier's object switched off mid-turn),
  // the soldier stops operating and its caller hears that it is over; an army waits for it.
  struct Finish {
    SoldierPiece& soldier;
    Callback onComplete;
    ~Finish() {
      // Cleared before the callback, which may start the next behaviour; clearing it afterwards
      // would wipe the flag that behaviour had just set.
      soldier.operating_ = false;
      if (onComplete && !soldier.GetWorld().TearingDown()) onComplete();
    }
  };
  operating_ = true;
  // Created before the behaviour starts, so its destructor runs wherever this routine is stopped
  // from here on.
  Finish finish{*this, std::move(onComplete)};
  const engine::RoutineHandle running = StartRoutine(behaviour->PlayBehavior(move, this));
  behaviour->SetRunning(running);
  co_await running;
  // Cleared here already, so that listeners to the death report do not see the soldier as
  // operating. onComplete follows after the report, when finish is destroyed.
  operating_ = false;
  if (currentHealth_ == 0 && Enabled()) ReportDeath();
}

Direction SoldierPiece::GetMove(int turn) const {
  if (moves.empty()) return facing;
  const int length = static_cast<int>(moves.size());
  const int t = turn - turnDelay_;
  if (pingPongMovement) {
    // The pattern runs forward and then back with opposite moves. With three moves the cycle is
    // six turns: t = 0, 1, 2 take entries 0, 1, 2, and t = 3, 4, 5 take the opposites of 2, 1, 0.
    // While turn is below turnDelay_ the remainder is zero or negative, and max picks the first
    // move.
    const int i = std::max(0, t % (2 * length));
    if (i < length) return moves[i];
    return Opposite(moves[2 * length - 1 - i]);
  }
  return moves[std::max(0, t % length)];
}

std::vector<game::Cell*> SoldierPiece::GetDestinations(bool ignoreOtherPieces) {
  std::vector<game::Cell*> out;
  MovementBehavior* m = movement.Get();
  game::Cell* previous = Cell();
  if (!m || !previous) return out;
  for (Direction move : moves) {
    game::Cell* next = m->GetDestination(this, previous, move, ignoreOtherPieces);
    // A null is kept, so the result lines up with moves entry by entry; the next move then starts
    // from the last cell reached.
    out.push_back(next);
    if (next) previous = next;
  }
  return out;
}

bool SoldierPiece::CanMove(Direction d) {
  MovementBehavior* m = movement.Get();
  return m && m->CanMove(this, d);
}

bool SoldierPiece::HasEnemyInSight(int& distance) {
  // Set first, so the caller reads 0 when there is no shooting behaviour.
  distance = 0;
  ShootingBehavior* s = shooting.Get();
  return s && s->EnemyInSight(facing, this, distance);
}

std::string SoldierPiece::GetSaveString() const { return canDrop_ ? "1" : "0"; }

// Anything but exactly "1" turns the drop off.
void SoldierPiece::LoadSaveString(const std::string& s) { canDrop_ = s == "1"; }

ChessboardPiece::FlyerMeeting SoldierPiece::MeetFlyer(Direction&) {
  return IsInvulnerable() ? FlyerMeeting::Blocked : FlyerMeeting::Struck;
}

void SoldierPiece::OnFlyerStopped(Direction d) { TakeHit(d, 1); }

void SoldierPiece::OnLandedOn(Direction d) {
  constexpr int kCrushDamage = 1000;  // no soldier's health survives a flyer coming down on it
  TakeHit(d, kCrushDamage);
}

bool SoldierPiece::BoardGlyph(char out[2]) const {
  // A dead soldier has no glyph, and out is left unwritten.
  if (!IsAlive()) return false;
  const engine::Object& object = GetObject();
  char letter = 'S';
  // The first match wins, so a general that also flies or jumps shows as G.
  if (IsGeneral())
    letter = 'G';
  else if (object.GetComponent<SeekerTurretShooting>())
    letter = 'T';
  else if (object.GetComponent<FlyingMovement>())
    letter = 'F';
  else if (object.GetComponent<JumpMovement>())
    letter = 'J';
  // A soldier without a faction gets the lower-case letter, like one that is not the player's.
  const bool player = Faction() && Faction()->IsPlayer();
  out[0] = player ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  out[1] = DirectionExtensions::Arrow(Facing());
  return true;
}

void SoldierPiece::ApplyLevelOptions(const LevelOptions& options) {
  // Empty moves and a health of 0 or less keep the soldier's own values; the other options
  // overwrite them. Health and the general flag are read in OnEnable, so they take effect at the
  // next enable.
  if (!options.moves.empty()) moves = options.moves;
  pingPongMovement = options.pingPong;
  if (options.health > 0) health = Vorlund::VL_IntReference(options.health);
  isGeneral = options.general;
  useGenerals = options.useGenerals;
}

void SoldierPiece::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  BulletHandlerPiece::CopyRunningState(original, context);
  const auto& from = static_cast<const SoldierPiece&>(original);
  // OnEnable also writes currentHealth_ and isGeneralNow_, so the copied values last only until
  // the next enable. graphics_ is not copied, since it refers to the original's component.
  currentHealth_ = from.currentHealth_;
  turnDelay_ = from.turnDelay_;
  operating_ = from.operating_;
  canDrop_ = from.canDrop_;
  state_ = from.state_;
  invulnerable_ = from.invulnerable_;
  isGeneralNow_ = from.isGeneralNow_;
}

}  // namespace game
