#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"

// The tuning record: every number that shapes a run, read once at start-up from
// "config/game.ini" (fields are named after its keys) and read-only afterwards. Speeds are in
// points per frame at 60 frames per second, durations in seconds, lengths in design points.
struct GAME_CFG {
    eng::Size win_size;  // window size, set at start-up
    int16_t version = 5;
    int32_t app_type = 1;
    int32_t max_vit = 10;  // 10 when app_type is 1, else 5
    bool adventure = false;
    float hit_fly_time = 0.3f;
    float hit_fly_dist = 250.f;
    float hit_fly_height = 50.f;
    float yanwu_distance = 100.f;
    float shadow_scale = 1.0f;
    float cover_scale = 1.2f;
    float cover_scale_big = 1.6f;
    float lufy_cover_x_offset = 10.f;
    float lufy_cover_y_offset = 28.f;
    float rush_speed_coff = 2.0f;
    float rush_time = 5.0f;
    float rush_y = 380.f;
    float rush_y_coff = 10.f;
    float speed = 7.0f;
    float end_speed = 5.0f;
    float speed_max = 20.f;
    int32_t magnet_grid = 30;
    float role_width = 30.f;
    float role_height = 90.f;
    float scale = 0.6666f;
    float countdown = 0.8f;
    bool clockwise = true;
    int32_t scene_main_2_sail = 28;
    int32_t scene_sail_2_main = 27;
    int32_t scene_jiesuan_2_main = 16;
    float scene_jiesuan_2_main_time = 2.0f;
    float scene_main_2_sail_time = 1.0f;
    float frame_rate = 60.f;  // set at start-up
    int32_t update_background = 4;
    int32_t update_midground = 2;
    float screen_speedline_play_intv = 30.f;
    float screen_speedline_min_x = 200.f;
    float screen_speedline_max_x = 700.f;
    float screen_speedline_min_y = 100.f;
    float screen_speedline_max_y = 460.f;
    bool screen_speedline_on = true;
    float role_speedline_offset_x = -10.f;
    float role_speedline_offset_y = -60.f;
    float jump_to_max = 9.5f;
    float jump2_to_max = 7.5f;
    float jump_add_per = 0.5f;
    float gravity = 0.6f;
    float float_gravity = 1.0f;
    float fall_speed_limit = 70.f;
    float air_friction = 1.1f;
    float role_dead_x = 100.f;
    float role_dead_y = 200.f;
    float boss1_offset_x = 480.f;
    float role_offset_x = 250.f;
    float monster_hit_speed_scale = 2.0f;
    float monster_hit_dura = 0.6f;
    bool monster_hit_rotate = true;
    int32_t role_hp = 0;
    int32_t role_atk = 0;
    int32_t die_times = 10000000;
    bool show_speed_slider = false;
    bool open_sns = false;
    int32_t pay_sdk = 0;
    float pop_boss_win_dis = 1200.f;
    float mid_png_min_y = 50.f;
    float mid_png_max_y = 100.f;
    bool show_fps = false;
    bool play_music = true;
    std::string channel_id;  // the bytes of "KWT_ChannelID", untrimmed

    // Fills the keyed fields from "config/game.ini" by the key table (config/TuningKeys.h):
    // absent keys keep the defaults above, values are clamped into each key's range, and keys
    // the table does not know or finds in the wrong section are logged with their line. Then
    // reads the channel id and sets the fixed fields.
    void readCfgGame();
};

// The process-wide tuning record.
extern GAME_CFG* cfg;

namespace CONFIG {

// Reads the tuning record; called once, right after the search paths are set.
void loadGameCfg();

}  // namespace CONFIG
