// Themes: which theme belongs to a level, the band around it, applying a theme, the theme
// setter, the remote theme order, and the same wired through authored files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "framework/themes/VL_RemoteThemesSetter.h"
#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeManager.h"
#include "framework/themes/VL_ThemeProperty.h"
#include "framework/themes/VL_ThemeSetter.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace theme_manager_test {

using Vorlund::AutoChangeThemeMode;
using Vorlund::ThemePropertyType;
using Vorlund::VL_ThemeData;
using Vorlund::VL_ThemeManager;
using Vorlund::VL_ThemeProperty;

// The game's type registry is added so that authored files can name theme types such as
// VL_ThemeManager.
engine::WorldConfig ThemeConfig() {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.types = game::GameTypeRegistry();
  return config;
}

// A manager made in code with three themes "T0", "T1", "T2" and two properties: a material
// (each theme its own) and a float (0, 10, 20).
class ThemeTest : public ::testing::Test {
 protected:
  // Members are initialized in the order they are declared, and the lines below create assets in
  // this world while they are being initialized. It has to stay first.
  engine::World world{ThemeConfig()};
  VL_ThemeManager* manager = world.Assets().Create<VL_ThemeManager>("themes/manager");
  VL_ThemeProperty* material = Property("material", ThemePropertyType::Material);
  VL_ThemeProperty* number = Property("number", ThemePropertyType::Float);
  std::vector<engine::Material*> materials;
  int themeSetCalls = 0;

  void SetUp() override {
    // The order here fixes the meaning of a theme's values: position 0 is the material and
    // position 1 the number, as Theme fills them in.
    manager->properties = {material, number};
    for (int i = 0; i < 3; ++i) manager->themes.push_back(Theme(std::string("T").append(std::to_string(i)), static_cast<float>(10 * i)));
    // Added after the themes are made, and counts the notifications. Tests compare the count to
    // tell a theme that was applied from a call that was ignored.
    manager->ThemeSet.AddListener([this] { ++themeSetCalls; });
  }

  VL_ThemeProperty* Property(const std::string& name, ThemePropertyType type) {
    auto* p = world.Assets().Create<VL_ThemeProperty>("themes/properties/" + name);
    p->type = type;
    return p;
  }
  VL_ThemeData* Theme(const std::string& name, float value) {
    auto* t = world.Assets().Create<VL_ThemeData>("themes/" + name);
    // A theme names its manager, and SetTheme refuses one that names a different manager.
    t->manager = manager;
    materials.push_back(world.Assets().Create<engine::Material>("materials/" + name));
    // One value for each entry in the manager's properties, matched by position.
    t->values.resize(2);
    t->values[0].objectReference = materials.back();
    t->values[1].SetFloatValue(value);
    return t;
  }
  // Sets all four inputs of the level lookup at once, so nothing carries over from an earlier
  // case. Leaving out upTo empties the level list.
  void Mode(AutoChangeThemeMode mode, bool loop, std::vector<int> upTo = {}, int fixed = 0) {
    manager->autoChangeMode = mode;
    manager->loopThemes = loop;
    manager->upToLevels = std::move(upTo);
    manager->fixedLevelCount = fixed;
  }
  // The position of a level's theme in the list, or -1 for none.
  int ThemeOf(int level) {
    VL_ThemeData* t = manager->GetThemeFromlevelIndex(level);
    for (size_t i = 0; i < manager->themes.size(); ++i)
      if (manager->themes[i] == t) return static_cast<int>(i);
    return -1;
  }
  std::pair<int, int> Band(int level) {
    // Turned into a pair so that a whole band can be compared, and printed, in one expectation.
    const VL_ThemeManager::Extremes e = manager->GetThemeExtremes(level);
    return {e.first, e.last};
  }
};

struct BandCase {
  const char* name;
  AutoChangeThemeMode mode;
  bool loop;
  // One number per theme, read by mode: how many levels the theme lasts under
  // VariableAmountOfLevels, or the last level it covers under OnDefinedLevels.
  std::vector<int> upTo;
  int fixed;
  std::vector<std::pair<int, int>> themes;  // level -> theme position (-1: none)
  // A last of -1 means the band has no upper end, as with the final theme when themes do not loop.
  // A pair of -1 means there is no band at all.
  std::vector<std::pair<int, std::pair<int, int>>> bands;  // level -> (first, last)
};

