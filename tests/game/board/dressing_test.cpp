// Board dressing: the camera framing of the board, the theme's materials on the cells and the
// border, the theme's floor; and the shipped themes wired into a level cycle.
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_LevelManager.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/Scene.h"
#include "engine/events/Variable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/rig/TargetGroup.h"
#include "framework/levels/VL_GameState.h"
#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeManager.h"
#include "framework/themes/VL_ThemeProperty.h"
#include "game/board/CameraTargetsSetter.h"
#include "game/board/ChessboardMaterialChanger.h"
#include "game/board/EnvironmentSetter.h"

namespace dressing_test {

using board_test::Near;
using Vorlund::ThemePropertyType;
using Vorlund::VL_ThemeData;
using Vorlund::VL_ThemeManager;
using Vorlund::VL_ThemeProperty;

// The board fixture with a theme manager of the dressing's five properties and two themes,
// "Meadow" and "Snow", each with its own cell, border and floor materials, floor and height.
class DressingTest : public board_test::BoardTest {
 protected:
  // What one theme is expected to put on the board. The tests compare against these pointers, so a
  // material has to be the very same asset, not an equal one.
  struct Look {
    engine::Material* white;
    engine::Material* black;
    engine::Material* border;
    engine::Template* floor;
    float height;
  };
  // These initialisers run before SetUp and in the order written. They can already use world
  // because it belongs to the base class, which is built first.
  VL_ThemeManager* manager = world.Assets().Create<VL_ThemeManager>("themes/manager");
  VL_ThemeProperty* white = Property("white", ThemePropertyType::Material);
  VL_ThemeProperty* black = Property("black", ThemePropertyType::Material);
  VL_ThemeProperty* border = Property("border", ThemePropertyType::Material);
  VL_ThemeProperty* floorPrefab = Property("floorPrefab", ThemePropertyType::SceneObject);
  VL_ThemeProperty* floorHeight = Property("floorHeight", ThemePropertyType::Float);
  std::vector<Look> looks;

  void SetUp() override {
    BoardTest::SetUp();
    // The order here is a contract with AddTheme: value i of a theme belongs to property i of this
    // list. Reordering the list without the indices there would, for example, hand the border
    // material to the black cells.
    manager->properties = {white, black, border, floorPrefab, floorHeight};
    AddTheme("Meadow", -0.6f);
    AddTheme("Snow", -0.55f);
  }

  VL_ThemeProperty* Property(const std::string& name, ThemePropertyType type) {
    auto* p = world.Assets().Create<VL_ThemeProperty>("themes/properties/" + name);
    p->type = type;
    return p;
  }
  engine::Material* MaterialAsset(const std::string& name) {
    return world.Assets().Create<engine::Material>("materials/" + name);
  }
  // Builds a theme and its matching Look together, so looks[i] describes manager->themes[i].
  // SetTheme takes the same index: 0 is Meadow and 1 is Snow, after the order of the calls in
  // SetUp.
  void AddTheme(const std::string& name, float height) {
    Look look{MaterialAsset(name + "White"), MaterialAsset(name + "Black"), MaterialAsset(name + "Border"),
              PieceTemplate(name + "Floor"), height};
    auto* theme = world.Assets().Create<VL_ThemeData>("themes/" + name);
    theme->manager = manager;
    // One slot for each of the manager's five properties. The slots must exist before the indexed
    // writes below.
    theme->values.resize(5);
    theme->values[0].objectReference = look.white;
    theme->values[1].objectReference = look.black;
    theme->values[2].objectReference = look.border;
    theme->values[3].objectReference = look.floor;
    theme->values[4].SetFloatValue(height);
    // The theme is added to the manager only once its values are filled in.
    manager->themes.push_back(theme);
    looks.push_back(look);
  }

  // A component on a new object, set up before it runs.
  template <class T, class Setup>
  T* Dressing(const std::string& name, Setup&& setup) {
    // The object is switched off while the component is added and its fields are set, then
    // switched on. Work that the component does on becoming active, such as subscribing to the
    // theme manager, then finds its references in place.
    engine::Object* o = world.CreateObject(name);
    o->SetActive(false);
    T* component = o->AddComponent<T>();
    setup(*component);
    o->SetActive(true);
    return component;
  }

