// The game's icon, drawn in code so every size is sharp and nothing binary is committed: a rider
// on a dirt bike in a wheelie, black on an orange evening sky over a brown hill, in a rounded
// square.
#pragma once

#include <cstdint>
#include <vector>

namespace icongen {

// RGBA, `size` x `size`, rows from the top; each pixel averages 4 x 4 samples of the shapes.
std::vector<uint8_t> DrawIcon(int size);

}  // namespace icongen
