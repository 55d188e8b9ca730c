#pragma once
// How much a tile holds a hand together, for the computer players that
// choose what to discard: the server's own bots and the table bots.
#include "server/rules/tile_set.h"

namespace vask::server {

// Copies, and neighbours it could run with; the middle ranks join more
// runs than the ends. −1 for a code that is no tile.
int KeepValue(const Tiles& hand, TileCode tile);

}  // namespace vask::server