  static engine::Material* MaterialOn(engine::Object& o) {
    // Takes the first renderer found on the object or below it. Without one the result is null, so
    // the comparison in the test fails instead of dereferencing a missing renderer.
    engine::Renderer* r = o.GetComponentInChildren<engine::Renderer>();
    return r ? r->SharedMaterial() : nullptr;
  }
};

TEST_F(DressingTest, CameraTargetsFrameEveryCellAndTheOrigin) {
  struct Case {
    const char* name;
    // low and high are the expected extreme coordinates over ordinary cells, special cells and the
    // origin together.
    float cellSize;
    std::vector<glm::ivec2> cells, specials;
    glm::ivec2 low, high;
  };
  // In the first case the cells span x 2 to 4 and y 3 to 5, and the special cell reaches x 6 and y
  // 1. The origin pulls the low corner down to (0, 0), which leaves (6, 5) as the high one. In the
  // last case the single cell (-2, 4) and the origin give (-2, 0) and (0, 4).
  const std::vector<Case> cases = {
      {"all positive", 2.0f, {{2, 3}, {4, 3}, {4, 5}}, {{6, 1}}, {0, 0}, {6, 5}},
      {"around the origin", 1.5f, {{-3, -1}, {1, 2}}, {{-5, 0}}, {-5, -1}, {1, 2}},
      {"special cells only", 1.0f, {}, {{-2, 4}}, {-2, 0}, {0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own board, group and setter, since those of earlier cases stay in the
    // world while later ones run.
    game::Chessboard* board = LiveBoard(std::string("Board ") + c.name);
    board->cellSize = c.cellSize;
    for (glm::ivec2 coords : c.cells) ASSERT_NE(board->AddCell(coords, "Floor", false, false), nullptr);
    for (glm::ivec2 coords : c.specials) ASSERT_NE(board->AddSpecialCell(coords, data->specialCells[0], false), nullptr);
    auto* group = world.CreateObject("Targets")->AddComponent<engine::TargetGroup>();
    auto* setter = Dressing<game::CameraTargetsSetter>("Framing", [&](game::CameraTargetsSetter& s) {
      s.chessboard = board;
      s.ctg = group;
      s.radius = 2.5f;
    });
    EXPECT_EQ(setter->GetObject().ChildCount(), 0u);  // made when the level starts
    world.Step(1.0f / 60);

    // The order matters as well as the names: children and group members are both compared with
    // this list by index.
    const struct {
      const char* name;
      glm::ivec2 coords;
    } expected[] = {{"sw", c.low}, {"se", {c.high.x, c.low.y}}, {"nw", {c.low.x, c.high.y}}, {"ne", c.high}};
    engine::Object& framing = setter->GetObject();
    // These two are fatal checks because the loop below indexes four children and four members.
    ASSERT_EQ(framing.ChildCount(), 4u);
    ASSERT_EQ(group->members.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      engine::Object* corner = framing.Child(i);
      EXPECT_EQ(corner->Name(), expected[i].name);
      // Coordinates are scaled by the cell size, with y going to world z. In the first case the
      // north-east corner (6, 5) with size 2 stands at (12, 0, 10).
      EXPECT_TRUE(Near(corner->GetTransform().Position(), c.cellSize * glm::vec3(expected[i].coords.x, 0, expected[i].coords.y)))
          << expected[i].name;
      EXPECT_EQ(group->members[i].target.Get(), corner);
      EXPECT_EQ(group->members[i].weight, 1.0f);
      EXPECT_EQ(group->members[i].radius, 2.5f);
    }
  }

  // Without a board nothing is made; without a group the corners are made but framed by nobody.
  auto* idle = Dressing<game::CameraTargetsSetter>("NoBoard", [](game::CameraTargetsSetter&) {});
  // This board has no cells at all, yet four corners are still expected.
  auto* loose = Dressing<game::CameraTargetsSetter>("NoGroup", [&](game::CameraTargetsSetter& s) { s.chessboard = LiveBoard(); });
  world.Step(1.0f / 60);
  EXPECT_EQ(idle->GetObject().ChildCount(), 0u);
  EXPECT_EQ(loose->GetObject().ChildCount(), 4u);
}

TEST_F(DressingTest, MaterialsFollowTheThemeByChequerColourAndOnTheBorder) {
  game::Chessboard* board = LiveBoard();
  // By the parity of x + y, (0, 0) and (1, 1) are white squares, while (1, 0), (0, 1) and (2, 1)
  // are black. Both colours occur, so swapped materials would show.
  for (glm::ivec2 c : {glm::ivec2{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}}) board->AddCell(c, "Floor", false, false);
  board->CreateBorder();
  // With an empty border the loop over its children in expectLook would check nothing and pass.
  ASSERT_GT(board->Border()->ChildCount(), 0u);
  auto* changer = Dressing<game::ChessboardMaterialChanger>("Materials", [&](game::ChessboardMaterialChanger& m) {
    m.themeManager = manager;
    m.chessboard = board;
    m.whiteMaterialProperty = white;
    m.blackMaterialProperty = black;
    m.borderMaterialProperty = border;
  });

  auto expectLook = [&](const Look& look) {
    // Cells and CellCoords are parallel lists, so one index gives a cell and its coordinates.
    for (size_t i = 0; i < board->Cells().size(); ++i) {
      const glm::ivec2 c = board->CellCoords()[i];
      // centerCellBlack is off: (0, 0) and every even square are white.
      EXPECT_EQ(MaterialOn(board->Cells()[i]->GetObject()), (c.x + c.y) % 2 == 0 ? look.white : look.black)
          << c.x << "," << c.y;
    }
    for (size_t i = 0; i < board->Border()->ChildCount(); ++i)
      EXPECT_EQ(MaterialOn(*board->Border()->Child(i)), look.border);
  };
  // No frame is stepped between the change and the check: the materials have to be on the board by
  // the time SetTheme returns.
  manager->SetTheme(0);
  expectLook(looks[0]);
  manager->SetTheme(1);
  expectLook(looks[1]);

  // The manager moves to Meadow while the board keeps Snow. That mismatch is what lets the check
  // tell a silent changer from one that still listens.
  changer->GetObject().SetActive(false);  // no longer listening
  manager->SetTheme(0);
  expectLook(looks[1]);
  // Becoming active again doesn't repaint by itself either: the board still has to show Snow at
  // the end, although the manager already stands at Meadow.
  changer->GetObject().SetActive(true);
  changer->chessboard = nullptr;  // a missing board: nothing happens
  manager->SetTheme(0);
  expectLook(looks[1]);
}

TEST_F(DressingTest, EachThemeLeavesExactlyOneFloorAtItsHeight) {
  auto* setter = Dressing<game::EnvironmentSetter>("Environment", [&](game::EnvironmentSetter& e) {
    e.themeManager = manager;
    e.floorPrefabProperty = floorPrefab;
    e.floorHeightProperty = floorHeight;
  });
  engine::Object& environment = setter->GetObject();
  environment.GetTransform().SetPosition({5, 1, -2});  // the floor stands under the board, not under this object

  manager->SetTheme(0);
  manager->SetTheme(1);  // two changes in one frame
  // The children are counted only after a full frame, when the Meadow floor replaced by the second
  // change has to be gone.
  world.Step(1.0f / 60);
  ASSERT_EQ(environment.ChildCount(), 1u);
  // The setter's own reference has to point at the surviving floor, not at the one it replaced.
  engine::Object* floor = setter->floor.Get();
  ASSERT_EQ(floor, environment.Child(0));
  EXPECT_EQ(floor->Name(), "SnowFloor(Clone)");
  EXPECT_TRUE(Near(floor->GetTransform().Position(), {0, -0.55f, 0}));
  // glm takes w first, so this is the identity rotation: the floor isn't turned.
  EXPECT_TRUE(board_test::SameRotation(floor->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)));

  // The second SetTheme(0) below selects the theme already in use. It must not leave a second
  // Meadow floor beside the first.
  manager->SetTheme(0);
  world.Step(1.0f / 60);
  manager->SetTheme(0);
  world.Step(1.0f / 60);
  ASSERT_EQ(environment.ChildCount(), 1u);
  EXPECT_EQ(environment.Child(0)->Name(), "MeadowFloor(Clone)");
  EXPECT_TRUE(Near(environment.Child(0)->GetTransform().Position(), {0, -0.6f, 0}));

  // A theme without a floor template clears the floor.
  manager->themes[1]->values[3].objectReference = nullptr;
  // Slot 3 is the floor template in the property order of SetUp. Snow still has its height in slot
  // 4, so a height alone doesn't produce a floor.
  manager->SetTheme(1);
  world.Step(1.0f / 60);
  EXPECT_EQ(environment.ChildCount(), 0u);
  EXPECT_EQ(setter->floor.Get(), nullptr);
}

// --- the shipped themes in a level cycle ------------------------------------------------------

// The objects the main scene and each level frame get for the dressing, exactly as handed over
// for the shipped scenes.
const char* kMainSceneObjects = R"([
  {"name": "Themes", "components": [{"type": "VL_RemoteThemesSetter", "themeManager": "themes/themeManager",
    "themeOrder": "MDS",
    "themeCodes": [{"theme": "themes/meadow", "code": "M"}, {"theme": "themes/desert", "code": "D"},
                   {"theme": "themes/snow", "code": "S"}]}]},
  {"name": "Main Camera", "position": [0, 10, -10], "rotation": [45, 0, 0],
   "components": [{"type": "Camera"}, {"type": "CameraBrain", "blendTime": 0}]}
])";

