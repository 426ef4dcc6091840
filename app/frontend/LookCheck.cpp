/*
 * Measures the finished picture and the interface so that a test run can fail on colours, shadows
 * or texts that came out wrong. CheckLook copies the framebuffer once and passes that copy to
 * three checks, which project soldiers through the main camera or take text boxes from the UI draw
 * list and compare the pixels there. CheckLayout reads no pixels: it works from the boxes the
 * renderer reports, in drawing order. Both print what they find and need the frame to be drawn
 * already.
 */
#include "app/frontend/LookCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/render/Gl.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneLighting.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/board/Faction.h"
#include "game/pieces/SoldierPiece.h"

namespace app {
namespace {

constexpr float kMinimumContrast = 4.5f;

// A copy of the framebuffer taken at construction, so later drawing does not change it. Rows start
// at the bottom as OpenGL delivers them, so y counts upwards.
class Frame {
 public:
  Frame(int width, int height) : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Does no range check: callers test Inside first or clamp their loop to the picture.
  glm::vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return glm::vec3(rgba_[i], rgba_[i + 1], rgba_[i + 2]) / 255.0f;
  }
  // The mean of a 3×3 square, for a point given in screen pixels.
  bool Mean(glm::vec2 p, glm::vec3& out) const {
    const int cx = static_cast<int>(std::lround(p.x)), cy = static_cast<int>(std::lround(p.y));
    glm::vec3 sum(0);
    for (int y = cy - 1; y <= cy + 1; ++y)
      for (int x = cx - 1; x <= cx + 1; ++x) {
        // One pixel outside spoils the whole square; out stays untouched and the caller skips that
        // soldier.
        if (!Inside(x, y)) return false;
        sum += At(x, y);
      }
    out = sum / 9.0f;
    return true;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  std::vector<unsigned char> rgba_;
};

std::vector<game::SoldierPiece*> Soldiers(engine::World& world) {
  std::vector<game::SoldierPiece*> out;
  for (size_t s = 0; s < world.SceneCount(); ++s) {
    engine::Scene* scene = world.SceneAt(s);
    if (!scene->IsLoaded()) continue;
    for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren(out);
  }
  // Removing soldiers without a faction is what lets IsPlayer use Faction() unchecked.
  std::erase_if(out, [](game::SoldierPiece* p) { return !p->GetObject().ActiveInHierarchy() || !p->Faction(); });
  return out;
}

bool IsPlayer(const game::SoldierPiece& soldier) { return soldier.Faction()->Path() == "factions/player"; }

glm::vec2 Screen(const engine::Camera& camera, glm::vec3 world) { return glm::vec2(camera.WorldToScreenPoint(world)); }

// Blue must lead red by 0.1 for the player, and red must lead blue for everyone else: a body of
// 0.30 red and 0.55 blue passes as a player, while grey fails on either side. Soldiers out of the
// picture are skipped, yet each side needs at least one measured.
bool CheckArmies(const Frame& frame, const engine::Camera& camera, const std::vector<game::SoldierPiece*>& soldiers) {
  bool seen[2] = {false, false}, ok = true;
  for (game::SoldierPiece* soldier : soldiers) {
    const bool player = IsPlayer(*soldier);
    glm::vec3 body;
    // Low on the body, below the gun and the kit.
    if (!frame.Mean(Screen(camera, soldier->GetTransform().Position() + glm::vec3(0, 0.3f, 0)), body)) continue;
    const bool right = player ? body.b > body.r + 0.1f : body.r > body.b + 0.1f;
    std::printf("%s soldier body: %.2f %.2f %.2f %s\n", player ? "player" : "enemy", body.r, body.g, body.b,
                right ? "ok" : "WRONG COLOUR");
    ok = ok && right;
    seen[player ? 1 : 0] = true;
  }
  if (!seen[0] || !seen[1]) std::printf("both armies should be on the board\n");
  return ok && seen[0] && seen[1];
}

bool CheckShadow(const Frame& frame, engine::World& world, const engine::Camera& camera,
                 const std::vector<game::SoldierPiece*>& soldiers) {
  const engine::SceneLighting* lighting = engine::SceneLighting::Active(world);
  const glm::vec3 light = lighting ? lighting->Direction() : glm::normalize(glm::vec3(0.75f, -1.0f, -0.3f));
  glm::vec2 away(light.x, light.z);
  // Light from straight above has no sideways direction, and normalizing a near-zero vector would
  // give nonsense, so x stands in.
  if (glm::length(away) < 1e-3f) away = {1, 0};
  away = glm::normalize(away);
  // Across the shadow, on the camera's side of the piece (so the piece does not hide it).
  glm::vec2 across(-away.y, away.x);
  // The fallback light gives away = (0.93, -0.37) and across = (0.37, 0.93), which is flipped to
  // (-0.37, -0.93).
  if (across.y > 0) across = -across;
  bool any = false;
  for (game::SoldierPiece* soldier : soldiers) {
    const glm::vec3 foot = soldier->GetTransform().Position() + glm::vec3(0, 0.002f, 0);
    glm::vec3 shadow, lit;
    if (!frame.Mean(Screen(camera, foot + glm::vec3(away.x, 0, away.y) * 0.36f), shadow) ||
        !frame.Mean(Screen(camera, foot + glm::vec3(across.x, 0, across.y) * 0.45f), lit))
      continue;
    const float ls = engine::RelativeLuminance(shadow), ll = engine::RelativeLuminance(lit);
    // Against a lit floor of 0.40 the shadow must be under 0.34. One soldier that passes is
    // enough, so a sample spot covered by another piece does not by itself fail the check.
    const bool darker = ls < ll * 0.85f;
    std::printf("shadow beside a soldier: luminance %.3f against the lit floor's %.3f %s\n", ls, ll,
                darker ? "ok" : "(not darker)");
    any = any || darker;
  }
  if (!any) std::printf("no soldier shows a shadow darker than the lit floor beside it\n");
  return any;
}

bool CheckTexts(const Frame& frame, engine::World& world) {
  bool ok = true;
  int checked = 0;
  for (const engine::UIDrawItem& item : world.Get<engine::UISystem>().DrawList()) {
    const auto* text = dynamic_cast<const engine::Text*>(item.graphic);
    if (!text || item.worldSpace || text->GetText().empty() || item.color.a < 0.5f) continue;
    const glm::vec2 a(item.matrix * glm::vec4(item.rect.min, 0, 1)), b(item.matrix * glm::vec4(item.rect.Max(), 0, 1));
    const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x))), x1 = std::min(frame.Width() - 1, static_cast<int>(std::max(a.x, b.x)));
    const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y))), y1 = std::min(frame.Height() - 1, static_cast<int>(std::max(a.y, b.y)));
    // A banner slid out of the screen is not read; only texts mostly on screen are checked.
    const float fullArea = std::abs((b.x - a.x) * (b.y - a.y));
    const float shownArea = static_cast<float>(std::max(0, x1 - x0)) * static_cast<float>(std::max(0, y1 - y0));
    // A 200×40 text with 90 pixels of its width showing has 3600 of 8000 and is skipped, neither
    // failing nor counting as checked.
    if (shownArea < 0.5f * fullArea) {
      std::printf("text '%s': off screen\n", text->GetText().c_str());
      continue;
    }
    const glm::vec3 ink(item.color);
    auto isInk = [&](int x, int y) { return glm::length(frame.At(x, y) - ink) < 0.12f; };
    // What surrounds the letters: pixels two steps from the ink that are not ink themselves.
    std::vector<float> ratios;
    int inkPixels = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        if (!isInk(x, y)) continue;
        ++inkPixels;
        for (glm::ivec2 d : {glm::ivec2(2, 0), glm::ivec2(-2, 0), glm::ivec2(0, 2), glm::ivec2(0, -2)}) {
          const int sx = x + d.x, sy = y + d.y;
          // Colours between 0.12 and 0.25 from the ink are taken as the blended edges of letters,
          // neither ink nor background; counting them would pull the ratios down.
          if (!frame.Inside(sx, sy) || glm::length(frame.At(sx, sy) - ink) < 0.25f) continue;
          ratios.push_back(engine::ContrastRatio(ink, frame.At(sx, sy)));
        }
      }
    // Too few matching pixels can mean that the text is covered, tinted or not drawn, which fails
    // rather than being skipped.
    if (inkPixels < 5 || ratios.empty()) {
      std::printf("text '%s': its colour is not on screen\n", text->GetText().c_str());
      ok = false;
      continue;
    }
    // The median keeps a few odd neighbours from deciding. With an even count it is the upper
    // middle value: of 3, 5, 6 and 9 it takes 6.
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const float median = ratios[ratios.size() / 2];
    const bool readable = median >= kMinimumContrast;
    std::printf("text '%s': contrast %.2f:1 against what is around it %s\n", text->GetText().c_str(), median,
                readable ? "ok" : "(below 4.5:1)");
    ok = ok && readable;
    ++checked;
  }
  if (checked == 0) std::printf("no interface text to check\n");
  return ok && checked > 0;
}