TEST_F(ThemeTest, LevelsMapToThemesAndBandsByMode) {
  using M = AutoChangeThemeMode;
  // With a fixed 10 and looping, level 45 lies in the fifth block of ten, and three themes put
  // that block back at position 1. Variable counts 5, 10, 20 give bands 1-5, 6-15 and 16-35, so
  // looping repeats after 35 and level 41, the sixth of the second pass, gets position 1 with band
  // 41-50. Defined levels are upper ends that need not be sorted: for 30, 10, 20, level 5 falls
  // under the lowest end, 10, at position 1. Level 0 has no theme in the fixed mode, yet reports
  // the first band.
  const std::vector<BandCase> cases = {
      {"fixed", M::FixedAmountOfLevels, false, {}, 10,
       {{1, 0}, {10, 0}, {11, 1}, {30, 2}, {35, 2}, {0, -1}, {-4, -1}},
       {{15, {11, 20}}, {25, {21, -1}}, {1, {1, 10}}, {99, {21, -1}}, {0, {1, 10}}}},
      {"fixed looping", M::FixedAmountOfLevels, true, {}, 10,
       {{31, 0}, {45, 1}, {60, 2}, {61, 0}},
       {{35, {31, 40}}, {25, {21, 30}}, {0, {1, 10}}}},
      {"fixed without a count", M::FixedAmountOfLevels, true, {}, 0, {{1, -1}}, {{1, {-1, -1}}}},
      {"variable", M::VariableAmountOfLevels, false, {5, 10, 20}, 0,
       {{5, 0}, {6, 1}, {15, 1}, {16, 2}, {35, 2}, {40, 2}},
       {{7, {6, 15}}, {20, {16, -1}}, {3, {1, 5}}, {0, {1, 5}}}},
      {"variable looping", M::VariableAmountOfLevels, true, {5, 10, 20}, 0,
       {{36, 0}, {41, 1}, {70, 2}},
       {{36, {36, 40}}, {50, {41, 50}}, {20, {16, 35}}}},
      // All counts 0 while looping is an authoring fault: one endless band of the first theme.
      {"variable all zero", M::VariableAmountOfLevels, true, {0, 0, 0}, 0, {{1, 0}, {7, 0}}, {{7, {1, -1}}}},
      {"defined", M::OnDefinedLevels, false, {10, 20, 30}, 0,
       {{10, 0}, {11, 1}, {15, 1}, {30, 2}, {45, 2}},
       {{15, {11, 20}}, {25, {21, -1}}, {5, {1, 10}}, {0, {1, 10}}}},
      {"defined looping", M::OnDefinedLevels, true, {10, 20, 30}, 0,
       {{35, 0}, {60, 2}, {61, 0}},
       {{35, {31, 40}}, {55, {51, 60}}}},
      {"defined unsorted", M::OnDefinedLevels, false, {30, 10, 20}, 0, {{5, 1}, {25, 0}}, {{15, {11, 20}}}},
      {"defined without levels", M::OnDefinedLevels, true, {0, 0, 0}, 0, {{1, -1}}, {{1, {-1, -1}}}},
      {"disabled", M::Disabled, true, {}, 10, {{1, -1}}, {{1, {-1, -1}}}},
      {"on event call", M::OnEventCall, true, {}, 10, {{1, -1}}, {{1, {-1, -1}}}},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mode(c.mode, c.loop, c.upTo, c.fixed);
    for (auto [level, theme] : c.themes) EXPECT_EQ(ThemeOf(level), theme) << "level " << level;
    for (auto [level, band] : c.bands) EXPECT_EQ(Band(level), band) << "level " << level;
    // The fixed and disabled rows set an empty list, so the lookups themselves must have brought
    // it to one entry per theme.
    EXPECT_EQ(manager->upToLevels.size(), 3u);
  }
}

TEST_F(ThemeTest, FewOrNoThemes) {
  Mode(AutoChangeThemeMode::FixedAmountOfLevels, false, {4, 5, 6, 7}, 10);
  // Four numbers for three themes: the surplus is cut from the end and the rest keep their places.
  manager->CheckLevelList();
  EXPECT_EQ(manager->upToLevels, (std::vector<int>{4, 5, 6}));

  // A lone theme without looping covers all levels from 1 up, so level 50 gets it although the
  // fixed count is 10.
  manager->themes.resize(1);
  EXPECT_EQ(ThemeOf(50), 0);
  EXPECT_EQ(Band(50), std::make_pair(1, -1));
  EXPECT_EQ(Band(0), std::make_pair(1, -1));  // the tutorial stands in the one band too
  manager->themes.clear();
  EXPECT_EQ(ThemeOf(1), -1);
  EXPECT_EQ(Band(1), std::make_pair(-1, -1));
  // With an empty list, neither applying nor advancing may move the index or notify listeners.
  manager->SetThemeAuto();
  manager->SelectNextTheme();
  EXPECT_EQ(manager->currentThemeIndex, 0);
  EXPECT_EQ(themeSetCalls, 0);
}

