#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;
class World;

// A world beside source for a copy of its play: the same content, classes, seed and run
// settings, a save kept in memory only, no console log; source's clocks, random numbers and
// stored values; an empty active scene of the given name.
std::unique_ptr<World> MakeCopyWorld(World& source, const std::string& scene = "Copy");

// Makes a world from MakeCopyWorld ready for another copy of source's play: every object goes at
// once and the clocks, random numbers and stored values are source's again; its assets stay
// loaded, to be brought up to date by the next CopyRunningObject.
void ClearCopyWorld(World& world, World& source);

// Copies a running hierarchy of another world into target's active scene
// (CopyRunningHierarchy): references to the other world's assets become target's assets of the
// same path, brought to the originals' running state (Asset::CopyRunningState); references to
// objects outside the hierarchy become null. Returns the copy's root.
Object* CopyRunningObject(World& target, const Object& original);

}  // namespace engine