// Paths such as "/Board" start below the level's root, and a part after a colon names a component
// on that object. The references therefore resolve only if these objects and the board are
// children of the same root.
const char* kLevelFrameObjects = R"([
  {"name": "Data", "components": [{"type": "KVRLevelData", "themeManager": "themes/themeManager"}]},
  {"name": "Dressing", "components": [
    {"type": "ChessboardMaterialChanger", "themeManager": "themes/themeManager", "chessboard": "/Board",
     "whiteMaterialProperty": "themes/properties/whiteCellMaterial",
     "blackMaterialProperty": "themes/properties/blackCellMaterial",
     "borderMaterialProperty": "themes/properties/borderMaterial"},
    {"type": "EnvironmentSetter", "themeManager": "themes/themeManager",
     "floorPrefabProperty": "themes/properties/floorPrefab", "floorHeightProperty": "themes/properties/floorHeight"},
    {"type": "CameraTargetsSetter", "chessboard": "/Board", "ctg": "/CameraRig/Targets:TargetGroup", "radius": 1.5}]},
  {"name": "CameraRig", "children": [
    {"name": "Targets", "components": [{"type": "TargetGroup"}]},
    {"name": "BoardCamera", "rotation": [55, 0, 0],
     "components": [{"type": "VirtualCamera", "priority": 10, "lookAt": "/CameraRig/Targets", "framingPadding": 0.1}]}]}
])";

