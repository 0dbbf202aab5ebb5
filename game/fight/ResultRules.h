#pragma once

#include <cstdint>

struct DUNGEON_CFG;
class GameLayer;

// The figures of a finished run, as the game layer counted them.
struct RUN_FIGURES {
    unsigned coinCountA = 0, coinCountB = 0, fruitCount = 0, killCount = 0, damageTaken = 0;
};

namespace ResultRules {

// The run's figures as the game layer counted them (none without a layer).
RUN_FIGURES figuresOf(const GameLayer* layer);

uint32_t scoreRun(const RUN_FIGURES& run);
uint32_t scoreKills(const RUN_FIGURES& run);
uint32_t scoreDamage(const RUN_FIGURES& run);
// Coins the run pays into the savings (coinsPaid), the figure the HUD counted during the run.
uint32_t coinsEarned(const RUN_FIGURES& run);
// The savings after `earned` is paid in; they stop at the largest count rather than wrap.
uint32_t payIn(uint32_t coins, uint32_t earned);
// "B", "A" or "S" from the stage's divisors: a run with nothing at all is B, one without
// damage (but with anything else) is S; otherwise rankRef / damage / 3 decides. A lost run
// is B at best, however little it was hurt before it fell.
const char* rankLetter(const RUN_FIGURES& run, const DUNGEON_CFG* stage, bool won);
// The stage "next" or "try again" starts: the same stage after a loss, the next after a win,
// stage 10 again after winning it.
unsigned nextStage(unsigned stageId, bool won);

}  // namespace ResultRules
