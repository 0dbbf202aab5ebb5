#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "config/GameCfg.h"

// The keys of "config/game.ini": one row per key says where it lives, which field of the
// tuning record it fills, the range its value is clamped into and what it means. Reading the
// file, the check of the shipped file and docs/tuning.md all follow this table; adding a key
// is one row here plus its field in GAME_CFG (docs/tuning.md says how).
namespace CONFIG {

// A float key read into an int field, cut toward zero (after clamping).
struct TruncatedField {
    int32_t GAME_CFG::*field;
};

using TuningField = std::variant<float GAME_CFG::*, int32_t GAME_CFG::*, bool GAME_CFG::*,
                                 int16_t GAME_CFG::*, TruncatedField>;

struct TuningKey {
    const char* section;
    const char* key;
    TuningField field;
    // Values read are clamped into [min, max] before they are stored (switches and the version
    // are not clamped: any number is a valid switch, the version keeps its low 16 bits).
    double min, max;
    const char* meaning;
};

const std::vector<TuningKey>& tuningKeys();

// "int", "float", "switch", "version" or "float, cut to a whole number", as docs/tuning.md
// names the kinds.
const char* tuningKindName(const TuningField& field);

}  // namespace CONFIG