// A small board of three cells and one border piece, standing in for a level's own board.
const char* kBoard = R"({"name": "Board",
  "components": [{"type": "Chessboard", "cellSize": 1, "cellCoords": [[0, 0], [1, 0], [2, 1]],
    "cells": ["/Board/C0", "/Board/C1", "/Board/C2"], "specialCellCoords": [], "specialCells": [],
    "border": "/Board/Border", "northMost": 1, "eastMost": 2, "southMost": 0, "westMost": 0}],
  "children": [
    {"name": "C0", "components": [{"type": "Cell", "chessboard": "/Board", "coords": [0, 0], "cellType": "Floor",
       "cellRenderer": "/Board/C0:MeshRenderer"}, {"type": "MeshRenderer"}]},
    {"name": "C1", "position": [1, 0, 0], "components": [{"type": "Cell", "chessboard": "/Board", "coords": [1, 0],
       "cellType": "Floor", "cellRenderer": "/Board/C1:MeshRenderer"}, {"type": "MeshRenderer"}]},
    {"name": "C2", "position": [2, 0, 1], "components": [{"type": "Cell", "chessboard": "/Board", "coords": [2, 1],
       "cellType": "Floor", "cellRenderer": "/Board/C2:MeshRenderer"}, {"type": "MeshRenderer"}]},
    {"name": "Border", "children": [{"name": "Flat", "children": [{"name": "Mesh", "components": [{"type": "MeshRenderer"}]}]}]}]})";

