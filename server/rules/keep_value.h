#pragma once
// How much a tile holds a hand together, for the computer players that
// choose what to discard: the server's own bots and the table bots.
#include "server/rules/tile_set.h"

namespace vask::server {

// Copies, and neighbours it could run with; the middle ranks join more
// runs than the ends. −1 for a code that is no tile.
int KeepValue(const Tiles& hand, TileCode tile);
// The same from the hand's counts by kind, for weighing every tile of one hand.
int KeepValue(const KindCounts& hand, TileCode tile);

}  // namespace vask::server
