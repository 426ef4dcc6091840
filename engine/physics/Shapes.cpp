/*
 * Answers the geometric questions of the physics: nearest points, ray hits, overlaps and contacts
 * between placed shapes. The factories at the end of the setup fill a WorldShape with its world
 * bounds, and the queries then branch on its kind. A sphere is often treated as a capsule of zero
 * length, and contacts are found by testing one shape's sample points, called features, against
 * the other shape. Box axes must be orthonormal, because their transpose is used as the inverse
 * rotation throughout.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

struct Feature {
  glm::vec3 p;
  float r;
};

// Points (with radii) that stand for a shape when it meets another: exact for round shapes,
// the corners for a box.
void Features(const WorldShape& s, std::vector<Feature>& out) {
  // Clearing first lets a caller reuse one vector for both shapes.
  out.clear();
  switch (s.kind) {
    case ShapeKind::Sphere: out.push_back({s.center, s.radius}); break;
    case ShapeKind::Capsule:
      out.push_back({s.a, s.radius});
      out.push_back({s.b, s.radius});
      // The middle sphere catches a narrow box under a long capsule, which both ends would miss.
      out.push_back({(s.a + s.b) * 0.5f, s.radius});
      break;
    case ShapeKind::Box:
      for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the signs: i = 5 is binary 101, the corner at +x, -y, +z.
        const glm::vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        out.push_back({s.center + s.axes * (sign * s.half), 0.0f});
      }
      break;
    // A plane gives no features, so it yields no contacts when it is the first shape.
    case ShapeKind::Plane: break;
  }
}

bool IsRound(const WorldShape& s) { return s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule; }

// A sphere feature (p, r) against a shape: the normal pushes the feature out of the shape.
bool FeatureContact(const WorldShape& o, const glm::vec3& p, float r, ShapeContact& c) {
  switch (o.kind) {
    case ShapeKind::Plane: {
      // A sphere of radius 0.5 centred 0.4 above the plane has its lowest point 0.1 below it, so
      // depth is 0.1. Exact touching has depth 0 and is no contact.
      const float depth = o.height - (p.y - r);
      if (depth <= 0) return false;
      c = {{p.x, o.height, p.z}, {0, 1, 0}, depth};
      return true;
    }
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      // A capsule acts as a sphere placed at the point of its segment nearest to the feature.
      const glm::vec3 q = o.kind == ShapeKind::Sphere ? o.center : ClosestPointOnSegment(o.a, o.b, p);
      const glm::vec3 d = p - q;
      const float dist = glm::length(d);
      const float depth = r + o.radius - dist;
      if (depth <= 0) return false;
      const glm::vec3 n = dist > kEpsilon ? d / dist : glm::vec3(0, 1, 0);  // centres together: push up
      c = {q + n * o.radius, n, depth};
      return true;
    }
    case ShapeKind::Box: {
      // Work in the box's own frame, where it is axis aligned and clamping gives the nearest
      // point. If clamping changes nothing, the feature's centre is inside.
      const glm::vec3 local = glm::transpose(o.axes) * (p - o.center);
      const glm::vec3 clamped = glm::clamp(local, -o.half, o.half);
      if (clamped != local) {
        const glm::vec3 q = o.center + o.axes * clamped;
        const glm::vec3 d = p - q;
        const float dist = glm::length(d);
        const float depth = r - dist;
        // Besides a miss, this drops a centre lying almost on the surface from outside, where d is
        // too short to give a direction. A box corner has r = 0, so it can touch another box only
        // from inside.
        if (depth <= 0 || dist <= kEpsilon) return false;
        c = {q, d / dist, depth};
        return true;
      }
      // Inside: out through the nearest face.
      int axis = 0;
      float best = FLT_MAX;
      for (int i = 0; i < 3; ++i) {
        // With half extents of 1 and local (0.8, 0.1, 0), the room is 0.2, 0.9 and 1, so the way
        // out is through +x. The depth is then 0.2 plus r, since the whole sphere must clear the
        // face.
        const float room = o.half[i] - std::fabs(local[i]);
        if (room < best) {
          best = room;
          axis = i;
        }
      }
      const float sign = local[axis] < 0 ? -1.0f : 1.0f;
      glm::vec3 surface = local;
      surface[axis] = sign * o.half[axis];
      c = {o.center + o.axes * surface, o.axes[axis] * sign, best + r};
      return true;
    }
  }
  return false;
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
void ClosestPointsOfSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                             glm::vec3& c1, glm::vec3& c2) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  // Zero-length segments are points. Handling them first keeps a and e from being divisors when
  // they are near zero.
  if (a <= kEpsilon && e <= kEpsilon) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Minimise over the infinite lines first. Parallel segments make denom about zero and have
      // no single answer, so s starts at 0 and t follows from it.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves its segment, it is pinned to that end and s is worked out again for the end
      // point. For (0,0,0)-(4,0,0) and (3,1,0)-(3,5,0), t comes out at -0.25 and becomes 0, and s
      // = 12 / 16 = 0.75 gives the points (3,0,0) and (3,1,0).
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Presents a sphere as a segment whose ends coincide, so one segment test serves both round kinds.
void SegmentOf(const WorldShape& s, glm::vec3& a, glm::vec3& b) {
  if (s.kind == ShapeKind::Capsule) {
    a = s.a;
    b = s.b;
  } else {
    a = b = s.center;
  }
}

glm::vec3 ClosestPointOnBox(const WorldShape& box, const glm::vec3& p) {
  const glm::vec3 local = glm::clamp(glm::transpose(box.axes) * (p - box.center), -box.half, box.half);
  return box.center + box.axes * local;
}

bool BoxesOverlap(const WorldShape& x, const WorldShape& y) {
  // Separating axes: three faces of each box and the nine edge pairs.
  const glm::vec3 t = y.center - x.center;
  auto separated = [&](glm::vec3 axis) {
    const float len = glm::length(axis);
    // Parallel edges have a cross product near zero, which is no usable axis. It must not count as
    // a separation; the face axes cover that case.
    if (len < kEpsilon) return false;
    axis /= len;
    float rx = 0, ry = 0;
    for (int i = 0; i < 3; ++i) {
      rx += x.half[i] * std::fabs(glm::dot(x.axes[i], axis));
      ry += y.half[i] * std::fabs(glm::dot(y.axes[i], axis));
    }
    // Each radius is half the box's shadow on the axis. Two boxes of half extent 1 with centres
    // 2.5 apart along x are separated, as 2.5 > 2. At exactly 2 they touch, which counts as
    // overlap here.
    return std::fabs(glm::dot(t, axis)) > rx + ry;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(x.axes[i]) || separated(y.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(x.axes[i], y.axes[j]))) return false;
  return true;
}

// Needs a unit direction, which lets the quadratic drop its leading factor. From (0,0,-5) along +z
// at a unit sphere at the origin, b = -5 and cc = 24, so disc = 1 and t = 4. A positive b means
// the ray heads away from the centre.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
  const glm::vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0) return false;  // starts inside
  if (b > 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

// Boxes meet along the separating axis of least overlap; the touching points are the corners of
// each box inside the other, or, edge across edge, the middle of where their bounds overlap.
void BoxBoxContacts(const WorldShape& self, const WorldShape& other, std::vector<ShapeContact>& out) {
  const glm::vec3 t = other.center - self.center;
  auto reach = [](const WorldShape& b, const glm::vec3& axis) {
    return b.half.x * std::fabs(glm::dot(b.axes[0], axis)) + b.half.y * std::fabs(glm::dot(b.axes[1], axis)) +
           b.half.z * std::fabs(glm::dot(b.axes[2], axis));
  };
  float best = FLT_MAX;
  glm::vec3 bestAxis(0, 1, 0);
  auto test = [&](glm::vec3 axis, float bias) {
    const float len = glm::length(axis);
    if (len < 1e-4f) return true;
    axis /= len;
    const float overlap = reach(self, axis) + reach(other, axis) - std::fabs(glm::dot(t, axis));
    if (overlap <= 0) return false;
    // The bias affects only the choice of axis. A face overlap of 0.10 beats an edge overlap of
    // 0.097, which counts as about 0.102; this keeps the normal from flipping between nearly equal
    // axes.
    if (overlap * bias < best) {
      best = overlap * bias;
      bestAxis = axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(self.axes[i], 1) || !test(other.axes[i], 1)) return;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(self.axes[i], other.axes[j]), 1.05f)) return;  // faces win near-ties
  const glm::vec3 n = glm::dot(t, bestAxis) > 0 ? -bestAxis : bestAxis;  // pushes self away from other
  // Measured again because best may carry the edge bias. It also caps the depth of each corner.
  const float depthLimit = reach(self, n) + reach(other, n) - std::fabs(glm::dot(t, n));
  // The small margin keeps corners lying flush with a face from being lost to rounding.
  auto inside = [](const WorldShape& b, const glm::vec3& p) {
    const glm::vec3 local = glm::transpose(b.axes) * (p - b.center);
    return std::fabs(local.x) <= b.half.x + 1e-4f && std::fabs(local.y) <= b.half.y + 1e-4f &&
           std::fabs(local.z) <= b.half.z + 1e-4f;
  };
  const size_t before = out.size();
  // These are the two facing surfaces along n: the far extent of other and the near extent of
  // self. If other's top is at 1 and a corner of self is at 0.9 with n up, that corner is 0.1
  // deep.
  const float otherFace = glm::dot(other.center, n) + reach(other, n);
  const float selfFace = glm::dot(self.center, n) - reach(self, n);
  std::vector<Feature> corners;
  Features(self, corners);
  for (const Feature& c : corners)
    if (inside(other, c.p)) {
      const float depth = std::min(otherFace - glm::dot(c.p, n), depthLimit);
      if (depth > 0) out.push_back({c.p, n, depth});
    }
  Features(other, corners);
  for (const Feature& c : corners)
    if (inside(self, c.p)) {
      const float depth = std::min(glm::dot(c.p, n) - selfFace, depthLimit);
      if (depth > 0) out.push_back({c.p, n, depth});
    }
  if (out.size() == before) {
    Bounds overlap{glm::max(self.bounds.min, other.bounds.min), glm::min(self.bounds.max, other.bounds.max)};
    out.push_back({overlap.Center(), n, depthLimit});
  }
}

}  // namespace

WorldShape WorldShape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.axes = axes;
  s.half = glm::abs(half);
  glm::vec3 reach(0);
  // Each axis adds its absolute share to the world extent, so the bounds enclose the turned box.
  // Half extents of 1 turned 45 degrees about y reach about 1.41 along x and z.
  for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * s.half[i];
  s.bounds = {center - reach, center + reach};
  return s;
}

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = std::fabs(radius);
  s.bounds = {center - glm::vec3(s.radius), center + glm::vec3(s.radius)};
  return s;
}

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = std::fabs(radius);
  s.bounds = {glm::min(a, b) - glm::vec3(s.radius), glm::max(a, b) + glm::vec3(s.radius)};
  return s;
}

WorldShape WorldShape::Plane(float height) {
  WorldShape s;
  s.kind = ShapeKind::Plane;
  s.height = height;
  // The plane fills everything below its height, so the bounds test alone tells whether another
  // shape reaches it.
  s.bounds = {glm::vec3(-FLT_MAX, -FLT_MAX, -FLT_MAX), glm::vec3(FLT_MAX, height, FLT_MAX)};
  return s;
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Coinciding ends would divide by zero; either end is then the answer.
  if (len2 <= kEpsilon) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& p) {
  switch (s.kind) {
    case ShapeKind::Box: return ClosestPointOnBox(s, p);
    case ShapeKind::Plane: return p.y <= s.height ? p : glm::vec3(p.x, s.height, p.z);
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      const glm::vec3 q = s.kind == ShapeKind::Sphere ? s.center : ClosestPointOnSegment(s.a, s.b, p);
      const glm::vec3 d = p - q;
      const float dist = glm::length(d);
      // The division happens only when dist exceeds the radius, which the factories keep
      // non-negative, so dist is not zero there.
      return dist <= s.radius ? p : q + d * (s.radius / dist);
    }
  }
  return p;
}

// Each kind finds its entry distance t, and the range check at the end is shared. distance is
// written only on a hit, but normal may be overwritten even when the result is false.
bool RaycastShape(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) {
  const glm::vec3 o = ray.origin, d = ray.direction;
  float t = 0;
  switch (s.kind) {
    case ShapeKind::Plane:
      // Only a ray that starts above the plane and goes down can enter it. From 4 above with d.y =
      // -0.5, t = 8.
      if (o.y <= s.height || d.y >= 0) return false;
      t = (s.height - o.y) / d.y;
      normal = {0, 1, 0};
      break;
    case ShapeKind::Sphere:
      if (!RaySphere(o, d, s.center, s.radius, t)) return false;
      normal = glm::normalize(o + d * t - s.center);
      break;
    case ShapeKind::Box: {
      const glm::mat3 inv = glm::transpose(s.axes);
      const glm::vec3 lo = inv * (o - s.center), ld = inv * d;
      float tmin = -FLT_MAX, tmax = FLT_MAX;
      int axis = -1;
      float sign = 1;
      for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses for good or is not limited by them,
        // and ld[i] cannot be a divisor.
        if (std::fabs(ld[i]) < kEpsilon) {
          if (lo[i] < -s.half[i] || lo[i] > s.half[i]) return false;
          continue;
        }
        // Entry and exit distances for this pair of faces. With half extent 1, lo 3 and ld -1, t1
        // = 4 and t2 = 2, so they swap and the ray enters at 2 through the positive face.
        float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
        float faceSign = -1;
        if (t1 > t2) {
          std::swap(t1, t2);
          faceSign = 1;
        }
        if (t1 > tmin) {
          tmin = t1;
          axis = i;
          sign = faceSign;
        }
        tmax = std::min(tmax, t2);
        // The ray is in the box only while it is between all face pairs, so the latest entry must
        // not come after the earliest exit.
        if (tmin > tmax) return false;
      }
      // A negative tmin also covers a box lying wholly behind the origin.
      if (axis < 0 || tmin < 0) return false;  // parallel inside, or starting inside
      t = tmin;
      normal = s.axes[axis] * sign;
      break;
    }
    case ShapeKind::Capsule: {
      // The nearest of the two end spheres and the cylinder between them.
      bool hit = false;
      float best = FLT_MAX;
      glm::vec3 bestNormal(0);
      for (const glm::vec3& end : {s.a, s.b}) {
        float te = 0;
        if (RaySphere(o, d, end, s.radius, te) && te < best) {
          const glm::vec3 p = o + d * te;
          // An end sphere only counts on its outer half; inside the cylinder's span the cylinder answers.
          const glm::vec3 axisDir = s.b - s.a;
          const float along = glm::dot(p - s.a, axisDir);
          if (glm::dot(axisDir, axisDir) <= kEpsilon || along <= 0 || along >= glm::dot(axisDir, axisDir)) {
            best = te;
            bestNormal = glm::normalize(p - end);
            hit = true;
          }
        }
      }
      const glm::vec3 ab = s.b - s.a;
      const float len = glm::length(ab);
      if (len > kEpsilon) {
        const glm::vec3 u = ab / len;
        const glm::vec3 m = o - s.a;
        // Removing the part along the axis turns the cylinder test into a ray against a circle. A
        // ray parallel to the axis leaves a near zero and can enter only through an end sphere.
        const glm::vec3 dp = d - u * glm::dot(d, u), mp = m - u * glm::dot(m, u);
        const float a = glm::dot(dp, dp), b = glm::dot(dp, mp), c = glm::dot(mp, mp) - s.radius * s.radius;
        if (a > kEpsilon && c > 0) {
          const float disc = b * b - a * c;
          if (disc >= 0) {
            const float tc = (-b - std::sqrt(disc)) / a;
            const float along = glm::dot(m + d * tc, u);
            // The quadratic is for an endless cylinder, so a hit counts only between the segment's
            // ends.
            if (tc >= 0 && along >= 0 && along <= len && tc < best) {
              best = tc;
              const glm::vec3 p = o + d * tc;
              bestNormal = glm::normalize(p - (s.a + u * along));
              hit = true;
            }
          }
        }
      }
      // A ray starting inside the capsule does not hit it.
      if (!hit || glm::length(o - ClosestPointOnSegment(s.a, s.b, o)) <= s.radius) return false;
      t = best;
      normal = bestNormal;
      break;
    }
  }
  if (t < 0 || t > maxDistance) return false;
  distance = t;
  return true;
}

bool Overlaps(const WorldShape& x, const WorldShape& y) {
  if (!x.bounds.Intersects(y.bounds)) return false;
  if (x.kind == ShapeKind::Plane || y.kind == ShapeKind::Plane) return true;  // bounds reach the plane
  // Two round shapes overlap when their segments come within the sum of the radii.
  if (IsRound(x) && IsRound(y)) {
    glm::vec3 xa, xb, ya, yb, cx, cy;
    SegmentOf(x, xa, xb);
    SegmentOf(y, ya, yb);
    ClosestPointsOfSegments(xa, xb, ya, yb, cx, cy);
    return glm::length(cx - cy) <= x.radius + y.radius;
  }
  if (x.kind == ShapeKind::Box && y.kind == ShapeKind::Box) return BoxesOverlap(x, y);
  const WorldShape& box = x.kind == ShapeKind::Box ? x : y;
  const WorldShape& round = x.kind == ShapeKind::Box ? y : x;
  glm::vec3 a, b;
  SegmentOf(round, a, b);
  // Alternate projections between the segment and the box close in on their nearest points.
  glm::vec3 p = ClosestPointOnSegment(a, b, box.center);
  // Both sets are convex, so the gap cannot grow from round to round. The result after six rounds
  // is approximate, and never smaller than the true distance.
  for (int i = 0; i < 6; ++i) p = ClosestPointOnSegment(a, b, ClosestPointOnBox(box, p));
  return glm::length(p - ClosestPointOnBox(box, p)) <= round.radius;
}

void FindContacts(const WorldShape& self, const WorldShape& other, std::vector<ShapeContact>& out) {
  std::vector<Feature> features;
  ShapeContact c;
  // Round shapes meet anything exactly through their spheres; a box meets a plane through its
  // corners, and a round shape through the round shape's spheres.
  if (self.kind == ShapeKind::Box && other.kind == ShapeKind::Box) {
    BoxBoxContacts(self, other, out);
    return;
  }
  if (IsRound(self) || other.kind == ShapeKind::Plane || other.kind == ShapeKind::Box) {
    Features(self, features);
    for (const Feature& f : features)
      if (FeatureContact(other, f.p, f.r, c)) out.push_back(c);
  }
  // For a box against a round shape the roles are swapped: the round shape's spheres are tested
  // against the box, and the normal is turned to push self again.
  if (self.kind == ShapeKind::Box && other.kind != ShapeKind::Plane) {
    Features(other, features);
    for (const Feature& f : features)
      if (FeatureContact(self, f.p, f.r, c)) {
        c.normal = -c.normal;
        // The touching point on the other shape's surface.
        c.point = f.p + c.normal * f.r;
        out.push_back(c);
      }
  }
}

}  // namespace engine