// Runs the real content and the game's startup path, with only the scene additions and the level
// files written here. Everything has to be on disk before the world is created, as the world is
// pointed at this folder through its config.
TEST(DressingContent, ShippedThemesDressEachLevelByItsNumber) {
  testing_support::TempDir dir;
  // The test works on a copy, so rewriting the main scene and the level packs leaves the source
  // content untouched.
  std::filesystem::copy(SQUAD_CONTENT_DIR, dir.Path(), std::filesystem::copy_options::recursive);
  {
    const auto mainPath = dir.Path() / "scenes/Main.json";
    nlohmann::json main = nlohmann::json::parse(std::ifstream(mainPath));
    // The new objects are appended, so those already in the scene keep their places.
    for (auto& o : nlohmann::json::parse(kMainSceneObjects)) main["objects"].push_back(o);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(mainPath) << main.dump(2);
  }
  // The level list plays five hand-made levels here instead of the shipped level files.
  dir.Write("settings/levelPack1.json",
            R"({"type": "VL_LevelPack", "levels": ["templates/levels/level1", "templates/levels/level2", "templates/levels/level3"]})");
  dir.Write("settings/levelPack2.json",
            R"({"type": "VL_LevelPack", "levels": ["templates/levels/level4", "templates/levels/level5"]})");
  for (int n = 1; n <= 5; ++n) {
    // The root's name is used again later: the running level is looked up as this name followed by
    // "(Clone)".
    nlohmann::json root = {{"name", "Level " + std::to_string(n)}, {"children", nlohmann::json::array()}};
    // The board goes in beside the frame objects, where their "/Board" references expect it.
    root["children"].push_back(nlohmann::json::parse(kBoard));
    for (auto& o : nlohmann::json::parse(kLevelFrameObjects)) root["children"].push_back(o);
    dir.Write("templates/levels/level" + std::to_string(n) + ".json",
              nlohmann::json({{"type", "Template"}, {"root", root}}).dump(2));
  }

  engine::WorldConfig config = testing_support::QuietConfig();
  // Both the folder and the type registry are set before the world is constructed from the config.
  config.contentDir = dir.Path();
  config.types = game::GameTypeRegistry();
  engine::World world(config);
  // Capturing starts before any scene is loaded, so errors logged during startup count in the
  // final check too.
  engine::LogCapture log(world.GetLog());
  auto& assets = world.Assets();
  auto* state = assets.Load<engine::Variable<Vorlund::VL_GameState>>("variables/gameState");
  auto raise = [&](const char* channel) { assets.Load<engine::VoidEventChannel>(std::string("channels/") + channel)->Raise(); };
  // Gives false if the game hasn't become idle within the limit of 300, so a stuck level change
  // fails the caller's assertion instead of hanging the test.
  auto untilIdle = [&] { return world.RunUntil([&] { return state->Value() == Vorlund::VL_GameState::Idle; }, 300); };
  auto material = [&](const std::string& name) { return assets.Load<engine::Material>("materials/themes/" + name); };

  // The level on show, checked against a theme's look.
  auto expectDressed = [&](int level, const std::string& theme, float height) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The level number is part of the name, so finding the root also shows that the right level is
    // up. A failed ASSERT in this lambda leaves only the lambda; the test itself carries on.
    engine::Object* root = world.FindScene("Main")->FindRoot("Level " + std::to_string(level) + "(Clone)");
    ASSERT_NE(root, nullptr);
    // (0, 0) is an even square and so takes the white material.
    EXPECT_EQ(root->Find("Board/C0")->GetComponent<engine::Renderer>()->SharedMaterial(), material(theme + "WhiteCell"));
    for (const char* cell : {"Board/C1", "Board/C2"})  // (1, 0) and (2, 1): odd squares
      EXPECT_EQ(root->Find(cell)->GetComponent<engine::Renderer>()->SharedMaterial(), material(theme + "BlackCell"));
    // The renderer sits two levels below the border object, so the border material has to reach
    // nested meshes, not just direct children.
    EXPECT_EQ(root->Find("Board/Border/Flat/Mesh")->GetComponent<engine::Renderer>()->SharedMaterial(),
              material(theme + "Border"));
    engine::Object* dressing = root->Find("Dressing");
    ASSERT_EQ(dressing->ChildCount(), 5u);  // four corners and one floor
    engine::Object* floor = dressing->GetComponent<game::EnvironmentSetter>()->floor.Get();
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(Near(floor->GetTransform().Position(), {0, height, 0}));
    // The ground is the floor's first drawn part; its props follow.
    EXPECT_EQ(floor->GetComponentInChildren<engine::Renderer>()->SharedMaterial(), material(theme + "Floor"));
    EXPECT_EQ(root->Find("CameraRig/Targets")->GetComponent<engine::TargetGroup>()->members.size(), 4u);
  };

  // Stored before the startup scene loads, so the level manager can find it when it picks the
  // first level.
  world.Store().SetInt(Vorlund::VL_LevelManager::currentLevelKey, 1);  // past the tutorial
  ASSERT_TRUE(world.LoadSceneNow("Startup"));
  ASSERT_TRUE(untilIdle());
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front();
  expectDressed(1, "meadow", -0.6f);
  // The first element spells out the tuple type; the braced ones after it convert to that type.
  // Two levels share Meadow before Desert appears, so the theme doesn't simply advance with every
  // level.
  for (auto [level, theme, height] : {std::tuple{2, "meadow", -0.6f}, {3, "desert", -0.7f}, {5, "snow", -0.55f}}) {
    // Wins levels until the wanted index is reached. Going from 3 to 5 plays through level 4
    // without checking its look.
    while (assets.Load<engine::Variable<int>>("variables/currentLevelIndex")->Value() < level) {
      raise("requestLevelWin");
      raise("requestNextLevel");
      ASSERT_TRUE(untilIdle());
    }
    expectDressed(level, theme, height);
  }
  // Covers the whole run, including the level that was only passed through.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
}

}  // namespace dressing_test