// The topmost ancestor is left out: Title under Panel under Canvas gives Panel/Title.
std::string NameOf(const engine::Graphic& g) {
  std::string path = g.GetObject().Name();
  for (const engine::Object* o = g.GetObject().Parent(); o && o->Parent(); o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

bool IsAbove(const engine::Object& above, const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->Parent())
    if (p == &above) return true;
  return false;
}

}  // namespace

bool CheckLayout(const std::vector<GlRenderer::DrawnBox>& drawn, int width, int height) {
  using Box = GlRenderer::DrawnBox;
  const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
  auto area = [](glm::vec2 lo, glm::vec2 hi) { return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y); };
  // Anything drawn before a screen-wide shade is behind an open panel.
  size_t readFrom = 0;
  // The last such shade wins, so with stacked panels only what is drawn after the topmost shade is
  // judged. Without one, readFrom stays 0 and the whole list is considered.
  for (size_t i = 0; i < drawn.size(); ++i)
    if (!drawn[i].text && drawn[i].alpha >= 0.3f &&
        area(glm::max(drawn[i].min, glm::vec2(0)), glm::min(drawn[i].max, screen)) >= 0.9f * screen.x * screen.y)
      readFrom = i + 1;
  // Glyph boxes carry a pixel or two of padding around the ink.
  constexpr float kSlack = 2;
  // Two boxes must share more than 4 pixels both ways: spans 0 to 100 and 97 to 200 shrink to 99
  // to 98 and count as apart.
  auto overlap = [&](const Box& a, const Box& b) {
    return area(glm::max(a.min, b.min) + kSlack, glm::min(a.max, b.max) - kSlack) > 0;
  };
  bool ok = true;
  int checked = 0;
  for (size_t i = readFrom; i < drawn.size(); ++i) {
    const Box& t = drawn[i];
    if (!t.text || t.alpha < 0.5f) continue;
    const std::string name = NameOf(*t.graphic);
    const float shown = area(glm::max(t.min, glm::vec2(0)), glm::min(t.max, screen));
    if (shown < 0.5f * area(t.min, t.max)) continue;  // slid out on purpose
    ++checked;
    if (t.min.x < -kSlack || t.min.y < -kSlack || t.max.x > screen.x + kSlack || t.max.y > screen.y + kSlack) {
      std::printf("text %s: cut by the screen's edge\n", name.c_str());
      ok = false;
    }
    // An open panel's own texts lie on it; any other text there shows through where it should not.
    for (size_t k = readFrom; readFrom > 0 && k < i; ++k) {
      const Box& o = drawn[k];
      if (o.text || o.alpha < 0.6f || !overlap(t, o)) continue;
      // A panel's texts are below it or beside it (its backing drawn as a sibling), short of the canvas.
      const engine::Object& panel = o.graphic->GetObject();
      // For Canvas/Panel/Backing the owner is Panel, so Panel's Title may lie on it. For a box
      // directly under the canvas it is the box itself, or the canvas would own every text below
      // it.
      const engine::Object* owner = panel.Parent() && panel.Parent()->Parent() ? panel.Parent() : &panel;
      if (IsAbove(*owner, t.graphic->GetObject())) continue;
      std::printf("text %s: lies on %s, which it does not belong to\n", name.c_str(), NameOf(*o.graphic).c_str());
      ok = false;
    }
    // Later boxes are drawn over this one. Starting at i + 1 reports each pair of texts once;
    // graphics marked turned are let off.
    for (size_t k = i + 1; k < drawn.size(); ++k) {
      const Box& o = drawn[k];
      if (o.alpha < (o.text ? 0.5f : 0.6f) || !overlap(t, o) || (!o.text && o.turned)) continue;
      std::printf("text %s: %s %s\n", name.c_str(), o.text ? "runs into the text" : "lies under", NameOf(*o.graphic).c_str());
      ok = false;
    }
  }
  std::printf("layout: %d text%s on screen%s\n", checked, checked == 1 ? "" : "s", ok ? ", inside it and apart" : "");
  // No text at all still passes here, unlike in CheckTexts.
  return ok;
}

bool CheckLook(engine::World& world, int width, int height) {
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) {
    std::printf("no camera to look through\n");
    return false;
  }
  const Frame frame(width, height);
  const auto soldiers = Soldiers(world);
  // Each check runs before the results are joined, so one failure does not suppress the others'
  // reports.
  const bool armies = CheckArmies(frame, *camera, soldiers);
  const bool shadow = CheckShadow(frame, world, *camera, soldiers);
  const bool texts = CheckTexts(frame, world);
  return armies && shadow && texts;
}

}  // namespace app