TEST_F(ThemeTest, SettingAThemeCopiesItsValuesIntoThePropertiesAndNotifies) {
  // Copies the theme's values into the shared properties by position. Readers look at the
  // properties, not at the theme, so a change reaches them without their knowing which theme is
  // active.
  manager->SetTheme(1);
  EXPECT_EQ(material->MaterialReferenceValue(), materials[1]);
  EXPECT_FLOAT_EQ(number->FloatValue(), 10.0f);
  // The copy must not overwrite the link back to the owning property, even though the theme's
  // value left it unset.
  EXPECT_EQ(number->value.property, number);  // the theme's copy named no property
  EXPECT_EQ(manager->currentThemeIndex, 1);
  EXPECT_EQ(manager->CurrentTheme(), manager->themes[1]);
  EXPECT_EQ(themeSetCalls, 1);

  // Out of the list, no theme, or another manager's theme: nothing changes.
  VL_ThemeManager* other = world.Assets().Create<VL_ThemeManager>("themes/other");
  auto* foreign = world.Assets().Create<VL_ThemeData>("themes/foreign");
  foreign->manager = other;
  // The number of values fits on purpose, leaving the other manager as the reason for the refusal.
  foreign->values.resize(2);
  // With three themes the valid positions are 0 to 2, so 3 tests the first one past the end.
  for (int bad : {5, 3, -1}) manager->SetTheme(bad);
  manager->SetTheme(static_cast<VL_ThemeData*>(nullptr));
  manager->SetTheme(foreign);
  EXPECT_EQ(material->MaterialReferenceValue(), materials[1]);
  EXPECT_EQ(manager->currentThemeIndex, 1);
  EXPECT_EQ(themeSetCalls, 1);

  // A theme of this manager that is not in the list (the list was reordered) counts as the first.
  auto* dropped = world.Assets().Create<VL_ThemeData>("themes/dropped");
  dropped->manager = manager;
  dropped->values.resize(1);  // short of values: fills what it has
  dropped->values[0].objectReference = materials[2];
  // A marker that no theme holds. It has to survive the next call, because the short theme
  // supplies a value for the material only.
  number->SetFloatValue(77);
  manager->SetTheme(dropped);
  EXPECT_EQ(material->MaterialReferenceValue(), materials[2]);
  EXPECT_FLOAT_EQ(number->FloatValue(), 77.0f);
  // The theme has no position of its own, so the index falls back to 0, although the theme's own
  // material was applied and listeners were told.
  EXPECT_EQ(manager->currentThemeIndex, 0);
  EXPECT_EQ(themeSetCalls, 2);
}

TEST_F(ThemeTest, SetThemeAutoFollowsTheLevelOrTheSelectedTheme) {
  auto* level = world.Assets().Create<engine::Variable<int>>("variables/level");
  Mode(AutoChangeThemeMode::FixedAmountOfLevels, true, {}, 2);
  manager->SetThemeAuto();  // no level variable: nothing
  EXPECT_EQ(themeSetCalls, 0);
  manager->currentLevelIndex = level;
  // Two levels per theme: 1-2 take the first, 3-4 the second, 5-6 the third, and 7 begins the next
  // pass at the first.
  for (auto [lvl, theme] : std::vector<std::pair<int, int>>{{1, 0}, {3, 1}, {6, 2}, {7, 0}}) {
    level->SetValue(lvl);
    manager->SetThemeAuto();
    EXPECT_EQ(manager->currentThemeIndex, theme) << "level " << lvl;
    EXPECT_EQ(material->MaterialReferenceValue(), materials[static_cast<size_t>(theme)]);
  }
  level->SetValue(0);  // the tutorial has no theme: the last one stays
  manager->SetThemeAuto();
  // Four calls come from the four levels above; level 0 adds none.
  EXPECT_EQ(themeSetCalls, 4);

  // By event: the selected theme, advanced one at a time.
  Mode(AutoChangeThemeMode::OnEventCall, false);
  manager->currentThemeIndex = 1;
  // Moves the index from 1 to 2 while the properties still hold the theme applied for level 7.
  // Only the SetThemeAuto that follows brings in the third theme.
  manager->SelectNextTheme();
  EXPECT_EQ(material->MaterialReferenceValue(), materials[0]);  // selecting applies nothing
  manager->SetThemeAuto();
  EXPECT_EQ(material->MaterialReferenceValue(), materials[2]);
  manager->SelectNextTheme();
  EXPECT_EQ(manager->currentThemeIndex, 2);  // stays at the last without looping
  manager->loopThemes = true;
  manager->SelectNextTheme();
  EXPECT_EQ(manager->currentThemeIndex, 0);
}

