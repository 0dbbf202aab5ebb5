/*
 * Loads the shipped content tables once through the game's own readers, then checks them against
 * each other. The suite set-up points the file layer at the real assets and keeps what is logged
 * under "config" while loading. The tests then read the loaded tables through CONFIG and follow
 * the numbers and names that link them: shops, prizes and tasks to items, monsters to names,
 * stages to map files. They share one loaded state, so what a test writes, such as the task id in
 * pkBlob, stays for the tests after it.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "base/AssetFolders.h"
#include "base/Ini.h"
#include "base/MsgFormat.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "config/Tasks.h"
#include "config/TuningKeys.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

// The tables the game ships, loaded as the game loads them and checked against each other.
class ShippedTables : public ::testing::Test {
  protected:
    // gtest calls this once before the first test of the suite. The paths have to be set before
    // the three loads, and the log sink has to be in place by then too, or the complaints made
    // while reading would be lost.
    static void SetUpTestSuite() {
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths(BASE::assetSearchPaths());
        // The process id keeps two runs on one machine in separate folders. Otherwise the
        // remove_all at the end of one run could delete the files of the other.
        dataDir() = std::filesystem::temp_directory_path() /
                    ("brindleway-shipped-" + std::to_string(::getpid()));
        files.setWritablePath(dataDir().string());
        // The level is ignored, so even a mild message tagged "config" counts as a complaint and
        // fails EveryRowAndKeyReadsWithoutComplaint. Messages with other tags are dropped.
        eng::setLogSink([](eng::LogLevel, const std::string& tag, const std::string& m) {
            if (tag == "config") complaints().push_back(m);
        });
        CONFIG::loadGameCfg();
        CONFIG::defaultInit();
        CONFIG::readCfgFruit();
        eng::setLogSink(nullptr);
    }
    // What the table readers said about the shipped files.
    static std::vector<std::string>& complaints() {
        // A static inside the function is built on the first call, and returning a reference lets
        // the log sink and the test work on the same list.
        static std::vector<std::string> lines;
        return lines;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dataDir()); }
    // Stays empty until the set-up assigns it; the tear-down deletes whatever it names by then.
    static std::filesystem::path& dataDir() {
        static std::filesystem::path dir;
        return dir;
    }
    // A file that gives no value reads as an empty text, so a missing ini shows up as missing keys
    // in the checks below.
    static std::string text(const char* name) {
        return eng::FileUtils::getInstance().getStringFromFile(name).value_or("");
    }
};

TEST_F(ShippedTables, GameIniHasEveryKeyAtItsDefault) {
    std::string ini = text("config/game.ini");
    // The fallback "?" marks a key that was not found. A key whose real value was "?" would fail
    // here as well.
    for (const CONFIG::TuningKey& key : CONFIG::tuningKeys())
        EXPECT_NE(BASE::readIni5(ini, key.section, key.key, std::string("?")), "?")
            << key.section << "/" << key.key;
    std::vector<std::string> warnings;
    // This sink takes messages of every tag. It holds a reference to the local list, so it must be
    // taken off again before the test returns.
    eng::setLogSink(
        [&](eng::LogLevel, const std::string&, const std::string& m) { warnings.push_back(m); });
    // A fresh object is read a second time just to catch the reader's messages; the values
    // compared below come from cfg, which the set-up loaded.
    GAME_CFG read;
    read.readCfgGame();
    eng::setLogSink(nullptr);
    EXPECT_EQ(warnings, std::vector<std::string>{}) << "every shipped key is known and in place";
    // A default-constructed GAME_CFG holds the values built into the code. Five fields are
    // compared with it, so changing one of those defaults means changing the ini as well.
    const GAME_CFG d;
    EXPECT_EQ(cfg->version, d.version);
    EXPECT_EQ(cfg->app_type, d.app_type);
    EXPECT_FLOAT_EQ(cfg->scale, d.scale);
    EXPECT_FLOAT_EQ(cfg->gravity, d.gravity);
    EXPECT_EQ(cfg->magnet_grid, d.magnet_grid);
    EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist("KWT_ChannelID"));
}

TEST_F(ShippedTables, EveryRowAndKeyReadsWithoutComplaint) {
    // Comparing whole lists instead of asking for an empty one makes gtest print the complaints
    // when the test fails.
    EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(ShippedTables, ItemsShopsAndDailyPrizes) {
    for (uint16_t id : {1, 2, 3, 4, 5, 9, 101, 102, 103, 201, 202, 203, 204, 205}) {
        const ITEM_CFG* item = CONFIG::getItemCfg(id);
        // This has to be an ASSERT, since the lines after it read through the pointer.
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->name.empty() || item->icon.empty() || item->desc.empty()) << id;
        EXPECT_GT(item->coinValue, 0u) << id;
    }
    for (const auto* shop :
         {&CONFIG::getMainShop(), &CONFIG::getBossShop(), &CONFIG::getVitShop()}) {
        EXPECT_FALSE(shop->empty());
        for (uint16_t id : *shop) EXPECT_NE(CONFIG::getItemCfg(id), nullptr) << "shop id " << id;
    }
    ASSERT_EQ(CONFIG::dailyTable().size(), 7u);
    // A prize goes by its item's name, the one the pack, the shop and the revival board show.
    for (const DAILY_PRIZE_CFG& row : CONFIG::dailyTable()) {
        const ITEM_CFG* item = CONFIG::getItemCfg(static_cast<uint16_t>(row.itemId));
        ASSERT_NE(item, nullptr) << row.day;
        EXPECT_EQ(row.name, item->name) << row.day;
    }
}

// The shop shows descriptions on one line with the breaks taken out; every break must sit
// next to a space or two words run together ("herothat").
TEST_F(ShippedTables, ItemTextsReadRightInTheShop) {
    for (const auto& [id, item] : CONFIG::itemTable()) {
        const std::string one = CONFIG::getItemDes_Without_LineBreak(item);
        for (size_t at = item.desc.find('\n'); at != std::string::npos;
             at = item.desc.find('\n', at + 1)) {
            // The bounds tests cover a break at either end of the text, where one neighbour does
            // not exist. "hero \nthat" passes by the character before the break, "hero\n that" by
            // the one after it, and "hero\nthat" fails.
            bool spaced = (at > 0 && item.desc[at - 1] == ' ') ||
                          (at + 1 < item.desc.size() && item.desc[at + 1] == ' ');
            EXPECT_TRUE(spaced) << "item " << id << ": " << one;
        }
    }
    // A purchase of vitality adds one point (GameCtrl::doBuy), so the shop promises one.
    const ITEM_CFG* vit = CONFIG::getItemCfg(5);
    ASSERT_NE(vit, nullptr);
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(vit->desc.rfind("One point", 0), 0u) << vit->desc;
}

TEST_F(ShippedTables, MonstersAndShadows) {
    std::set<uint16_t> looks;
    for (uint16_t look = 1; look <= 4; ++look) {
        // The id is the look plus the tier, which gives twelve rows: 1 to 4, 11 to 14 and 21 to
        // 24. Id 23, for instance, is look 3 in tier 20, and its row must name look 3.
        for (uint16_t tier : {0, 10, 20}) {
            const MONSTER_CFG* m = CONFIG::getMonsterCfg(look + tier);
            ASSERT_NE(m, nullptr) << look + tier;
            EXPECT_EQ(m->look, look);
            EXPECT_GT(m->hp, 0u);
        }
    }
    for (uint16_t id : {1001, 1002, 9001, 10001, 10002, 10003, 10004, 10005}) {
        const MONSTER_CFG* m = CONFIG::getMonsterCfg(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->look, id) << "the bosses, the figure, traps and shots are their own look";
    }
    // This takes in the whole table, not just the ids tested above. The set folds rows that share
    // a look, so 1, 11 and 21 ask for one name.
    for (const auto& [id, m] : CONFIG::monsterTable()) looks.insert(m.look);
    for (uint16_t look : looks)
        EXPECT_FALSE(CONFIG::getMonsterNameByLook(look).empty()) << "shadow row of look " << look;
}

TEST_F(ShippedTables, RoleLevelsRiseWithinTheBarScales) {
    const ROLE_BATTLE_CFG* previous = nullptr;
    for (uint32_t level = 1; level <= 30; ++level) {
        // Role 1 needs an unbroken run of levels from 1 to 30; a gap stops the test because the
        // row is read right after.
        const ROLE_BATTLE_CFG* row = CONFIG::getRoleBattleCfg(1, level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_LE(row->hp, 255u);
        EXPECT_LE(row->atk, 255u);
        EXPECT_LE(row->reach1, 300u);
        EXPECT_GT(row->atkInterval, 0u);
        EXPECT_TRUE(row->reach1 && row->reach2 && row->reach3) << level;
        EXPECT_TRUE(row->hurtPercent1 && row->hurtPercent2 && row->hurtPercent3) << level;
        // Level 30 is the last, so its upgrade cost is left unchecked.
        if (level < 30) {
            EXPECT_GT(row->upgradeCost, 0u) << level;
        }
        // Level 1 has nothing before it. From level 2 on, hp and atk must both grow strictly, so
        // two equal levels in a row fail.
        if (previous) {
            EXPECT_GT(row->hp, previous->hp) << level;
            EXPECT_GT(row->atk, previous->atk) << level;
        }
        previous = row;
    }
    // No row may follow level 30, so adding levels means moving the bounds of this test too.
    EXPECT_EQ(CONFIG::getRoleBattleCfg(1, 31), nullptr);
}

TEST_F(ShippedTables, StagesFollowTheContentConventions) {
    const std::set<std::string> backdrops = {"bg_sea1", "bg_sea2", "bg_sea3", "bg_sea4"};
    const std::set<std::string> mids = {"0", "1", "3", "mid_isles"};
    std::set<std::string> names, usedMids;
    for (uint32_t id = 0; id <= 10; ++id) {
        const DUNGEON_CFG* s = CONFIG::getDungeonCfg(id);
        ASSERT_NE(s, nullptr) << id;
        // insert reports false in second when the name is already in the set, which is how a
        // repeated stage name is caught.
        EXPECT_TRUE(names.insert(s->name).second) << "stage names pick the stage: " << s->name;
        EXPECT_TRUE(backdrops.count(s->bg)) << id;
        EXPECT_TRUE(mids.count(s->mid)) << id;
        usedMids.insert(s->mid);
        EXPECT_TRUE(s->icon >= 1 && s->icon <= 9) << "one-digit icon numbers, stage " << id;
        EXPECT_TRUE(s->coinDiv > 0 && s->killDiv > 0 && s->rankRef > 0) << id;
        bool boss = id == 0 || id == 5 || id == 10;
        EXPECT_EQ(s->boss != 0, boss) << id;
        // Stages 0 to 3 have four map pieces, 4 to 6 five, and 7 to 10 six. Stage 5 is also a boss
        // stage, so its list must be map/stage5_1.tmx to map/stage5_5.tmx and then map/trans5.tmx,
        // in that order.
        size_t fragments = id <= 3 ? 4 : id <= 6 ? 5 : 6;
        std::vector<std::string> expected;
        for (size_t k = 1; k <= fragments; ++k)
            expected.push_back("map/stage" + std::to_string(id) + "_" + std::to_string(k) + ".tmx");
        if (boss) expected.push_back("map/trans" + std::to_string(id) + ".tmx");
        EXPECT_EQ(s->tmx, expected) << id;
    }
    // Each row's mid was checked against the allowed set above; equality here adds that each
    // allowed one is used by some stage.
    EXPECT_EQ(usedMids, mids);
    // Eleven rows are the ids 0 to 10 looked up above, so a stage with another id fails here.
    EXPECT_EQ(CONFIG::dungeonTable().size(), 11u);
}

TEST_F(ShippedTables, EveryStageHasFruits) {
    // GTEST_SKIP leaves the test at once, so without the file the stages are reported as skipped,
    // not failed.
    if (!eng::FileUtils::getInstance().isFileExist("config/fruit.ini"))
        GTEST_SKIP() << "config/fruit.ini is not shipped yet";
    for (const auto& [id, s] : CONFIG::dungeonTable())
        EXPECT_FALSE(s.magnet.empty() && s.golden.empty() && s.cover.empty() && s.rush.empty())
            << "stage " << id;
}

// A lesson without a row ends the tutorial there, so every one of them has its row, and the
// places its monsters and fruit need are set.
TEST_F(ShippedTables, EveryLessonHasItsRowAndPlaces) {
    for (unsigned lesson = 1; lesson <= 14; ++lesson) {
        const LESSON_CFG* row = CONFIG::getLessonCfg(lesson);
        ASSERT_NE(row, nullptr) << lesson;
        // Comparing two truth values makes this work both ways: a gift lesson has neither answer
        // nor picture, and every other lesson must have both.
        EXPECT_EQ(row->mask == MASK_GIFT, row->answer == ANSWER_NONE) << lesson;
        EXPECT_EQ(row->mask == MASK_GIFT, row->picture.empty()) << lesson;
    }
    EXPECT_EQ(CONFIG::lessonTable().size(), 14u);
    const LESSON_PLACES& places = CONFIG::lessonPlaces();
    // Along x the order must be window start, attack monster, window end, skill monster, so the
    // skill monster stands clear of the attack window.
    EXPECT_LT(places.attackWindowFrom, places.attackMonsterX);
    EXPECT_LT(places.attackMonsterX, places.attackWindowTo);
    EXPECT_GT(places.skillMonsterX, places.attackWindowTo);
    EXPECT_GT(places.fruit.y, 0.f);
    EXPECT_GT(places.jumpDroppedFrom, 0.f);
}

TEST_F(ShippedTables, TasksArePlayableAndDescribed) {
    EXPECT_GE(CONFIG::taskTable().size(), 12u);
    std::set<uint16_t> kinds;
    for (const auto& [id, t] : CONFIG::taskTable()) {
        kinds.insert(t.kind);
        EXPECT_GT(t.count, 0u) << id;
        EXPECT_GT(t.prizeNum, 0u) << id;
        EXPECT_NE(CONFIG::getItemCfg(t.prizeId), nullptr) << "prize of task " << id;
        // A param of 0 counts as no particular target, so the row has nothing to look up. Stage 0
        // therefore cannot be the named target of a task here.
        if (t.param == 0) continue;
        // The kind decides what param refers to: a monster look, a stage id, a number from 1 to 4,
        // or one of the bosses 1001 and 1002. Any other kind with a param fails.
        switch (t.kind) {
            case 1:
                EXPECT_FALSE(CONFIG::getMonsterNameByLook(t.param).empty()) << id;
                break;
            case 2:
                EXPECT_NE(CONFIG::getDungeonCfg(t.param), nullptr) << id;
                break;
            case 3:
                EXPECT_TRUE(t.param >= 1 && t.param <= 4) << id;
                break;
            case 6:
                EXPECT_TRUE(t.param == 1001 || t.param == 1002) << id;
                break;
            default:
                ADD_FAILURE() << "task " << id << " of kind " << t.kind << " has a param";
        }
    }
    // Set equality catches both a kind that no task uses any more and a new kind that the checks
    // here do not know.
    EXPECT_EQ(kinds, (std::set<uint16_t>{1, 2, 3, 4, 5, 6, 7, 9}));
    for (uint16_t kind : kinds) {
        auto info = CONFIG::taskInfoTable().find(kind);
        ASSERT_NE(info, CONFIG::taskInfoTable().end()) << kind;
        // These four are the kinds that may carry a param. Their text takes the count and then a
        // name, while the others take the count alone.
        bool named = kind == 1 || kind == 2 || kind == 3 || kind == 6;
        EXPECT_EQ(BASE::msgConversionCount(info->second), named ? 2 : 1) << info->second;
        EXPECT_TRUE(named ? BASE::msgFits(info->second, {5u, "name"})
                          : BASE::msgFits(info->second, {5u}))
            << info->second;
    }
    // Finds a lone 1 before a word ending in s: "Beat 1 monsters" matches, "Beat 11 monsters" does
    // not, because a digit stands before the last 1. Singular words ending in s, such as "1 boss",
    // match as well.
    const std::regex countOfOneBeforePlural(R"((^|[^0-9])1 [A-Za-z]+s\b)");
    for (const auto& [id, t] : CONFIG::taskTable()) {
        // getCurTaskDesc describes the task held in pkBlob, so each id is put there first. A %
        // left in the result means a conversion was not filled in.
        pkBlob->taskId = id;
        const std::string desc = CONFIG::getCurTaskDesc();
        EXPECT_EQ(desc.find('%'), std::string::npos) << id;
        EXPECT_FALSE(std::regex_search(desc, countOfOneBeforePlural)) << id << ": " << desc;
        // Coin prizes pay their amount once whatever the count, so a count above one would
        // promise coins the player never gets.
        if (t.prizeId >= 201 && t.prizeId <= 205) {
            EXPECT_EQ(t.prizeNum, 1u) << "task " << id;
        }
    }
}

TEST_F(ShippedTables, EveryShownMessageExistsAndFitsItsArguments) {
    for (unsigned n : {3u,  5u,   6u,   7u,   8u,   9u,   10u,  11u,  13u,  42u,    43u,
                       44u, 45u,  46u,  48u,  50u,  52u,  53u,  57u,  75u,  90u,    92u,
                       93u, 101u, 102u, 103u, 120u, 121u, 124u, 125u, 126u, 10001u, 10002u}) {
        EXPECT_FALSE(CONFIG::msgText(n).empty()) << n;
        // These texts are held to no conversions at all, so a stray % that reads as one fails
        // here.
        EXPECT_EQ(BASE::msgConversionCount(CONFIG::msgText(n)), 0) << n;
    }
    // Texts that are used as formats, with the arguments their screens give them.
    EXPECT_TRUE(BASE::msgFits(CONFIG::msgText(21), {"HP", 5u}));
    // The count is checked beside the fit, so a text that drops one of its two arguments fails as
    // well.
    EXPECT_EQ(BASE::msgConversionCount(CONFIG::msgText(21)), 2);
    EXPECT_TRUE(BASE::msgFits(CONFIG::msgText(28), {1, "\n", "Coin Pouch"}));
    EXPECT_EQ(BASE::msgConversionCount(CONFIG::msgText(28)), 3);
    // The in-run gift's offer runs straight on into what is offered ("take " + "a Rush Fruit?").
    EXPECT_EQ(CONFIG::msgText(121).back(), ' ') << CONFIG::msgText(121);
    // The revival board: the item's name and count, or its name and price, or its name.
    EXPECT_TRUE(BASE::msgFits(CONFIG::msgText(130), {"Spare Heart", 2u}));
    EXPECT_TRUE(BASE::msgFits(CONFIG::msgText(131), {"Spare Heart", 800u}));
    EXPECT_TRUE(BASE::msgFits(CONFIG::msgText(132), {"Spare Heart"}));
    EXPECT_FALSE(CONFIG::msgText(140).empty());
    EXPECT_FALSE(CONFIG::msgText(141).empty());
    for (unsigned role : {70u, 71u}) {
        // The level is appended to the role's text, so that text must bring no conversion of its
        // own: the total has to stay at the one %u.
        std::string f = CONFIG::msgText(role) + "Lv%u";
        EXPECT_TRUE(BASE::msgFits(f, {3u})) << role;
        EXPECT_EQ(BASE::msgConversionCount(f), 1) << role;
    }
}

TEST_F(ShippedTables, LoadingLinesStayOutOfTheMessageTable) {
    ASSERT_FALSE(CONFIG::fightLoadingLines().empty());
    // The check goes by digits alone, so a loading line cannot mention a number without failing
    // here.
    for (const std::string& line : CONFIG::fightLoadingLines())
        EXPECT_EQ(line.find_first_of("0123456789"), std::string::npos) << line;
}

}  // namespace
