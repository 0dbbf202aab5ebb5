/*
 * Turns the counts of a finished run into the result screen's scores, its coin payment, the rank
 * letter and the stage to play next. The functions keep no state and work only on their arguments,
 * so they can be called in any order. A null stage is accepted by the rank and counts as divisors
 * and reference of 0.
 */
#include "fight/ResultRules.h"

#include <limits>

#include "config/ContentTables.h"
#include "play/CoinValue.h"

namespace ResultRules {

namespace {

// A share of the rank sum; a count of nothing adds nothing, whatever its divisor.
float share(unsigned count, float divisor) {
    // Without the test, 0 / 0 would give NaN, and the rank's comparison with 0 would fail.
    return count == 0 ? 0.f : static_cast<float>(count) / divisor;
}

}  // namespace

uint32_t scoreRun(const RUN_FIGURES& run) {
    return (run.coinCountA + run.coinCountB + run.fruitCount) * 100u;
}

uint32_t scoreKills(const RUN_FIGURES& run) {
    return run.killCount * 100u;
}

uint32_t scoreDamage(const RUN_FIGURES& run) {
    return run.damageTaken * 100u;
}

uint32_t coinsEarned(const RUN_FIGURES& run) {
    return coinsPaid(run.coinCountA, run.coinCountB);
}

uint32_t payIn(uint32_t coins, uint32_t earned) {
    const uint64_t sum = uint64_t(coins) + earned;
    return sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : static_cast<uint32_t>(sum);
}

const char* rankLetter(const RUN_FIGURES& run, const DUNGEON_CFG* stage, bool won) {
    if (!won) return "B";
    const float coinDiv = stage ? stage->coinDiv : 0.f, killDiv = stage ? stage->killDiv : 0.f;
    const float rankRef = stage ? stage->rankRef : 0.f;
    const float s = share(run.coinCountA + run.coinCountB + run.fruitCount, coinDiv) +
                    share(run.killCount, killDiv) + static_cast<float>(run.damageTaken);
    // The sum serves only to find an empty run. With rankRef 30, damage 13 gives 0.77 and B, 10
    // gives 1 and A, 9 gives 1.11 and S.
    if (s == 0.f) return "B";
    if (run.damageTaken == 0) return "S";  // no damage: r is infinite
    const float r = rankRef / static_cast<float>(run.damageTaken) / 3.f;
    if (r <= 0.8f) return "B";
    if (r <= 1.f) return "A";
    return "S";
}

unsigned nextStage(unsigned stageId, bool won) {
    if (!won) return stageId;
    return stageId <= kLastStage - 1 ? stageId + 1 : kLastStage;
}

}  // namespace ResultRules
