/*
 * Describes the tuning file as data: a single table ties a section and key to a member of GAME_CFG
 * through a pointer-to-member, together with a range and a meaning. The table holds no values
 * itself; code that walks it applies a row's pointer to a GAME_CFG object to reach the field. The
 * C++ type of that pointer decides the kind of the row, and tuningKindName turns the kind into
 * words, so neither a row nor its reader has to state the kind separately.
 */
#include "config/TuningKeys.h"

#include <limits>

namespace CONFIG {

namespace {

// The limits for rows that accept any 32-bit whole number, such as the transition codes and
// die_times. They are double because the range columns are, and a double holds both ends exactly:
// -2147483648 and 2147483647. A float would round the upper end to 2147483648, which no longer
// fits an int32_t, so a value clamped to it could not be converted back.
constexpr double kIntMin = std::numeric_limits<int32_t>::min();
constexpr double kIntMax = std::numeric_limits<int32_t>::max();

}  // namespace

// Builds the table on the first call and returns the same vector on later ones. Being local to the
// function, it is ready even when other static initialisers ask for it, whatever order the source
// files are initialised in. The vector is const and never grows, so references and pointers to its
// rows stay valid until static objects are destroyed at exit.
const std::vector<TuningKey>& tuningKeys() {
    // Columns are section, key, field, min, max and meaning. The field's declared type selects the
    // variant alternative, so changing a member from int32_t to float in GAME_CFG changes its kind
    // here without an edit, and a type outside the variant does not compile. Switches and the
    // version carry 0, 0 because their range is not applied; on a numeric row the same pair would
    // clamp any input to 0. Long meanings are adjacent literals that join into one string, so a
    // split needs its own space at the break and no comma.
    static const std::vector<TuningKey> keys = {
        {"system", "countdown", &GAME_CFG::countdown, 0, 60,
         "seconds per step of the resume countdown"},
        {"system", "clockwise", &GAME_CFG::clockwise, 0, 0,
         "direction of the countdown's radial progress"},
        {"system", "scene_main_2_sail", &GAME_CFG::scene_main_2_sail, kIntMin, kIntMax,
         "transition code from the main screen to stage selection"},
        {"system", "scene_sail_2_main", &GAME_CFG::scene_sail_2_main, kIntMin, kIntMax,
         "transition code back to the main screen (also loading scene and daily awards to main "
         "screen)"},
        {"system", "scene_jiesuan_2_main", &GAME_CFG::scene_jiesuan_2_main, kIntMin, kIntMax,
         "transition code from the result screen to the main screen"},
        {"system", "scene_jiesuan_2_main_time", &GAME_CFG::scene_jiesuan_2_main_time, 0, 60,
         "duration in seconds of that transition"},
        {"system", "scene_main_2_sail_time", &GAME_CFG::scene_main_2_sail_time, 0, 60,
         "duration in seconds of the main-screen transitions (also loading scene to first screen)"},
        {"system", "pop_boss_win_dis", &GAME_CFG::pop_boss_win_dis, 0, 1e5,
         "on a boss stage the boss alert starts when the hero is within three times this distance "
         "of the stage end"},
        {"debug", "version", &GAME_CFG::version, 0, 0,
         "save-format version written into the saved record"},
        {"debug", "app_type", &GAME_CFG::app_type, kIntMin, kIntMax,
         "edition selector: 1 sets max_vit to 10 (else 5); 2 removes item 5 (vitality) from the "
         "main shop list"},
        {"debug", "adventure", &GAME_CFG::adventure, 0, 0, "opens adventure mode from the start"},
        {"debug", "show_fps", &GAME_CFG::show_fps, 0, 0, "switch on the frame-rate display"},
        {"debug", "play_music", &GAME_CFG::play_music, 0, 0,
         "master music switch; music plays only when this and the saved music flag are on"},
        {"debug", "show_speed_slider", &GAME_CFG::show_speed_slider, 0, 0,
         "show a speed slider on the fight HUD"},
        {"debug", "open_sns", &GAME_CFG::open_sns, 0, 0,
         "show the social-sharing button and publish the level after a level-up"},
        {"debug", "pay_sdk", &GAME_CFG::pay_sdk, kIntMin, kIntMax,
         "the analytics calls are made only while it is non-zero"},
        {"debug", "role_hp", &GAME_CFG::role_hp, 0, 100000,
         "when non-zero, replaces the role's hit points"},
        {"debug", "role_atk", &GAME_CFG::role_atk, 0, 100000,
         "when non-zero, replaces the role's attack value"},
        {"animation", "role_width", &GAME_CFG::role_width, 0, 1000,
         "role body width for collision"},
        {"animation", "role_height", &GAME_CFG::role_height, 0, 1000,
         "role body height for collision"},
        {"animation", "scale", &GAME_CFG::scale, 0, 100,
         "scale of role, partner, enemy and boss armatures"},
        {"animation", "shadow_scale", &GAME_CFG::shadow_scale, 0, 100, "scale of shadow sprites"},
        {"animation", "yanwu_distance", &GAME_CFG::yanwu_distance, 0, 1e5,
         "distance run between two run-smoke puffs"},
        {"fruit", "cover_scale", &GAME_CFG::cover_scale, 0, 100,
         "scale of the protective cover effect"},
        {"fruit", "cover_scale_big", &GAME_CFG::cover_scale_big, 0, 100,
         "scale of the enlarged cover"},
        {"fruit", "lufy_cover_x_offset", &GAME_CFG::lufy_cover_x_offset, -1000, 1000,
         "x offset of the cover on the role"},
        {"fruit", "lufy_cover_y_offset", &GAME_CFG::lufy_cover_y_offset, -1000, 1000,
         "y offset of the cover on the role"},
        {"fruit", "rush_speed_coff", &GAME_CFG::rush_speed_coff, 0, 100,
         "speed multiplier during a rush"},
        {"fruit", "rush_time", &GAME_CFG::rush_time, 0, 3600, "duration in seconds of a rush"},
        {"fruit", "rush_y", &GAME_CFG::rush_y, -10000, 10000, "height held during a rush"},
        {"fruit", "rush_y_coff", &GAME_CFG::rush_y_coff, 0, 1000, "rate of approach to rush_y"},
        {"fruit", "magnet_grid", TruncatedField{&GAME_CFG::magnet_grid}, 0, 1000,
         "number of map columns the magnet scans ahead"},
        {"screen", "update_background", &GAME_CFG::update_background, 0, 3600,
         "frames between background-layer updates"},
        {"screen", "update_midground", &GAME_CFG::update_midground, 0, 3600,
         "frames between mid-layer updates"},
        {"screen", "role_offset_x", &GAME_CFG::role_offset_x, -10000, 10000,
         "screen x at which the camera holds the role"},
        {"screen", "role_dead_x", &GAME_CFG::role_dead_x, 0, 1e5,
         "distance the role may fall behind the camera before it dies"},
        {"screen", "role_dead_y", &GAME_CFG::role_dead_y, 0, 1e5,
         "depth below zero height at which a falling role dies"},
        {"screen", "mid_png_min_y", &GAME_CFG::mid_png_min_y, -10000, 10000,
         "lower bound of the mid-layer picture height"},
        {"screen", "mid_png_max_y", &GAME_CFG::mid_png_max_y, -10000, 10000,
         "upper bound of the mid-layer picture height"},
        {"screen", "screen_speedline_play_intv", &GAME_CFG::screen_speedline_play_intv, 0, 1e5,
         "interval between screen speed-line effects"},
        {"screen", "screen_speedline_min_x", &GAME_CFG::screen_speedline_min_x, -10000, 10000,
         "speed-line position range, x low"},
        {"screen", "screen_speedline_max_x", &GAME_CFG::screen_speedline_max_x, -10000, 10000,
         "speed-line position range, x high"},
        {"screen", "screen_speedline_min_y", &GAME_CFG::screen_speedline_min_y, -10000, 10000,
         "speed-line position range, y low"},
        {"screen", "screen_speedline_max_y", &GAME_CFG::screen_speedline_max_y, -10000, 10000,
         "speed-line position range, y high"},
        {"screen", "screen_speedline_on", &GAME_CFG::screen_speedline_on, 0, 0,
         "screen speed lines enabled"},
        {"screen", "role_speedline_offset_x", &GAME_CFG::role_speedline_offset_x, -1000, 1000,
         "x offset of the role's speed-line effect"},
        {"screen", "role_speedline_offset_y", &GAME_CFG::role_speedline_offset_y, -1000, 1000,
         "y offset of the role's speed-line effect"},
        {"fight", "boss1_offset_x", &GAME_CFG::boss1_offset_x, -10000, 10000,
         "offset used when boss 1 moves away"},
        {"fight", "monster_hit_speed_scale", &GAME_CFG::monster_hit_speed_scale, 0, 100,
         "speed scale of a struck enemy's flight"},
        {"fight", "monster_hit_dura", &GAME_CFG::monster_hit_dura, 0, 60,
         "duration in seconds of that flight"},
        {"fight", "monster_hit_rotate", &GAME_CFG::monster_hit_rotate, 0, 0,
         "a struck enemy spins while flying off"},
        {"fight", "die_times", &GAME_CFG::die_times, kIntMin, kIntMax, "deaths allowed in one run"},
        {"speed", "end_speed", &GAME_CFG::end_speed, 0, 100,
         "run speed set when the stage end approaches"},
        {"speed", "speed", &GAME_CFG::speed, 0, 100, "run speed at the start of a run"},
        {"speed", "jump_to_max", &GAME_CFG::jump_to_max, 0, 100, "upward speed of the first jump"},
        {"speed", "jump2_to_max", &GAME_CFG::jump2_to_max, 0, 100,
         "upward speed of the second (air) jump"},
        {"speed", "jump_add_per", &GAME_CFG::jump_add_per, 0, 100, "jump speed step"},
        {"speed", "gravity", &GAME_CFG::gravity, 0, 100, "downward acceleration per frame"},
        {"speed", "float_gravity", &GAME_CFG::float_gravity, 0, 100,
         "downward acceleration while floating"},
        {"speed", "air_friction", &GAME_CFG::air_friction, 0, 4, "air friction factor"},
    };
    return keys;
}

// Chooses the name from the variant's active alternative alone; which member the pointer
// designates plays no part, so two float fields get the same answer. The result is a string
// literal, which lives as long as the program and must not be freed.
const char* tuningKindName(const TuningField& field) {
    // One overload per alternative of TuningField. std::visit needs a match for every alternative,
    // and pointers to members of different types do not convert into one another, so a new
    // alternative without an overload here stops the build instead of getting a wrong name.
    struct Name {
        const char* operator()(float GAME_CFG::*) const { return "float"; }
        const char* operator()(int32_t GAME_CFG::*) const { return "int"; }
        const char* operator()(bool GAME_CFG::*) const { return "switch"; }
        // The 16-bit type itself stands for the version kind. An ordinary setting stored as
        // int16_t would be named "version" too, so it would need a wrapper type of its own, as
        // TruncatedField is for cut floats.
        const char* operator()(int16_t GAME_CFG::*) const { return "version"; }
        // The target is an int32_t, just as for "int", but the key is read as a float, and the
        // wrapper keeps the two kinds apart. For magnet_grid, with its range of 0 to 1000, 7.9 is
        // stored as 7, while 1200.5 is first clamped and stored as 1000.
        const char* operator()(TruncatedField) const { return "float, cut to a whole number"; }
    };
    return std::visit(Name{}, field);
}

}  // namespace CONFIG
