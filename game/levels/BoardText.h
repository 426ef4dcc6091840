#pragma once
// The board of a running level as text, the way a level file draws it: one row per line from
// the north, two characters per square (what stands there and which way it faces).
#include <string>

namespace game {

class Chessboard;
class CollectibleManager;

// Squares:  '.' floor   '^' '>' 'v' '<' belt   'x' special cell   blank: no cell
// Soldiers (upper case the player's, lower case the enemy's), followed by their facing:
//   S soldier   J jumper   F flyer   T turret   G general
// Obstacles: '#' block wall, '/' bouncing wall (with its facing), 'U' up-down wall up, 'u' down,
//   'R' rail wall, 'B' box; 'k' a key not collected yet.
std::string BoardText(const Chessboard& board, const CollectibleManager* collectibles = nullptr);

// The key to the characters above, for a reader of the text.
const char* BoardTextLegend();

}  // namespace game
