#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/reflect/EnumNames.h"

namespace engine {
class Mesh;
class TypeRegistry;
class World;
}  // namespace engine

namespace game {

// The five models of a conveyor belt, made in code. Each covers one cell of unit size, centred on
// the origin, standing on y = 0, and runs along +Z: a piece enters across the -Z edge and leaves
// across the +Z edge, or across the +X edge (Right) or the -X edge (Left) for a turn. Raised
// chevrons on the belt point the way it runs; Start has a roller on its entry edge, End on its
// exit edge. The belt surface's v coordinate grows along the travel (0 at the entry, 1 at the
// exit), so scrolling stripes follow the belt round a turn. Under "models/belt-straight",
// "models/belt-left", "models/belt-right", "models/belt-start" and "models/belt-end".
enum class BeltShape { Straight = 0, Left = 1, Right = 2, Start = 3, End = 4 };

// Vertex colours of the belt models (drawn with a white material they show as they are).
inline constexpr glm::vec4 kBeltSurfaceColor{0.23f, 0.25f, 0.28f, 1.0f};
inline constexpr glm::vec4 kBeltMarkColor{0.96f, 0.72f, 0.16f, 1.0f};
inline constexpr glm::vec4 kBeltRollerColor{0.72f, 0.75f, 0.78f, 1.0f};

// Replaces the mesh's geometry by the belt model of that shape.
void MakeBeltMesh(engine::Mesh& mesh, BeltShape shape);
// The world's shared belt model for a "models/belt-…" path, made on first use; null for another path.
engine::Mesh* BeltModel(engine::World& world, const std::string& path);
// Makes the asset databases of the program's worlds answer the belt models' paths.
void RegisterArt(engine::TypeRegistry& registry);

}  // namespace game

SQUAD_ENUM_NAMES(game::BeltShape, "Straight", "Left", "Right", "Start", "End");
