/*
 * Checks how CONFIG::loadGameCfg turns config/game.ini and the KWT_ChannelID asset into the values
 * in cfg. A test puts text in place with asset(), calls the load and then compares fields of cfg,
 * so the asset has to exist before the load. Single keys run as a table of parameterized cases,
 * while defaults, clamping and log messages have tests of their own. The logging tests put a sink
 * in place before the load, because the messages are produced during it.
 */
#include "config/GameCfg.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ConfigTestEnv.h"
#include "config/TuningKeys.h"
#include "platform/Log.h"

namespace {

class GameCfgTest : public ConfigTest {};

TEST_F(GameCfgTest, AbsentFileGivesTheDefaults) {
    // Starts from a value that is not the default, so the test fails if the load merely leaves cfg
    // untouched instead of resetting it.
    cfg->gravity = 99.f;
    CONFIG::loadGameCfg();
    const GAME_CFG d;
    EXPECT_EQ(cfg->max_vit, 10);
    EXPECT_EQ(cfg->magnet_grid, 30);
    EXPECT_FLOAT_EQ(cfg->gravity, 0.6f);
    EXPECT_FLOAT_EQ(cfg->scale, 0.6666f);
    EXPECT_EQ(cfg->version, 5);
    EXPECT_TRUE(cfg->play_music);
    EXPECT_EQ(cfg->die_times, 10000000);
    EXPECT_EQ(cfg->channel_id, "");
    // Compared with a freshly constructed GAME_CFG, so the check follows the struct's own default
    // without repeating the number here.
    EXPECT_FLOAT_EQ(cfg->speed, d.speed);
}

// One row of the table: the ini text to load and the check to run on the result. The check is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct KeyCase {
    const char* name;
    const char* ini;
    void (*check)(const GAME_CFG&);
};

class GameCfgKeys : public GameCfgTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GameCfgKeys, Reads) {
    asset("config/game.ini", GetParam().ini);
    CONFIG::loadGameCfg();
    GetParam().check(*cfg);
}

