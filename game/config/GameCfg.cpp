#include "config/GameCfg.h"

#include "base/Ini.h"
#include "platform/FileUtils.h"

namespace {
GAME_CFG globalCfg;
}  // namespace

GAME_CFG* cfg = &globalCfg;

void GAME_CFG::readCfgGame() {
    const auto& files = eng::FileUtils::getInstance();
    std::string text = files.getStringFromFile("config/game.ini").value_or("");
    channel_id = files.getStringFromFile("KWT_ChannelID").value_or("");

    // Every keyed field starts from its default, so a key missing from the file keeps it.
    const GAME_CFG d;
    auto i = [&](const char* section, const char* key, int def) {
        return BASE::readIni5(text, section, key, def);
    };
    auto f = [&](const char* section, const char* key, float def) {
        return BASE::readIni5(text, section, key, def);
    };
    auto b = [&](const char* section, const char* key, bool def) {
        return BASE::readIni5(text, section, key, def ? 1 : 0) != 0;
    };

    countdown = f("system", "countdown", d.countdown);
    clockwise = b("system", "clockwise", d.clockwise);
    scene_main_2_sail = i("system", "scene_main_2_sail", d.scene_main_2_sail);
    scene_sail_2_main = i("system", "scene_sail_2_main", d.scene_sail_2_main);
    scene_jiesuan_2_main = i("system", "scene_jiesuan_2_main", d.scene_jiesuan_2_main);
    scene_jiesuan_2_main_time =
        f("system", "scene_jiesuan_2_main_time", d.scene_jiesuan_2_main_time);
    scene_main_2_sail_time = f("system", "scene_main_2_sail_time", d.scene_main_2_sail_time);
    pop_boss_win_dis = f("system", "pop_boss_win_dis", d.pop_boss_win_dis);

    version = static_cast<int16_t>(i("debug", "version", d.version));
    app_type = i("debug", "app_type", d.app_type);
    max_vit = app_type == 1 ? 10 : 5;
    adventure = b("debug", "adventure", d.adventure);
    show_fps = b("debug", "show_fps", d.show_fps);
    play_music = b("debug", "play_music", d.play_music);
    show_speed_slider = b("debug", "show_speed_slider", d.show_speed_slider);
    open_sns = b("debug", "open_sns", d.open_sns);
    pay_sdk = i("debug", "pay_sdk", d.pay_sdk);
    role_hp = i("debug", "role_hp", d.role_hp);
    role_atk = i("debug", "role_atk", d.role_atk);

    role_width = f("animation", "role_width", d.role_width);
    role_height = f("animation", "role_height", d.role_height);
    scale = f("animation", "scale", d.scale);
    shadow_scale = f("animation", "shadow_scale", d.shadow_scale);
    yanwu_distance = f("animation", "yanwu_distance", d.yanwu_distance);

    cover_scale = f("fruit", "cover_scale", d.cover_scale);
    cover_scale_big = f("fruit", "cover_scale_big", d.cover_scale_big);
    lufy_cover_x_offset = f("fruit", "lufy_cover_x_offset", d.lufy_cover_x_offset);
    lufy_cover_y_offset = f("fruit", "lufy_cover_y_offset", d.lufy_cover_y_offset);
    rush_speed_coff = f("fruit", "rush_speed_coff", d.rush_speed_coff);
    rush_time = f("fruit", "rush_time", d.rush_time);
    rush_y = f("fruit", "rush_y", d.rush_y);
    rush_y_coff = f("fruit", "rush_y_coff", d.rush_y_coff);
    magnet_grid = static_cast<int32_t>(f("fruit", "magnet_grid", float(d.magnet_grid)));

    update_background = i("screen", "update_background", d.update_background);
    update_midground = i("screen", "update_midground", d.update_midground);
    role_offset_x = f("screen", "role_offset_x", d.role_offset_x);
    role_dead_x = f("screen", "role_dead_x", d.role_dead_x);
    role_dead_y = f("screen", "role_dead_y", d.role_dead_y);
    mid_png_min_y = f("screen", "mid_png_min_y", d.mid_png_min_y);
    mid_png_max_y = f("screen", "mid_png_max_y", d.mid_png_max_y);
    screen_speedline_play_intv =
        f("screen", "screen_speedline_play_intv", d.screen_speedline_play_intv);
    screen_speedline_min_x = f("screen", "screen_speedline_min_x", d.screen_speedline_min_x);
    screen_speedline_max_x = f("screen", "screen_speedline_max_x", d.screen_speedline_max_x);
    screen_speedline_min_y = f("screen", "screen_speedline_min_y", d.screen_speedline_min_y);
    screen_speedline_max_y = f("screen", "screen_speedline_max_y", d.screen_speedline_max_y);
    screen_speedline_on = b("screen", "screen_speedline_on", d.screen_speedline_on);
    role_speedline_offset_x = f("screen", "role_speedline_offset_x", d.role_speedline_offset_x);
    role_speedline_offset_y = f("screen", "role_speedline_offset_y", d.role_speedline_offset_y);

    boss1_offset_x = f("fight", "boss1_offset_x", d.boss1_offset_x);
    monster_hit_speed_scale = f("fight", "monster_hit_speed_scale", d.monster_hit_speed_scale);
    monster_hit_dura = f("fight", "monster_hit_dura", d.monster_hit_dura);
    monster_hit_rotate = b("fight", "monster_hit_rotate", d.monster_hit_rotate);
    die_times = i("fight", "die_times", d.die_times);

    end_speed = f("speed", "end_speed", d.end_speed);
    speed = f("speed", "speed", d.speed);
    jump_to_max = f("speed", "jump_to_max", d.jump_to_max);
    jump2_to_max = f("speed", "jump2_to_max", d.jump2_to_max);
    jump_add_per = f("speed", "jump_add_per", d.jump_add_per);
    gravity = f("speed", "gravity", d.gravity);
    float_gravity = f("speed", "float_gravity", d.float_gravity);
    air_friction = f("speed", "air_friction", d.air_friction);

    hit_fly_time = 0.3f;
    hit_fly_dist = 250.f;
    hit_fly_height = 50.f;
    speed_max = 20.f;
    fall_speed_limit = 70.f;
}

namespace CONFIG {

void loadGameCfg() {
    cfg->readCfgGame();
}

}  // namespace CONFIG
