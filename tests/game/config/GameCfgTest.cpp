#include "config/GameCfg.h"

#include <gtest/gtest.h>

#include "ConfigTestEnv.h"

namespace {

class GameCfgTest : public ConfigTest {};

TEST_F(GameCfgTest, AbsentFileGivesTheDefaults) {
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
    EXPECT_FLOAT_EQ(cfg->speed, d.speed);
}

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
                    EXPECT_FLOAT_EQ(c.speed_max, 20.f);
                    EXPECT_FLOAT_EQ(c.fall_speed_limit, 70.f);
                    EXPECT_FLOAT_EQ(c.hit_fly_time, 0.3f);
                }},
        KeyCase{"everySection",
                "[system]\npop_boss_win_dis=5\n[animation]\nscale=0.5\n[screen]\nrole_offset_x=1\n"
                "[fight]\ndie_times=3\n[speed]\nend_speed=2\n",
                [](const GAME_CFG& c) {
                    EXPECT_FLOAT_EQ(c.pop_boss_win_dis, 5.f);
                    EXPECT_FLOAT_EQ(c.scale, 0.5f);
                    EXPECT_FLOAT_EQ(c.role_offset_x, 1.f);
                    EXPECT_EQ(c.die_times, 3);
                    EXPECT_FLOAT_EQ(c.end_speed, 2.f);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameCfgTest, ChannelIdKeepsItsBytes) {
    asset("KWT_ChannelID", " shop-7\n");
    CONFIG::loadGameCfg();
    EXPECT_EQ(cfg->channel_id, " shop-7\n");
}

}  // namespace