// Each case loads one small ini text. Conversions lose information in fixed ways: 30.9 is cut to
// 30, not rounded to 31, and version 70000 keeps its low 16 bits, 70000 - 65536 = 4464. A key in
// the wrong section leaves its field at the default.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameCfgKeys,
    ::testing::Values(
        KeyCase{"appType2", "[debug]\napp_type=2\n",
                [](const GAME_CFG& c) { EXPECT_EQ(c.max_vit, 5); }},
        KeyCase{"magnetGridTruncated", "[fruit]\nmagnet_grid = 30.9\n",
                [](const GAME_CFG& c) { EXPECT_EQ(c.magnet_grid, 30); }},
        KeyCase{"wrongSection", "[fight]\ngravity = 2\n",
                [](const GAME_CFG& c) { EXPECT_FLOAT_EQ(c.gravity, 0.6f); }},
        KeyCase{"notANumberIsZero", "[speed]\ngravity = heavy\n[debug]\nplay_music=off\n",
                [](const GAME_CFG& c) {
                    // Text that is no number reads as 0 and does not fall back to the default 0.6;
                    // "off" becomes false by the same route, not because the word is understood.
                    EXPECT_FLOAT_EQ(c.gravity, 0.f);
                    EXPECT_FALSE(c.play_music);
                }},
        KeyCase{"boolIsNonZero", "[system]\nclockwise=0\n[debug]\nadventure=7\n",
                [](const GAME_CFG& c) {
                    EXPECT_FALSE(c.clockwise);
                    EXPECT_TRUE(c.adventure);
                }},
        KeyCase{"versionKeepsLow16Bits", "[debug]\nversion=70000\n",
                [](const GAME_CFG& c) { EXPECT_EQ(c.version, 4464); }},
        KeyCase{"fixedFieldsIgnoreTheFile",
                "[speed]\nspeed_max=99\nfall_speed_limit=1\n[fight]\nhit_fly_time=9\n",
                [](const GAME_CFG& c) {
                    // The file asks for 99, 1 and 9, yet these three fields keep their built-in
                    // values.
                    EXPECT_FLOAT_EQ(c.speed_max, 20.f);
                    EXPECT_FLOAT_EQ(c.fall_speed_limit, 70.f);
                    EXPECT_FLOAT_EQ(c.hit_fly_time, 0.3f);
                }},
        KeyCase{"everySection",
                "[system]\npop_boss_win_dis=5\n[animation]\nscale=0.5\n[screen]\nrole_offset_x=1\n"
                "[fight]\ndie_times=3\n[speed]\nend_speed=2\n",
                [](const GAME_CFG& c) {
                    // One key from each of five sections, so a section that stops being read shows
                    // up as its own failed line.
                    EXPECT_FLOAT_EQ(c.pop_boss_win_dis, 5.f);
                    EXPECT_FLOAT_EQ(c.scale, 0.5f);
                    EXPECT_FLOAT_EQ(c.role_offset_x, 1.f);
                    EXPECT_EQ(c.die_times, 3);
                    EXPECT_FLOAT_EQ(c.end_speed, 2.f);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameCfgTest, ChannelIdKeepsItsBytes) {
    // The leading space and the final newline are part of the expected value: the content is taken
    // whole, without trimming.
    asset("KWT_ChannelID", " shop-7\n");
    CONFIG::loadGameCfg();
    EXPECT_EQ(cfg->channel_id, " shop-7\n");
}

// Numbers a hand-edited file may hold that no float or int field can carry as they are.
TEST_F(GameCfgTest, AbsurdNumbersAreClampedIntoEachKeysRange) {
    asset("config/game.ini",
          "[speed]\nspeed = nan\ngravity = inf\njump_to_max = 1e30\nend_speed = -1e30\n"
          "air_friction = -inf\n[fruit]\nmagnet_grid = 1e30\nrush_time = NaN\n"
          "[screen]\nupdate_background = 99999999999999999999\nrole_offset_x = -1e300\n"
          "[fight]\ndie_times = -99999999999999999999\n");
    CONFIG::loadGameCfg();
    // nan compares false with both ends of a range, so clamping alone would let it through; it has
    // to be caught separately and becomes 0.
    EXPECT_EQ(cfg->speed, 0.f) << "nan is no number";
    // Infinities and huge values end at the nearer limit of the key's own range: inf and 1e30 give
    // 100 here, -1e30 and -inf give 0.
    EXPECT_EQ(cfg->gravity, 100.f);
    EXPECT_EQ(cfg->jump_to_max, 100.f);
    EXPECT_EQ(cfg->end_speed, 0.f);
    EXPECT_EQ(cfg->air_friction, 0.f);
    EXPECT_EQ(cfg->magnet_grid, 1000);
    EXPECT_EQ(cfg->rush_time, 0.f);
    // Twenty digits do not fit a 64-bit integer either, so the limit must be applied before any
    // conversion to int.
    EXPECT_EQ(cfg->update_background, 3600);
    EXPECT_EQ(cfg->role_offset_x, -10000.f);
    EXPECT_EQ(cfg->die_times, INT32_MIN);
    // Goes through the whole key table, so a float key added later is covered too. get_if yields a
    // pointer to the member pointer, hence the double star: *f is the member pointer and ->*
    // applies it to cfg.
    for (const CONFIG::TuningKey& key : CONFIG::tuningKeys()) {
        if (auto* f = std::get_if<float GAME_CFG::*>(&key.field)) {
            EXPECT_TRUE(std::isfinite(cfg->**f)) << key.key;
        }
    }
}

// A number outside its key's range is said with its key before it is cut: a negative hit
// point override once wrapped to 4,294,967,295 hit points.
TEST_F(GameCfgTest, ANumberOutsideItsRangeIsNamedWithItsKey) {
    asset("config/game.ini", "[debug]\nrole_hp = -5\nrole_atk = 100\n");
    std::vector<std::string> lines;
    // The sink captures the local vector by reference, so the previous one has to be put back
    // before this function ends.
    eng::LogSink previous = eng::setLogSink(
        [&](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    CONFIG::loadGameCfg();
    eng::setLogSink(previous);
    EXPECT_EQ(cfg->role_hp, 0) << "0: the role keeps its own hit points";
    EXPECT_EQ(cfg->role_atk, 100);
    // ASSERT, not EXPECT, because the next check indexes lines[0]. One line in total also shows
    // that role_atk, which is within its range, is not reported.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "config/game.ini: [debug] role_hp = -5 is outside 0 to 100000; 0 is used");
}

// Keys the game never reads are reported with the file and line, and change nothing.
TEST_F(GameCfgTest, StrayKeysAreLoggedWithTheirLine) {
    asset("config/game.ini",
          "stray = 1\n"                       // 1: before any section
          "[speed]\r\n"                       // 2
          "jump_to_maks = 3\r\n"              // 3: misspelt
          "\n"                                // 4
          "gravity = 0.5\n"                   // 5: fine
          "[fight]\n"                         // 6
          "# gravity = 9\n"                   // 7: a comment
          "gravity = 2\n"                     // 8: wrong section
          "[speed]\n"                         // 9
          "speed = 3\n"                       // 10: a second [speed] is never read
          "[unknown_section]\nspeed = 4\n");  // 11, 12
    std::vector<std::string> lines;
    eng::setLogSink(
        [&](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    CONFIG::loadGameCfg();
    eng::setLogSink(nullptr);
    const std::vector<std::string> expected = {
        "config/game.ini:1: unknown key 'stray', ignored",
        "config/game.ini:3: unknown key 'jump_to_maks', ignored",
        "config/game.ini:8: key 'gravity' belongs in [speed], not [fight]; ignored",
        "config/game.ini:10: key 'speed' is in a second [speed] section, which is not read",
        "config/game.ini:12: key 'speed' belongs in [speed], not [unknown_section]; ignored",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_FLOAT_EQ(cfg->gravity, 0.5f);
    EXPECT_FLOAT_EQ(cfg->jump_to_max, GAME_CFG().jump_to_max);
    EXPECT_FLOAT_EQ(cfg->speed, GAME_CFG().speed);
}

}  // namespace
