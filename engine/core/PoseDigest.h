// A fingerprint of where everything in a world stands, for telling whether two runs of the same
// game came out the same: FNV-1a (64 bits) over each object's name and world pose (position, then
// rotation x, y, z, w, each float's bits), in the world's object order, leaving out objects being
// destroyed. Written as 16 hex digits, a blank and the number of objects hashed. Two runs that
// agree on it agree on every transform to the bit.
#pragma once

#include <string>

namespace engine {

class World;

std::string PoseDigest(const World& world);

}  // namespace engine
