#pragma once

// The game's random draws: the C library's 48-bit generator for game rules, and for effects
// the additive generator a glibc rand() draws, made here so that a seed gives the same run on
// every platform (the browser's C library draws other numbers). Seeding both through here makes
// a run replayable from its seed.
namespace BASE {

void seedRandom(unsigned seed);

// One draw of the 48-bit generator: a non-negative value below 2^31.
long rand48();

// One draw of the effects' generator: 0 to 2^31 - 1, the sequence glibc's rand() gives after
// srand() with the same seed.
int rand();

}  // namespace BASE
