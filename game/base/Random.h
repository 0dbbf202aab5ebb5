#pragma once

// The game's random draws use the C library generators (the 48-bit one for game rules, rand()
// where effects want it); seeding both through here makes a run replayable from its seed.
namespace BASE {

void seedRandom(unsigned seed);

// One draw of the 48-bit generator: a non-negative value below 2^31.
long rand48();

}  // namespace BASE