// Stands for a specialised material, which the material view must still accept.
struct TintMaterial : engine::Material {};
// The counterpart for meshes, where a derived type must be turned away.
struct DetailMesh : engine::Mesh {};

TEST_F(ThemeTest, TypedViewsReadTheRawNumbersAndTheReferenceOfTheirKind) {
  Vorlund::VL_ThemePropertyValue v;
  // The typed views share one set of four numbers. Float and bool both read the first component,
  // so a colour starting with 0.1 reads as 0.1 and as true.
  v.SetColorValue({0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(v.ColorValue(), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(v.FloatValue(), 0.1f);
  EXPECT_TRUE(v.BoolValue());
  v.SetVector3Value({1, 2, 3});
  // The fourth component was 0.4 from the colour and must be cleared, not left behind.
  EXPECT_EQ(v.rawValue, glm::vec4(1, 2, 3, 0));
  v.SetBoolValue(false);
  EXPECT_EQ(v.rawValue.x, 0.0f);
  EXPECT_FALSE(v.BoolValue());

  auto* tint = world.Assets().Create<TintMaterial>("materials/tint");
  auto* mesh = world.Assets().Create<engine::Mesh>("meshes/plain");
  auto* detail = world.Assets().Create<DetailMesh>("meshes/detail");
  auto* floor = world.Assets().Create<engine::Template>("templates/floor");
  v.SetMaterialReferenceValue(tint);  // derived from a material: still a material
  EXPECT_EQ(v.MaterialReferenceValue(), tint);
  EXPECT_EQ(v.MeshReferenceValue(), nullptr);
  EXPECT_EQ(v.SceneObjectReferenceValue(), nullptr);
  // There is a single object reference, so setting a mesh replaces the material, and the view for
  // the old kind then gives null.
  v.SetMeshReferenceValue(mesh);
  EXPECT_EQ(v.MeshReferenceValue(), mesh);
  EXPECT_EQ(v.MaterialReferenceValue(), nullptr);
  v.SetObjectReferenceValue(detail);  // a mesh only if exactly a mesh
  EXPECT_EQ(v.MeshReferenceValue(), nullptr);
  // The untyped view still returns the object that the mesh view rejects.
  EXPECT_EQ(v.ObjectReferenceValue(), detail);
  v.SetSceneObjectReferenceValue(floor);
  EXPECT_EQ(v.SceneObjectReferenceValue(), floor);
  v.SetSpriteReferenceValue("sprites/icon.png");
  // Set through the sprite view and read through the texture view: the two share the stored path.
  EXPECT_EQ(v.Texture2DReferenceValue(), "sprites/icon.png");
}

TEST_F(ThemeTest, ThemeSetterPassesThePropertyValueOfItsKind) {
  engine::Object* o = world.CreateObject("Setter");
  // Kept inactive while its fields are filled in, so that the setter is enabled only once its
  // manager, property and listeners are in place.
  o->SetActive(false);
  auto* setter = o->AddComponent<Vorlund::VL_ThemeSetter>();
  setter->manager = manager;
  setter->property = material;
  setter->initialize = true;
  std::vector<engine::Material*> got;
  int floats = 0;
  setter->materialSet.AddListener([&](engine::Material* const& m) { got.push_back(m); });
  // The property is a material, so the float event must stay silent; the count is checked near the
  // end.
  setter->floatSet.AddListener([&](const float&) { ++floats; });
  manager->SetTheme(2);
  EXPECT_TRUE(got.empty());  // not enabled yet

  // The theme chosen while the setter was off is not lost: its value sits in the property, and
  // initialize delivers it on enabling.
  o->SetActive(true);  // initialize: called at once
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], materials[2]);
  manager->SetTheme(0);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], materials[0]);

  // A reference of the wrong kind arrives as nothing.
  manager->themes[1]->values[0].objectReference = world.Assets().Create<engine::Mesh>("meshes/wrong");
  manager->SetTheme(1);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], nullptr);
  EXPECT_EQ(floats, 0);

  // Disabling ends the subscription, so the theme change that follows must not arrive.
  o->SetActive(false);
  manager->SetTheme(2);
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(ThemeTest, RemoteTextRebuildsTheThemeOrder) {
  // Kept apart from the manager, because the calls below replace the very list these come from.
  VL_ThemeData* a = manager->themes[0];
  VL_ThemeData* b = manager->themes[1];
  VL_ThemeData* c = manager->themes[2];
  engine::Object* o = world.CreateObject("Remote");
  auto* remote = o->AddComponent<Vorlund::VL_RemoteThemesSetter>();
  remote->SetupThemeManager("BAB");  // no manager yet
  remote->themeManager = manager;
  remote->SetThemeCodes({{a, "A"}, {b, "Bee"}, {c, "é"}, {c, ""}});
  // Codes are cut to their first character, not their first byte: the accented letter takes two
  // bytes in UTF-8 and is still matched whole further down.
  EXPECT_EQ(remote->ThemeCodes()[1].code, "B");
  EXPECT_EQ(remote->ThemeCodes()[3].code, "");

  remote->SetupThemeManager("B A\tB");
  // White space is dropped and each remaining character is looked up in turn. A repeated code
  // repeats its theme, so the new list can be longer than the set of themes used.
  EXPECT_EQ(manager->themes, (std::vector<VL_ThemeData*>{b, a, b}));
  remote->SetupThemeManager("");  // nothing to read: unchanged
  // The no-break space counts as white space too, so this text leaves nothing to look up.
  remote->SetupThemeManager(" \n\t\u00a0");
  EXPECT_EQ(manager->themes, (std::vector<VL_ThemeData*>{b, a, b}));
  remote->SetupThemeManager("é?A");  // unknown codes are skipped
  EXPECT_EQ(manager->themes, (std::vector<VL_ThemeData*>{c, a}));
  // Unlike blank text, text made up of unknown codes still replaces the list.
  remote->SetupThemeManager("xyz");  // none known: the list becomes empty
  EXPECT_TRUE(manager->themes.empty());
}

