/*
 * Advances the rigid bodies by fixed steps and tells listeners what touches. FixedStep copies the
 * non-kinematic bodies into states_, places the colliders as entries_, finds contacts among
 * candidate pairs from a grid, solves velocities, moves the copies and writes them back; triggers
 * and events come last. Indexes into states_ and entries_ are handed from phase to phase, so the
 * phases depend on their order. pairs_ outlives the step, which is how a new touch is told from a
 * lasting or ended one. Ray and sphere queries walk the registered colliders directly, without the
 * grid.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kBounceThreshold = 1.0f;   // m/s: slower impacts do not bounce
constexpr float kSlop = 0.005f;            // m of overlap left alone, so resting contacts persist
constexpr float kCorrection = 0.4f;        // share of the remaining overlap removed per pass
constexpr float kMaxCorrection = 0.2f;     // m per pass
constexpr float kSleepSpeed = 0.08f;       // m/s and rad/s
constexpr float kSleepTime = 0.5f;         // s of stillness before sleeping
constexpr float kMaxAngularSpeed = 50.0f;  // rad/s

void Tangents(const glm::vec3& n, glm::vec3& t1, glm::vec3& t2) {
  // Crosses n with an axis that cannot be parallel to it, so the result can be normalized. When
  // |n.x| is 0.57 or more, a unit normal has |n.y| of at most about 0.82, which makes the y axis a
  // good choice.
  t1 = std::fabs(n.x) < 0.57f ? glm::cross(n, glm::vec3(1, 0, 0)) : glm::cross(n, glm::vec3(0, 1, 0));
  t1 = glm::normalize(t1);
  t2 = glm::cross(n, t1);
}

// The smaller number goes first, so (7, 3) and (3, 7) both become (3, 7) and a pair has one key
// whichever collider is named first.
std::pair<int, int> PairKey(int a, int b) { return a < b ? std::pair(a, b) : std::pair(b, a); }

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : System(world) {
  // All bits set: at the start no layer ignores another.
  for (uint32_t& row : layerMatrix_) row = ~0u;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (ignore) {
    // Both rows change together because the lookup reads only row a. Ignoring 3 and 5 clears bit 5
    // of row 3 and bit 3 of row 5.
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  } else {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  }
  // Sleeping bodies are not moved by the step, so one resting on a layer now ignored would hang in
  // place if it were not woken.
  WakeAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return !((layerMatrix_[a] >> b) & 1u);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (a.Id() == 0 || b.Id() == 0) return;  // not yet enabled: no number to keep
  const std::pair<int, int> key = PairKey(a.Id(), b.Id());
  // Erasing first keeps a key in the list at most once, so ignoring a pair twice is still undone
  // by one call.
  std::erase(ignoredPairs_, key);
  if (ignore) ignoredPairs_.push_back(key);
  WakeAll();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return std::find(ignoredPairs_.begin(), ignoredPairs_.end(), PairKey(a.Id(), b.Id())) != ignoredPairs_.end();
}

bool PhysicsWorld::Ignored(const Collider& a, const Collider& b) const {
  return GetIgnoreLayerCollision(a.Layer(), b.Layer()) || (!ignoredPairs_.empty() && GetIgnoreCollision(a, b));
}

void PhysicsWorld::SetGroundPlane(bool enabled, float height, float friction, float bounciness) {
  ground_ = enabled;
  groundHeight_ = height;
  groundFriction_ = friction;
  groundBounciness_ = bounciness;
  WakeAll();
}

void PhysicsWorld::WakeAll() {
  bodies_.ForEach([](Rigidbody& b) { b.WakeUp(); });
}

void PhysicsWorld::RemoveBody(Rigidbody* body) { bodies_.Remove(body); }

void PhysicsWorld::AddCollider(Collider* collider) {
  // The number is given at the first enable and kept through later ones, so ignored pairs, which
  // are stored by number, stay in force when a collider is switched off and on.
  if (collider->id_ == 0) collider->id_ = nextColliderId_++;
  colliders_.Add(collider);
  // Tells PlaceColliders that the candidate pairs, which are indexes into the entry list, no
  // longer fit.
  ++collidersVersion_;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  colliders_.Remove(collider);
  ++collidersVersion_;
  // Whatever rested on it must fall.
  WakeAll();
}

glm::mat3 PhysicsWorld::InverseInertia(const Rigidbody& body) {
  // The floors on mass and inertia in this function keep the divisions finite for a mass or size
  // of zero.
  const float m = std::max(body.mass, 1e-4f);
  const Collider* own = body.OwnSolidCollider();
  auto scalar = [](float inertia) { return glm::mat3(1.0f / std::max(inertia, 1e-8f)); };
  // With no solid collider of its own the body turns like a solid sphere of radius 0.5, whose
  // square is the 0.25.
  if (!own) return scalar(0.4f * m * 0.25f);
  const WorldShape& s = own->Shape();
  switch (s.kind) {
    case ShapeKind::Box: {
      const glm::vec3 size = s.half * 2.0f;
      // The solid box formula: mass 12 and size (1, 2, 3) give (4 + 9, 1 + 9, 1 + 4) = (13, 10,
      // 5).
      const glm::vec3 inertia(m / 12 * (size.y * size.y + size.z * size.z), m / 12 * (size.x * size.x + size.z * size.z),
                              m / 12 * (size.x * size.x + size.y * size.y));
      glm::mat3 diag(0);
      for (int i = 0; i < 3; ++i) diag[i][i] = 1.0f / std::max(inertia[i], 1e-8f);
      // diag holds for the box's own axes; this product turns it into world axes. The transpose
      // serves as the inverse because the axes are a rotation.
      return s.axes * diag * glm::transpose(s.axes);
    }
    case ShapeKind::Capsule: {
      const glm::vec3 ab = s.b - s.a;
      const float len = glm::length(ab);
      // Without a segment the capsule is a sphere, and ab / len would divide by nearly zero.
      if (len < 1e-6f) return scalar(0.4f * m * s.radius * s.radius);
      const glm::vec3 u = ab / len;
      const float total = len + 2 * s.radius;
      const float axial = 0.5f * m * s.radius * s.radius;
      // Treats the capsule as a cylinder of its full length, ends included. Mass 12, radius 0.5
      // and len 1 give total 2, across 4.75 and axial 1.5.
      const float across = m * (3 * s.radius * s.radius + total * total) / 12;
      const glm::mat3 uu = glm::outerProduct(u, u);
      // uu picks the part of a vector along the axis and 1 - uu the part across it, so each part
      // is divided by its own inertia.
      return (glm::mat3(1) - uu) / std::max(across, 1e-8f) + uu / std::max(axial, 1e-8f);
    }
    default: return scalar(0.4f * m * s.radius * s.radius);
  }
}

void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  // IntegrateForces stamps the bodies it visits with this number, and PlaceColliders compares it
  // before using a body's solver index.
  ++stepNumber_;
  IntegrateForces(dt);
  PlaceColliders();
  FindSolidContacts();
  SolveImpulses();
  MoveAndSeparate(dt);
  WriteBodies(dt);
  FindTriggers();
  EndPairsAndDispatch();
}

// 1. Moving bodies take their forces.
void PhysicsWorld::IntegrateForces(float dt) {
  states_.clear();
  bodies_.ForEach([&](Rigidbody& rb) {
    rb.solverStep_ = stepNumber_;
    // A kinematic body keeps -1, which the solver takes as something with no velocity that cannot
    // be pushed.
    rb.solverIndex_ = -1;
    if (rb.wasKinematic_ && !rb.isKinematic) rb.WakeUp();
    if (rb.sleeping_) {
      // Placed somewhere else by code (a pool, a scene reset): it must look around again.
      const Transform& t = rb.GetTransform();
      const glm::quat q = t.Rotation();
      if (t.Position() != rb.restPosition_ || glm::vec4(q.x, q.y, q.z, q.w) != rb.restRotation_) rb.WakeUp();
    }
    rb.wasKinematic_ = rb.isKinematic;
    if (rb.isKinematic) {
      // Force held by a kinematic body is dropped, so none is left over to act once it stops being
      // kinematic.
      rb.force_ = rb.torque_ = glm::vec3(0);
      return;
    }
    BodyState s;
    s.rb = &rb;
    s.sleeping = rb.sleeping_;
    const Transform& t = rb.GetTransform();
    s.q = s.q0 = t.Rotation();
    s.com = rb.WorldCenterOfMass();
    // The solver turns bodies about the centre of mass. This offset, measured at rotation q0, lets
    // WriteBodies find the transform's origin again.
    s.pivotOffset = t.Position() - s.com;
    s.invMass = 1.0f / std::max(rb.mass, 1e-4f);
    s.invI = InverseInertia(rb);
    s.v = rb.velocity_;
    s.w = rb.angularVelocity_;
    if (!s.sleeping) {
      // Gravity is an acceleration and acts alike on any mass; forces are scaled by the inverse
      // mass. Only velocity changes here, since the contacts must correct it before
      // MoveAndSeparate uses it.
      s.v += ((rb.useGravity ? gravity_ : glm::vec3(0)) + rb.force_ * s.invMass) * dt;
      s.w += s.invI * rb.torque_ * dt;
      // Dividing by 1 + drag * dt slows the body but cannot reverse it, however large the drag. A
      // drag of 5 with dt 0.02 keeps 1 / 1.1, about 0.91 of the speed.
      s.v *= 1.0f / (1.0f + std::max(rb.drag, 0.0f) * dt);
      s.w *= 1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * dt);
      const float spin = glm::length(s.w);
      if (spin > kMaxAngularSpeed) s.w *= kMaxAngularSpeed / spin;
    }
    // Forces last for one step and are cleared for sleeping bodies too.
    rb.force_ = rb.torque_ = glm::vec3(0);
    rb.solverIndex_ = static_cast<int>(states_.size());
    states_.push_back(s);
  });
}

void PhysicsWorld::Wake(int body) {
  // Both flags must change: the copy decides whether this step moves the body and writes it back,
  // the body's own whether the next step finds it awake. A body woken here has missed this step's
  // gravity.
  if (body >= 0 && states_[body].sleeping) {
    states_[body].sleeping = false;
    states_[body].rb->WakeUp();
  }
}

glm::vec3 PhysicsWorld::VelocityAt(int body, const glm::vec3& r) const {
  // r runs from the body's centre of mass to the point; the ground and colliders with index -1
  // count as standing still.
  return body < 0 ? glm::vec3(0) : states_[body].v + glm::cross(states_[body].w, r);
}

// 2. The colliders where they stand, each with its body looked up once for the whole step.
void PhysicsWorld::PlaceColliders() {
  entries_.clear();
  if (placedCollidersVersion_ != collidersVersion_) {
    placedCollidersVersion_ = collidersVersion_;
    candidatesStale_ = true;
  }
  colliders_.ForEach([&](Collider& c) {
    Entry e;
    e.c = &c;
    e.rb = c.AttachedRigidbody();
    // An index from an earlier step would point into a states_ that has since been refilled.
    if (e.rb && e.rb->solverStep_ == stepNumber_) e.body = e.rb->solverIndex_;
    bool changed = false;
    e.shape = c.Shape(&changed);
    // One changed shape is enough to make the whole pair list stale; only CandidatePairs clears
    // the flag.
    candidatesStale_ = candidatesStale_ || changed;
    entries_.push_back(e);
  });
}

void PhysicsWorld::CandidatePairs() {
  // The same entries with the same shapes as at the last call pair alike.
  if (!candidatesStale_) return;
  candidatesStale_ = false;
  candidates_.clear();
  cells_.clear();
  everywhere_.clear();
  const int n = static_cast<int>(entries_.size());
  // Cells about twice the size of a typical collider, over x and z.
  std::vector<float> sizes;
  sizes.reserve(entries_.size());
  for (const Entry& e : entries_)
    if (!e.shape.bounds.IsEmpty()) {
      const glm::vec3 size = e.shape.bounds.Size();
      // NaN would break the ordering that nth_element needs, and an infinite size would make a
      // useless cell.
      if (std::isfinite(size.x) && std::isfinite(size.z)) sizes.push_back(std::max(size.x, size.z));
    }
  if (sizes.empty()) return;
  std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
  // The median keeps one huge floor from swelling the cells: sizes 1, 1, 1, 1 and 100 give a cell
  // of 2.
  const float cell = std::max(sizes[sizes.size() / 2] * 2.0f, 1e-3f);
  constexpr int kMaxCellsPerEntry = 16;
  constexpr float kReach = 1e6f;  // cells beyond this are not worth a key
  // x takes the upper 32 bits and z the lower. The cast to uint32_t keeps the sign bits of a
  // negative z out of the x half.
  auto key = [](int64_t x, int64_t z) { return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(z); };
  for (int i = 0; i < n; ++i) {
    const Bounds& b = entries_[i].shape.bounds;
    if (b.IsEmpty()) continue;  // meets nothing
    const float x0 = std::floor(b.min.x / cell), x1 = std::floor(b.max.x / cell);
    const float z0 = std::floor(b.min.z / cell), z1 = std::floor(b.max.z / cell);
    // Written as a negation so that NaN, which fails each comparison, also ends up here and never
    // reaches the integer casts. A shape covering 5 by 4 cells goes here too, to be paired with
    // the other entries instead of filling 20 cells.
    if (!(std::fabs(x0) < kReach && std::fabs(x1) < kReach && std::fabs(z0) < kReach && std::fabs(z1) < kReach) ||
        (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerEntry) {
      everywhere_.push_back(i);
      continue;
    }
    for (auto x = static_cast<int64_t>(x0); x <= static_cast<int64_t>(x1); ++x)
      for (auto z = static_cast<int64_t>(z0); z <= static_cast<int64_t>(z1); ++z) cells_.emplace_back(key(x, z), i);
  }
  // Brings equal cells together with the entry indexes ascending inside each run, so the pairs
  // made below have their smaller index first.
  std::sort(cells_.begin(), cells_.end());
  for (size_t first = 0; first < cells_.size();) {
    size_t last = first;
    while (last < cells_.size() && cells_[last].first == cells_[first].first) ++last;
    for (size_t a = first; a < last; ++a)
      for (size_t b = a + 1; b < last; ++b) candidates_.emplace_back(cells_[a].second, cells_[b].second);
    first = last;
  }
  for (int big : everywhere_)
    for (int i = 0; i < n; ++i)
      if (i != big) candidates_.emplace_back(std::min(i, big), std::max(i, big));
  // Shapes sharing several cells were paired several times, and two large ones twice; sorting lets
  // unique drop the repeats. FindSolidContacts also relies on this order by first index.
  std::sort(candidates_.begin(), candidates_.end());
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
}

void PhysicsWorld::AddContacts(int a, int b, float friction, float bounciness) {
  // a must be a valid index into states_; b is -1 for the ground or a collider the solver does not
  // move. The normal points the way a is pushed.
  for (const ShapeContact& f : found_) {
    SolverContact c;
    c.a = a;
    c.b = b;
    c.n = f.normal;
    c.depth = f.depth;
    c.rA = f.point - states_[a].com;
    c.rB = b >= 0 ? f.point - states_[b].com : glm::vec3(0);
    Tangents(c.n, c.t1, c.t2);
    // The impulse along d that changes the relative speed there by 1. Two bodies of mass 2 meeting
    // in line with their centres give k = 0.5 + 0.5 and a result of 1; off centre, the turning
    // terms raise k and lower the result.
    auto inverseMass = [&](const glm::vec3& d) {
      float k = states_[a].invMass + glm::dot(d, glm::cross(states_[a].invI * glm::cross(c.rA, d), c.rA));
      if (b >= 0) k += states_[b].invMass + glm::dot(d, glm::cross(states_[b].invI * glm::cross(c.rB, d), c.rB));
      return k > 1e-12f ? 1.0f / k : 0.0f;
    };
    c.massN = inverseMass(c.n);
    c.massT1 = inverseMass(c.t1);
    c.massT2 = inverseMass(c.t2);
    c.friction = friction;
    const float approach = glm::dot(VelocityAt(a, c.rA) - VelocityAt(b, c.rB), c.n);
    // approach is negative while the bodies close in. At -4 m/s with bounciness 0.5 the target is
    // 2 m/s apart; at -0.8 it is 0, so the little speed gravity adds in a step does not keep
    // resting bodies hopping.
    c.target = approach < -kBounceThreshold ? -bounciness * approach : 0.0f;
    contacts_.push_back(c);
  }
}

// 3. Contacts between solid colliders where at least one body moves; each entry's ground
// contact comes before its pairs, and pairs in entry order, so the solver sees them alike.
void PhysicsWorld::FindSolidContacts() {
  // Pairs not marked again during this step are ended by EndPairsAndDispatch.
  for (auto& [key, pair] : pairs_) pair.seen = false;
  contacts_.clear();
  if (states_.empty()) return;  // nothing moves: no contact to solve, resting pairs stay
  CandidatePairs();
  // Walks the sorted candidates in parallel with i, so each pair is visited once, under its
  // smaller index.
  size_t next = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& x = entries_[i];
    // The plane is not a collider, so its contacts are solved but never tracked, and listeners
    // hear nothing of it.
    if (ground_ && x.body >= 0 && !x.c->isTrigger && !states_[x.body].sleeping) {
      found_.clear();
      FindContacts(x.shape, WorldShape::Plane(groundHeight_), found_);
      AddContacts(x.body, -1, (x.c->friction + groundFriction_) * 0.5f, (x.c->bounciness + groundBounciness_) * 0.5f);
    }
    for (; next < candidates_.size() && candidates_[next].first == static_cast<int>(i); ++next) {
      Entry& y = entries_[static_cast<size_t>(candidates_[next].second)];
      if (x.c->isTrigger || y.c->isTrigger) continue;  // triggers are looked at after the move
      if (x.rb && x.rb == y.rb) continue;             // parts of one body
      if (x.body < 0 && y.body < 0) continue;
      if (!x.shape.bounds.Intersects(y.shape.bounds)) continue;
      if (Ignored(*x.c, *y.c)) continue;
      const bool xAwake = x.body >= 0 && !states_[x.body].sleeping;
      const bool yAwake = y.body >= 0 && !states_[y.body].sleeping;
      if (!xAwake && !yAwake) {
        // Resting bodies keep touching what they touched, without steps of contact.
        if (auto it = pairs_.find(PairKey(x.c->Id(), y.c->Id())); it != pairs_.end()) it->second.seen = true;
        continue;
      }
      // s must be the side with a solver index, since AddContacts reads its state without a test;
      // o may be static or kinematic.
      Entry& s = x.body >= 0 ? x : y;
      Entry& o = x.body >= 0 ? y : x;
      found_.clear();
      FindContacts(s.shape, o.shape, found_);
      if (found_.empty()) continue;
      // Waking comes before the solver runs, so a sleeping body that is struck already reacts in
      // this step.
      Wake(x.body);
      Wake(y.body);
      const glm::vec3 relative =
          VelocityAt(s.body, found_[0].point - states_[s.body].com) -
          (o.body >= 0 ? VelocityAt(o.body, found_[0].point - states_[o.body].com) : glm::vec3(0));
      TrackPair(*s.c, *o.c, false, &found_, relative);
      AddContacts(s.body, o.body, (s.c->friction + o.c->friction) * 0.5f, (s.c->bounciness + o.c->bounciness) * 0.5f);
    }
  }
}

// 4. Impulses: restitution and friction, a fixed number of passes in a fixed order.
void PhysicsWorld::SolveImpulses() {
  // Pushes a and pushes b back equally. Each contact therefore sees the velocities left by the
  // ones before it, which is why the order of contacts affects the result.
  auto apply = [&](const SolverContact& c, const glm::vec3& impulse) {
    BodyState& a = states_[c.a];
    a.v += impulse * a.invMass;
    a.w += a.invI * glm::cross(c.rA, impulse);
    if (c.b >= 0) {
      BodyState& b = states_[c.b];
      b.v -= impulse * b.invMass;
      b.w -= b.invI * glm::cross(c.rB, impulse);
    }
  };
  for (int pass = 0; pass < std::max(solverIterations, 1); ++pass) {
    for (SolverContact& c : contacts_) {
      const glm::vec3 rel = VelocityAt(c.a, c.rA) - VelocityAt(c.b, c.rB);
      const float vn = glm::dot(rel, c.n);
      // The running total is clamped, not the single correction: a pass may take back part of an
      // earlier push, but the sum never pulls. With accN 3 and a correction of -5, total is 0 and
      // dn is -3.
      const float total = std::max(c.accN + c.massN * (c.target - vn), 0.0f);
      const float dn = total - c.accN;
      c.accN = total;
      apply(c, c.n * dn);

      // Friction may reach only its share of the normal impulse so far: 0.5 with accN 4 allows 2
      // along each tangent.
      const float limit = c.friction * c.accN;
      // Read again because the normal impulse has just changed the velocities.
      const glm::vec3 rel2 = VelocityAt(c.a, c.rA) - VelocityAt(c.b, c.rB);
      const float t1 = std::clamp(c.accT1 - c.massT1 * glm::dot(rel2, c.t1), -limit, limit);
      const float t2 = std::clamp(c.accT2 - c.massT2 * glm::dot(rel2, c.t2), -limit, limit);
      apply(c, c.t1 * (t1 - c.accT1) + c.t2 * (t2 - c.accT2));
      c.accT1 = t1;
      c.accT2 = t2;
    }
  }
}

// 5. Move, then push apart what still overlaps.
void PhysicsWorld::MoveAndSeparate(float dt) {
  for (BodyState& s : states_) {
    if (s.sleeping) continue;
    s.moved = s.v * dt;
    s.com += s.moved;
    const glm::quat spin(0, s.w.x, s.w.y, s.w.z);
    // Adds the first-order change of rotation for this angular velocity. The sum is no longer of
    // unit length, hence the normalize.
    s.q = glm::normalize(s.q + (spin * s.q) * (0.5f * dt));
  }
  for (int pass = 0; pass < 3; ++pass) {
    for (const SolverContact& c : contacts_) {
      BodyState& a = states_[c.a];
      const glm::vec3 movedB = c.b >= 0 ? states_[c.b].moved : glm::vec3(0);
      // Estimates the overlap left after the move without finding contacts again: a depth of 0.02
      // less 0.01 moved apart along n leaves 0.01. Turning is not counted.
      const float left = c.depth - glm::dot(a.moved - movedB, c.n);
      if (left <= kSlop) continue;
      const float invB = c.b >= 0 ? states_[c.b].invMass : 0.0f;
      // With left at 0.105 the pair is parted by 0.1 * 0.4 = 0.04 m, shared by inverse mass so
      // that the lighter body gives way more. Velocities are not touched, so separating adds no
      // bounce.
      const float share = std::min((left - kSlop) * kCorrection, kMaxCorrection) / (a.invMass + invB);
      a.com += c.n * share * a.invMass;
      a.moved += c.n * share * a.invMass;
      if (c.b >= 0) {
        states_[c.b].com -= c.n * share * invB;
        states_[c.b].moved -= c.n * share * invB;
      }
    }
  }
}

// 6. Write the bodies back; still bodies fall asleep.
void PhysicsWorld::WriteBodies(float dt) {
  for (BodyState& s : states_) {
    if (s.sleeping) continue;
    Rigidbody& rb = *s.rb;
    // Turns the offset by the rotation made since q0, so the body revolves about its centre of
    // mass and not about the transform's origin.
    const glm::vec3 offset = (s.q * glm::inverse(s.q0)) * s.pivotOffset;
    rb.GetTransform().SetPositionAndRotation(s.com + offset, s.q);
    rb.velocity_ = s.v;
    rb.angularVelocity_ = s.w;
    // Both speeds must stay low for the whole time; a body at the top of a throw is slow only
    // briefly and starts counting again.
    if (glm::length(s.v) < kSleepSpeed && glm::length(s.w) < kSleepSpeed) {
      rb.stillTime_ += dt;
      if (rb.stillTime_ >= kSleepTime) rb.Sleep();
    } else {
      rb.stillTime_ = 0;
    }
  }
}

// 7. Triggers, where everything now stands. One of the two needs a body.
void PhysicsWorld::FindTriggers() {
  bool anyTrigger = false, anyBody = false;
  for (Entry& e : entries_) {
    // Bodies, kinematic ones included, may have moved since PlaceColliders, so their shapes are
    // asked for again. If the function returns early, the stale flag remains for the next step.
    if (e.rb) {
      bool changed = false;
      e.shape = e.c->Shape(&changed);
      candidatesStale_ = candidatesStale_ || changed;
      anyBody = true;
    }
    anyTrigger = anyTrigger || e.c->isTrigger;
  }
  if (!anyTrigger || !anyBody) return;
  CandidatePairs();
  for (const auto& [i, j] : candidates_) {
    Entry& x = entries_[static_cast<size_t>(i)];
    Entry& y = entries_[static_cast<size_t>(j)];
    if (!x.c->isTrigger && !y.c->isTrigger) continue;
    if (!x.rb && !y.rb) continue;
    if (x.rb && x.rb == y.rb) continue;
    // Sleeping bodies are tested like others, so Stay goes on while one rests inside a trigger.
    if (Overlaps(x.shape, y.shape)) TrackPair(*x.c, *y.c, true, nullptr, glm::vec3(0));
  }
}

// 8. Pairs no longer touching end; then everyone hears.
void PhysicsWorld::EndPairsAndDispatch() {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.seen) {
      ++it;
      continue;
    }
    Collision none;
    // Each side gets its own event. An exit has no contacts, and Dispatch fills in the colliders
    // of a collision.
    events_.push_back({Event::Exit, p.trigger, p.a, p.b, none});
    events_.push_back({Event::Exit, p.trigger, p.b, p.a, none});
    it = pairs_.erase(it);
  }
  dispatching_.clear();
  // Empties events_ before listeners run and gives it the other buffer, whose memory is used
  // again.
  std::swap(dispatching_, events_);
  Dispatch(dispatching_);
  dispatching_.clear();
}

void PhysicsWorld::TrackPair(Collider& s, Collider& o, bool trigger, const std::vector<ShapeContact>* found,
                             const glm::vec3& relativeVelocity) {
  const std::pair<int, int> key = PairKey(s.Id(), o.Id());
  // A key new to the map means Enter, a known one Stay. The entry remains until a step passes
  // without the pair being seen.
  auto [it, added] = pairs_.try_emplace(key);
  Pair& p = it->second;
  if (added) {
    p.a = s.Id() < o.Id() ? &s : &o;
    p.b = s.Id() < o.Id() ? &o : &s;
    p.trigger = trigger;
  }
  if (p.seen) return;  // already reported in this step
  p.seen = true;
  const Event::Kind kind = added ? Event::Enter : Event::Stay;
  Collision forS, forO;
  if (found) {
    forS.collider = &o;
    forS.thisCollider = &s;
    forS.relativeVelocity = relativeVelocity;
    forO.collider = &s;
    forO.thisCollider = &o;
    forO.relativeVelocity = -relativeVelocity;
    for (const ShapeContact& c : *found) {
      // The normal pushes s away from o, so o receives it reversed. Separation is the negated
      // depth: an overlap of 0.02 is told as -0.02.
      forS.contacts.push_back({c.point, c.normal, -c.depth});
      forO.contacts.push_back({c.point, -c.normal, -c.depth});
    }
  }
  events_.push_back({kind, trigger, &s, &o, std::move(forS)});
  events_.push_back({kind, trigger, &o, &s, std::move(forO)});
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
  for (Event& e : events) {
    // A listener called earlier in this list may have destroyed either collider, so the handles
    // are asked anew for each event.
    Collider* self = e.self.Get();
    Collider* other = e.other.Get();
    if (!self || !other) continue;
    if (!e.trigger) {
      // Taken from the handles just checked, not from the pointers stored when the event was
      // queued. The rigidbody is set only here.
      e.collision.collider = other;
      e.collision.thisCollider = self;
      e.collision.rigidbody = other->AttachedRigidbody();
    }
    auto call = [&](PhysicsListener& l) {
      if (e.trigger) {
        switch (e.kind) {
          case Event::Enter: l.OnTriggerEnter(*other); break;
          case Event::Stay: l.OnTriggerStay(*other); break;
          case Event::Exit: l.OnTriggerExit(*other); break;
        }
      } else {
        switch (e.kind) {
          case Event::Enter: l.OnCollisionEnter(e.collision); break;
          case Event::Stay: l.OnCollisionStay(e.collision); break;
          case Event::Exit: l.OnCollisionExit(e.collision); break;
        }
      }
    };
    auto notify = [&](const Object& o) {
      // A copy: a listener may add or remove components, and so renew the lists.
      const auto listeners = ListenersOf(o);
      for (const auto& [component, listener] : listeners)
        if (Component* c = component.Get(); c && c->IsActiveAndEnabled()) call(*listener);
    };
    Object& own = self->GetObject();
    notify(own);
    if (Rigidbody* body = self->AttachedRigidbody(); body && &body->GetObject() != &own) notify(body->GetObject());
  }
}

const std::vector<std::pair<Handle<Component>, PhysicsListener*>>& PhysicsWorld::ListenersOf(const Object& o) {
  // The lists are keyed by object address and hold for one structure version. The returned
  // reference lasts only until the next clearing.
  if (const uint64_t version = GetWorld().StructureVersion(); version != listenersVersion_) {
    listeners_.clear();
    listenersVersion_ = version;
  }
  auto [it, added] = listeners_.try_emplace(&o);
  // An object without listeners keeps an empty list, so its components are not scanned again for
  // each event.
  if (added)
    for (size_t i = 0; i < o.ComponentCount(); ++i)
      if (auto* listener = dynamic_cast<PhysicsListener*>(o.ComponentAt(i))) it->second.emplace_back(o.ComponentAt(i), listener);
  return it->second;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) const {
  // Gathers and sorts the hits before taking the nearest, so it costs as much as RaycastAll. hit
  // stays untouched when nothing is met.
  std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask, hitTriggers);
  if (all.empty()) return false;
  hit = all.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 bool hitTriggers) const {
  std::vector<RaycastHit> out;
  for (Collider* c : colliders_.Snapshot()) {
    if (c->isTrigger && !hitTriggers) continue;
    const int layer = c->Layer();
    // Layers outside 0 to 31 have no bit in the mask and are passed over before the shift, which
    // would be undefined for them. A mask of 5 lets layers 0 and 2 through.
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1)) continue;
    RaycastHit hit;
    if (c->Raycast(ray, maxDistance, hit)) out.push_back(hit);
  }
  // Nearest first; hits at equal distance keep the order of the collider list.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   bool hitTriggers) const {
  std::vector<Collider*> out;
  const WorldShape probe = WorldShape::Sphere(center, radius);
  for (Collider* c : colliders_.Snapshot()) {
    if (c->isTrigger && !hitTriggers) continue;
    const int layer = c->Layer();
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1)) continue;
    // The shape is built from the transform at the time of the call, so a collider moved since the
    // last step is found where it now stands.
    if (Overlaps(probe, c->GetWorldShape())) out.push_back(c);
  }
  return out;
}

}  // namespace engine
