#pragma once

#include <cstdint>
#include <string>

// The daily task: counting play events toward the current task of the saved record, and the
// prize limit of three per day. Progress is kept in memory until the next save point.
namespace CONFIG {

// Task kinds: what an event counts toward.
enum TaskKind : uint16_t {
    TASK_KILL = 1,        // param: monster look
    TASK_WIN = 2,         // param: stage id
    TASK_FRUIT = 3,       // param: fruit code (cover 1, golden 2, rush 3, magnet 4)
    TASK_COIN_A = 4,      // a coin of the first kind
    TASK_COIN_B = 5,      // a coin of the second kind
    TASK_AVOID_BOSS = 6,  // param: boss look
    TASK_JUMP = 7,
    TASK_REVIVE = 9,
};

constexpr int kMaxTaskPrizesPerDay = 3;

// Counts one event of `kind` with `param`; true when the task's target is reached.
bool incTaskCompleteCount(uint16_t kind, uint16_t param);
// A boss attack of `look` hit the hero: takes one back from a boss-avoiding task.
void decAvoidBossAtk(uint16_t look);
// True when the current task's prize may be taken now.
bool canGetTaskPrize();
// The current task's description, with its target and what it names filled in.
std::string getCurTaskDesc();

}  // namespace CONFIG