// The authored form: the manager hears its trigger channels, a theme setter calls an authored
// response, a remote setter cuts its codes and applies its stand-in order when it awakes.
TEST(ThemeContent, AuthoredThemesApplyOnTheirTriggers) {
  // Outlives the world declared further down, since locals are destroyed in reverse order.
  testing_support::TempDir dir;
  dir.Write("channels/setTheme.json", R"({"type": "VoidEventChannel"})");
  dir.Write("channels/nextTheme.json", R"({"type": "VoidEventChannel"})");
  dir.Write("variables/level.json", R"({"type": "IntVariable", "value": 1})");
  dir.Write("themes/tint.json", R"({"type": "VL_ThemeProperty", "propertyName": "Tint", "propertyType": "Color"})");
  dir.Write("themes/mirror.json", R"({"type": "VL_ThemeProperty", "propertyType": "Color"})");
  dir.Write("themes/red.json", R"({"type": "VL_ThemeData", "manager": "themes/manager",
      "values": [{"property": "themes/tint", "rawValue": "#FF0000"}]})");
  // Names no property, unlike the red theme. The position in the list is enough to match the value
  // with the tint.
  dir.Write("themes/blue.json", R"({"type": "VL_ThemeData", "manager": "themes/manager",
      "values": [{"rawValue": "#0000FF"}]})");
  // The manager lists the themes and the themes name the manager, so loading has to cope with the
  // circle. Counts of 1 and 1 give each theme one level before the order repeats.
  dir.Write("themes/manager.json", R"({"type": "VL_ThemeManager", "setThemeTrigger": "channels/setTheme",
      "changeThemeTrigger": "channels/nextTheme", "autoChangeMode": "VariableAmountOfLevels", "loopThemes": true,
      "upToLevels": [1, 1], "currentLevelIndex": "variables/level",
      "themes": ["themes/red", "themes/blue"], "properties": ["themes/tint"],
      "ThemeSet": [{"target": "variables/level", "call": "SetValue", "args": [7]}]})");
  // The dynamic response passes on the colour the event carries, which is how the mirror property
  // comes to follow the tint. The scene also brings in the manager, themes and variables through
  // its references.
  dir.Write("scenes/Test.json", R"({"type": "Scene", "objects": [
      {"name": "Setter", "components": [{"type": "VL_ThemeSetter", "manager": "themes/manager",
        "property": "themes/tint", "colorSet": [{"target": "themes/mirror", "call": "SetColorValue", "dynamic": true}]}]},
      {"name": "Remote", "components": [{"type": "VL_RemoteThemesSetter", "themeManager": "themes/manager",
        "themeOrder": "b r", "themeCodes": [{"theme": "themes/red", "code": "red"}, {"theme": "themes/blue", "code": "b"}]}]}]})");
  engine::WorldConfig config = ThemeConfig();
  config.contentDir = dir.Path();
  engine::World world(config);
  ASSERT_TRUE(world.LoadSceneNow("Test"));
  ASSERT_TRUE(world.Assets().Errors().empty()) << world.Assets().Errors().front();
  auto& assets = world.Assets();
  auto* manager = assets.Load<VL_ThemeManager>("themes/manager");
  auto* tint = assets.Load<VL_ThemeProperty>("themes/tint");
  auto* mirror = assets.Load<VL_ThemeProperty>("themes/mirror");
  auto* red = assets.Load<VL_ThemeData>("themes/red");
  auto* blue = assets.Load<VL_ThemeData>("themes/blue");
  EXPECT_EQ(tint->propertyName, "Tint");
  EXPECT_EQ(tint->type, ThemePropertyType::Color);
  // Loading must link the value back to its own property, though the file does not say so.
  EXPECT_EQ(tint->value.property, tint);
  EXPECT_EQ(manager->themes, (std::vector<VL_ThemeData*>{blue, red}));  // "b r", codes cut to "r" and "b"

  // Raising the channel makes the manager apply the theme for the current level. The remote setter
  // has already reversed the order, so position 0 is blue.
  assets.Load<engine::VoidEventChannel>("channels/setTheme")->Raise();  // level 1: the first theme, now blue
  EXPECT_EQ(tint->ColorValue(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(mirror->ColorValue(), glm::vec4(0, 0, 1, 1));
  // Set by the manager's own response, and only after the level had been read as 1 to choose the
  // theme.
  EXPECT_EQ(assets.Load<engine::Variable<int>>("variables/level")->Value(), 7);  // the authored ThemeSet ran

  manager->autoChangeMode = AutoChangeThemeMode::OnEventCall;
  // Only selects position 1, the red theme, in this mode; the setTheme channel raised next applies
  // it and so reaches the mirror.
  assets.Load<engine::VoidEventChannel>("channels/nextTheme")->Raise();
  assets.Load<engine::VoidEventChannel>("channels/setTheme")->Raise();
  EXPECT_EQ(mirror->ColorValue(), glm::vec4(1, 0, 0, 1));
}

TEST(ThemeContent, ThemesThatDoNotFitTheirManagerAreReported) {
  testing_support::TempDir dir;
  dir.Write("themes/p.json", R"({"type": "VL_ThemeProperty", "propertyType": "Float"})");
  dir.Write("themes/short.json", R"({"type": "VL_ThemeData", "manager": "themes/manager", "values": []})");
  // Holds the right number of values but names no manager, so it draws only the complaint about
  // belonging elsewhere.
  dir.Write("themes/stray.json", R"({"type": "VL_ThemeData", "values": [{"rawValue": [1, 0, 0, 0]}]})");
  // Zero for both counts while looping leaves a cycle of no length, which is reported as well.
  dir.Write("themes/manager.json", R"({"type": "VL_ThemeManager", "autoChangeMode": "VariableAmountOfLevels",
      "loopThemes": true, "upToLevels": [0, 0], "themes": ["themes/short", "themes/stray"], "properties": ["themes/p"]})");
  engine::WorldConfig config = ThemeConfig();
  config.contentDir = dir.Path();
  engine::World world(config);
  // Has to be in place before the load, because the messages are written while the manager is
  // being loaded.
  engine::LogCapture log(world.GetLog());
  ASSERT_NE(world.Assets().Load<VL_ThemeManager>("themes/manager"), nullptr);
  // Misfits between well-formed files go to the log, not to the asset errors, and the manager is
  // still returned.
  EXPECT_TRUE(world.Assets().Errors().empty());
  // The one property expects one value and the theme holds none. The message uses the last part of
  // the asset path as the name.
  EXPECT_TRUE(log.Contains("[VL] ThemeManager 'manager' - theme 'short' holds 0 values for 1 properties"));
  EXPECT_TRUE(log.Contains("theme 'stray' belongs to another manager"));
  EXPECT_TRUE(log.Contains("every level count is 0"));
}

}  // namespace theme_manager_test
