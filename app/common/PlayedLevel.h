#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine
namespace game {
class Chessboard;
class CoreLoopManager;
class PlayerArmy;
class Tutorial;
}  // namespace game

namespace app {

// The level the level manager has standing, with the parts a player (or a script) plays it by.
struct PlayedLevel {
  engine::Object* root = nullptr;
  int number = 0;
  game::CoreLoopManager* loop = nullptr;
  game::PlayerArmy* army = nullptr;
  game::Chessboard* board = nullptr;
  game::Tutorial* tutorial = nullptr;  // a tutorial level's, which holds swipes back until its hint shows

  // The turn loop runs and the player's army waits for a swipe.
  bool WaitsForSwipe() const;
};

// The current level once it is loaded and has its loop, army and board; false while a level
// loads or when none stands.
bool FindPlayedLevel(engine::World& world, PlayedLevel& out);

}  // namespace app
