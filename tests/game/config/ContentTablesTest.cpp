/*
 * Feeds small tables to the CONFIG readers and checks the lookups, the texts built from the rows
 * and the log lines for rows that cannot be used. Each case follows the same path: asset()
 * supplies a table, a reader such as defaultInit or readCfgFruit loads it into shared tables, and
 * the getters look there. A changed table therefore shows only after its reader has run again.
 * Cases about bad input collect log messages in a sink and compare them with the file, line and
 * column they should name.
 */
#include "config/ContentTables.h"

#include <gtest/gtest.h>

#include "ConfigTestEnv.h"
#include "config/MsgTable.h"
#include "config/Tasks.h"
#include "platform/Log.h"

namespace {

// Small tables that exercise the row rules: short lines, repeated ids, 16-bit prices,
// description line breaks, boss stages and message lines of every shape.
class ContentTablesTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // Row 3 is one column short, and row 4 has no-break spaces inside its name and
        // description. The literal is split after the last \xA0 because the c of "coins" is a hex
        // digit and would be taken into the escape.
        asset("config/item.ini",
              "[item]\n"
              "1 Shield s1 70000 0 Takes\\none\\nhit\n"
              "1 Duplicate d 5 0\n"
              "2 Golden g 10 0\n"
              "3 Short s 4\n"
              "4 Coin\xC2\xA0Magnet m 10 0 Pulls\xC2\xA0"
              "coins\n"
              "5 Vit v 200 0 Ten\n"
              "6 Plain p 1 0 \\n\\n\n"
              "[daily]\n1 Pouch 201\n2 Shield 1\n"
              "[shop_item]\nmain = 1,5,2\nboss = 5,9\nvit = 5\n");
        // Row 2 has nine columns instead of ten. In [shadow_off] two rows carry look 1, so Copy
        // shows that the first one, Crab, is kept.
        asset("config/monster.ini",
              "[monster]\n"
              "1 crab 1 0 40 12 2 0 500 0\n"
              "2 nine 2 0 40 12 2 0 500\n"
              "1001 boss 1001 0 900 30 5 0 700 0\n"
              "[shadow_off]\nCrab 1 1.5 -2\nCaptain 1001 0 10\nCopy 1 9 9\n");
        // Rows are looked up by their second and third columns, not by the row number in front:
        // the pair 1, 2 finds the second row.
        asset("config/roleBattle.ini",
              "[roleBattle]\n"
              "1 a 1 1 100 20 5 160 120 90 100 150 120 450 200\n"
              "2 a 1 2 110 30 6 170 120 90 100 150 120 440 300\n"
              "3 b 2 1 1 1 1 1 1 1 1 1 1 1 1\n");
        // The second column is the stage id. Stage 5 has eleven columns and lacks the list of
        // maps, so it must not appear in the table.
        asset("config/map.ini",
              "[map]\n"
              "0 0 Training bg_sea1 0 0 1 3 10 1 150 t1.tmx,t2.tmx\n"
              "0 3 Rocks bg_sea2 1 0 1 1 10 2 180 a.tmx,b.tmx\n"
              "0 4 Strait bg_sea3 mid_isles 7 0 2 12.5 1 240 c.tmx\n"
              "0 5 Short bg 0 0 0 1 1 1 1\n");
        asset("config/fruit.ini",
              "[dungeon-3]\nmagnet = (10,20);(30.5,40)\ngolden =\ncover = bad;(1,2)\n");
        // Columns two to four of a daily row are its kind, count and parameter. The kind picks the
        // pattern in [task_info], and the count and a name found through the parameter fill it in.
        asset("config/task.ini",
              "[task_daily]\n"
              "1 1 5 0 201 1\n"
              "2 1 3 1001 9 1\n"
              "3 2 1 3 1 2\n"
              "4 7 50 0 1 1\n"
              "[task_info]\n1 Defeat·%u·(%s)\n2 Win·%u·on·%s\n7 Jump·%u\n");
        // Id 12 comes twice, and here the later row wins, unlike in the item table. Ids 45 and 46
        // supply the words for a task or stage that is not tied to one kind or place.
        asset("config/msg.ini",
              "[messages]\n"
              "12 label Text with  inner  blanks\n"
              "12 again Replaced\n"
              "45 any any kind\n"
              "46 any any stage\n"
              "48 any any fruit\n"
              "13 onlylabel\n"
              "no digits here\n"
              "[fight_loading]\n"
              "Loading one\n"
              "# skipped\n"
              "Tip 77 line counts\n"
              "Loading three\n");
        // The order matters: the settings come first because defaultInit filters the main shop by
        // app_type, and the fruit points come last because they end up in the stage rows.
        CONFIG::loadGameCfg();
        CONFIG::defaultInit();
        CONFIG::readCfgFruit();
    }
};

TEST_F(ContentTablesTest, ItemRows) {
    const ITEM_CFG* shield = CONFIG::getItemCfg(1);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->name, "Shield") << "the first row of an id wins";
    // 70000 - 65536 = 4464.
    EXPECT_EQ(shield->coinValue, 4464u) << "prices keep their low 16 bits";
    EXPECT_EQ(shield->desc, "Takes\none\nhit");
    EXPECT_EQ(CONFIG::getItemDes_With_LineBreak(*shield), "Shield: Takes\none\nhit");
    // Line breaks are taken out without a space in their place, so the words run together.
    EXPECT_EQ(CONFIG::getItemDes_Without_LineBreak(*shield), "Shield: Takesonehit");
    // An item without a description gives the bare name, with no colon.
    EXPECT_EQ(CONFIG::getItemDes_Without_LineBreak(*CONFIG::getItemCfg(2)), "Golden");
    EXPECT_EQ(CONFIG::getItemDes_Without_LineBreak(*CONFIG::getItemCfg(6)), "Plain")
        << "a description of line breaks alone leaves the name alone";
    EXPECT_EQ(CONFIG::getItemCfg(3), nullptr) << "a line of four tokens is skipped";
    EXPECT_EQ(CONFIG::getItemDes_With_LineBreak(*CONFIG::getItemCfg(4)), "Coin Magnet: Pulls coins")
        << "no-break spaces inside a column read as spaces";
    EXPECT_EQ(CONFIG::getItemCfg(99), nullptr);
    ASSERT_NE(CONFIG::getDailyCfg(1), nullptr);
    // Daily rows are found by the item id in their third column. Item 1 is on the row numbered 2,
    // while 2 itself finds nothing, although a row has that number.
    EXPECT_EQ(CONFIG::getDailyCfg(1)->itemId, 1u);
    EXPECT_EQ(CONFIG::getDailyCfg(2), nullptr);
    EXPECT_EQ(CONFIG::getMainShop(), (std::vector<uint16_t>{1, 5, 2}));
}

TEST_F(ContentTablesTest, AppType2DropsVitalityFromTheMainShopOnly) {
    asset("config/game.ini", "[debug]\napp_type = 2\n");
    CONFIG::loadGameCfg();
    CONFIG::defaultInit();
    // Item 5 is the one left out of 1,5,2; the other two shops still offer it.
    EXPECT_EQ(CONFIG::getMainShop(), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(CONFIG::getBossShop(), (std::vector<uint16_t>{5, 9}));
    EXPECT_EQ(CONFIG::getVitShop(), (std::vector<uint16_t>{5}));
}

// A shop id that is no id is named and left out, never wrapped round to an id no item has.
TEST_F(ContentTablesTest, ShopIdsThatAreNoIdsAreLoggedAndLeftOut) {
    // 65535 is the largest id that fits 16 bits and stays, as does the 2 with blanks around it.
    // Without the check, 70000 would wrap to 4464 and -3 to 65533.
    asset("config/item.ini",
          "[item]\n1 Shield s1 5 0\n2 Golden g 10 0\n"
          "[shop_item]\nmain = 1,-3, 2 ,x,70000,65535\nboss = -1\nvit = 2\n");
    std::vector<std::string> lines;
    eng::LogSink previous =
        eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& m) {
            // Other tables may log while everything is loaded again, so only the shop lines are
            // kept for the exact comparison.
            if (m.find("shop_item") != std::string::npos) lines.push_back(m);
        });
    CONFIG::defaultInit();
    eng::setLogSink(previous);
    EXPECT_EQ(CONFIG::getMainShop(), (std::vector<uint16_t>{1, 2, 65535}));
    EXPECT_TRUE(CONFIG::getBossShop().empty());
    EXPECT_EQ(CONFIG::getVitShop(), (std::vector<uint16_t>{2}));
    const std::vector<std::string> expected = {
        "config/item.ini [shop_item] main: '-3' is not an item id; left out",
        "config/item.ini [shop_item] main: 'x' is not an item id; left out",
        "config/item.ini [shop_item] main: '70000' is not an item id; left out",
        "config/item.ini [shop_item] boss: '-1' is not an item id; left out",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(ContentTablesTest, MonsterAndRoleRows) {
    ASSERT_NE(CONFIG::getMonsterCfg(1), nullptr);
    EXPECT_EQ(CONFIG::getMonsterCfg(1)->activeDist, 500u);
    EXPECT_EQ(CONFIG::getMonsterCfg(2), nullptr) << "nine tokens are too few";
    EXPECT_EQ(CONFIG::getMonsterCfg(1001)->hp, 900u);
    EXPECT_EQ(CONFIG::getShadowOffset(1), eng::Vec2(1.5f, -2.f));
    // A look without a row has no offset, so callers get zero and need no check of their own.
    EXPECT_EQ(CONFIG::getShadowOffset(77), eng::Vec2(0, 0));
    EXPECT_EQ(CONFIG::getMonsterNameByLook(1), "Crab");
    // Look 0 stands for any monster and takes its name from message 45; an unknown look such as 4
    // gives an empty name.
    EXPECT_EQ(CONFIG::getMonsterNameByLook(0), "any kind");
    EXPECT_EQ(CONFIG::getMonsterNameByLook(4), "");
    EXPECT_EQ(CONFIG::getBossNameByLook(0), "BOSS");
    EXPECT_EQ(CONFIG::getBossNameByLook(1001), "Captain");

    ASSERT_NE(CONFIG::getRoleBattleCfg(1, 2), nullptr);
    EXPECT_EQ(CONFIG::getRoleBattleCfg(1, 2)->upgradeCost, 300u);
    EXPECT_EQ(CONFIG::getRoleBattleCfg(2, 1)->hp, 1u);
    EXPECT_EQ(CONFIG::getRoleBattleCfg(1, 3), nullptr);
}

TEST_F(ContentTablesTest, StageRows) {
    const DUNGEON_CFG* rocks = CONFIG::getDungeonCfg(3);
    ASSERT_NE(rocks, nullptr);
    // The map names gain their folder, and stage 3 gets a transition map named after its id at the
    // end. Stage 4, with its single map, gets none.
    EXPECT_EQ(rocks->tmx, (std::vector<std::string>{"map/a.tmx", "map/b.tmx", "map/trans3.tmx"}));
    EXPECT_EQ(rocks->magnet, (std::vector<eng::Vec2>{{10, 20}, {30.5f, 40}}));
    EXPECT_TRUE(rocks->golden.empty());
    EXPECT_EQ(rocks->cover, (std::vector<eng::Vec2>{{1, 2}})) << "a malformed point is skipped";
    EXPECT_TRUE(rocks->rush.empty());
    const DUNGEON_CFG* strait = CONFIG::getDungeonCfg(4);
    EXPECT_EQ(strait->tmx, (std::vector<std::string>{"map/c.tmx"}));
    EXPECT_EQ(strait->mid, "mid_isles");
    EXPECT_FLOAT_EQ(strait->coinDiv, 12.5f);
    EXPECT_EQ(strait->param5, 7);
    EXPECT_EQ(CONFIG::getDungeonCfg(5), nullptr);
    // Stage 0 asked for with -1 gives the wording of message 46, not the name Training, although a
    // row for stage 0 exists.
    EXPECT_EQ(CONFIG::getGuankaName(-1, 0), "any stage");
    EXPECT_EQ(CONFIG::getGuankaName(-1, 4), "Strait");

    pkBlob->adventureProgress = 3;
    auto icons = CONFIG::getMapDungeonIcon();
    // The digit follows the eighth column of the stage row: 3, 1 and 2 for stages 0, 3 and 4. The
    // A goes to stage 3, which the record's progress points at; the others get N.
    EXPECT_EQ(icons,
              (std::map<uint32_t, std::string>{{0, "D3N.png"}, {3, "D1A.png"}, {4, "D2N.png"}}));
}

TEST_F(ContentTablesTest, Messages) {
    EXPECT_EQ(CONFIG::msgText(12), "Replaced");
    EXPECT_EQ(CONFIG::msgText(13), "") << "a line without text is skipped";
    // The line "Tip 77 line counts" belongs to the loading texts, yet it also reads as message 77
    // with "line" as its label and "counts" as its text.
    EXPECT_EQ(CONFIG::msgText(77), "counts") << "the message reader ignores sections";
    EXPECT_EQ(CONFIG::fightLoadingLines(),
              (std::vector<std::string>{"Loading one", "Tip 77 line counts", "Loading three"}));
    // The number wraps round the three lines: 7 % 3 = 1, the second line.
    EXPECT_EQ(CONFIG::getEnteringFightStr(7), "Tip 77 line counts");

    asset("config/msg.ini", "1 a Text  with  blanks \n");
    // Messages and loading lines come from the same file through separate readers, so each has to
    // be run again after the change.
    CocoUtil::readCfgMsg();
    EXPECT_EQ(CONFIG::msgText(1), "Text  with  blanks ");
    CONFIG::loadFightLoadingLines();
    // The new file has no loading section, and an empty list must give an empty text instead of a
    // remainder by zero.
    EXPECT_EQ(CONFIG::getEnteringFightStr(7), "");
}

TEST_F(ContentTablesTest, TaskRowsAndDescriptions) {
    EXPECT_EQ(CONFIG::getTaskCfg(2).param, 1001);
    // An unknown id gives a reference to a row of zeros, never a null, so callers can read its
    // fields at once.
    const TASK_CFG& unknown = CONFIG::getTaskCfg(500);
    EXPECT_EQ(unknown.kind, 0);
    EXPECT_EQ(unknown.count, 0u);

    struct Case {
        uint16_t task;
        const char* text;
    };
    // Task 1 has parameter 0 and reads "any kind"; task 2 has 1001, which [shadow_off] names
    // Captain; task 3 names its stage, Rocks. Ids 0 and 500 have no row and give an empty text.
    for (Case c : {Case{1, "Defeat·5·(any kind)"}, Case{2, "Defeat·3·(Captain)"},
                   Case{3, "Win·1·on·Rocks"}, Case{4, "Jump·50"}, Case{0, ""}, Case{500, ""}}) {
        pkBlob->taskId = c.task;
        EXPECT_EQ(CONFIG::getCurTaskDesc(), c.text) << "task " << c.task;
    }
}

TEST_F(ContentTablesTest, MissingFilesGiveEmptyTables) {
    std::filesystem::remove_all(root_ / "assets/Resources/config");
    // The tables still hold the rows loaded by SetUp, so this also shows that loading clears them
    // when the files are gone.
    CONFIG::defaultInit();
    CONFIG::readCfgFruit();
    EXPECT_TRUE(CONFIG::itemTable().empty());
    EXPECT_TRUE(CONFIG::dungeonTable().empty());
    EXPECT_TRUE(CONFIG::getMainShop().empty());
    EXPECT_EQ(CONFIG::getEnteringFightStr(3), "");
    EXPECT_EQ(CONFIG::getDailyCfg(0), nullptr);
}

// Rows the readers cannot use as written are reported with the file and line; a number is
// read up to its first bad character, and a negative count as 0 rather than wrapped round.
TEST_F(ContentTablesTest, BadRowsAreLoggedWithTheirLine) {
    asset("config/monster.ini",
          "[monster]\n"
          "1 crab 1 0 40 12 2 0 500 0\n"
          "\n"
          "2 nine 2 0 40 12 2 0 500\n"
          "3 eel x3 0 40 12 2 0 500 0\n"
          "4 ray 4 0 -40 12 2 0 500 0\n"
          "[shadow_off]\r\nCrab 1 1.5e99 nan\r\n");
    asset("config/task.ini", "# tasks\n[task_daily]\n7 1 5 0 201\n8 1 5 0 201 1\n");
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& m) {
        if (m.find("monster.ini") != std::string::npos || m.find("task.ini") != std::string::npos)
            lines.push_back(m);
    });
    CONFIG::defaultInit();
    eng::setLogSink(nullptr);
    // The messages stand in the order in which defaultInit reads the tables, tasks before
    // monsters. Changing that order fails this comparison even if each message is right.
    const std::vector<std::string> expected = {
        "config/task.ini:3: [task_daily] row has 5 columns, needs 6; left out",
        "config/monster.ini:4: [monster] row has 9 columns, needs 10; left out",
        "config/monster.ini:5: column 3 'x3' is not a whole number",
        "config/monster.ini:6: column 5 '-40' is not a whole number",
        "config/monster.ini:8: column 3 '1.5e99' is not a number",
        "config/monster.ini:8: column 4 'nan' is not a number",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(CONFIG::getMonsterCfg(3)->look, 0);  // read up to the first bad character
    EXPECT_EQ(CONFIG::getMonsterCfg(2), nullptr);
    EXPECT_EQ(CONFIG::getMonsterCfg(4)->hp, 0u);
    // An offset beyond the limit is cut to 1e9, and one that is not a number becomes 0, so neither
    // infinity nor nan reaches a position.
    EXPECT_EQ(CONFIG::getShadowOffset(1), eng::Vec2(1e9f, 0.f));
    EXPECT_EQ(CONFIG::taskTable().count(7), 0u);
}

// A lesson's tip keeps its own size unless the row gives a smaller one; a size that would hide
// or overgrow the tip is named and left at 1.
TEST_F(ContentTablesTest, LessonTipSizes) {
    // The tenth column is optional: row 1 ends before it and keeps size 1 without a message. The
    // sizes 0 and 1.5 lie on either side of the allowed range.
    asset("config/lesson.ini",
          "[lesson]\n"
          "1 x 10 jump tutor/04.png 0 80 jump 1\n"
          "2 x 20 jump tutor/04.png 0 80 jump 1 0.8\n"
          "3 x 30 jump tutor/05.png 0 80 jump 1 0\n"
          "4 x 40 jump tutor/05.png 0 80 jump 1 1.5\n");
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& m) {
        if (m.find("lesson.ini") != std::string::npos) lines.push_back(m);
    });
    CONFIG::defaultInit();
    eng::setLogSink(nullptr);
    const std::pair<unsigned, float> sizes[] = {{1, 1.f}, {2, 0.8f}, {3, 1.f}, {4, 1.f}};
    for (auto [lesson, size] : sizes) {
        ASSERT_NE(CONFIG::getLessonCfg(lesson), nullptr) << lesson;
        EXPECT_FLOAT_EQ(CONFIG::getLessonCfg(lesson)->tipScale, size) << lesson;
    }
    const std::vector<std::string> expected = {
        "config/lesson.ini:4: column 10 '0' is not a tip size in (0, 1]; 1 is used",
        "config/lesson.ini:5: column 10 '1.5' is not a tip size in (0, 1]; 1 is used"};
    EXPECT_EQ(lines, expected);
}

// Tables the game cannot run on are named with their file and the start is refused; points
// and numbers that are no numbers are named with their place and left out.
TEST_F(ContentTablesTest, UnusableTablesAreNamedAndRefused) {
    // The last field is only a part of the log that must occur somewhere, since a case may log
    // more than one line.
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        bool usable;
        const char* says;
    };
    const Case cases[] = {
        {"empty items", "config/item.ini", "", false, "config/item.ini [item]: no usable rows"},
        {"garbage roles", "config/roleBattle.ini", "[roleBattle]\nx y z\n", false,
         "config/roleBattle.ini:2: [roleBattle] row has 3 columns"},
        {"no tasks", "config/task.ini", "[task_daily]\n", false, "config/task.ini [task_daily]"},
        {"no messages", "config/msg.ini", "garbage", false, "config/msg.ini: no usable rows"},
        {"a negative price", "config/item.ini", "[item]\n1 Shield s1 -5 0\n", true,
         "config/item.ini:2: column 4 '-5' is not a whole number"},
        {"a point that is no number", "config/fruit.ini",
         "[dungeon-3]\nmagnet = (nan,20);(1,2)\nrush = (inf,1)\n", true,
         "config/fruit.ini: [dungeon-3] magnet: '(nan,20)' is not a point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass starts again from the full set of good tables, so that the one file replaced
        // next is the only cause of the result.
        SetUp();
        asset(c.file, c.text);
        std::string said;
        eng::LogSink previous = eng::setLogSink(
            [&](eng::LogLevel, const std::string&, const std::string& m) { said += m + "\n"; });
        // Good rows are already loaded at this point, so an empty or garbage file is refused only
        // if reading it again drops the old ones.
        CONFIG::defaultInit();
        CONFIG::readCfgFruit();
        // Asked while the sink is still in place, so that whatever this check logs is part of the
        // text searched below.
        const bool usable = CONFIG::contentTablesUsable();
        eng::setLogSink(previous);
        EXPECT_EQ(usable, c.usable);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        TearDown();
    }
    // The last pass tore the fixture down, and gtest calls TearDown once more after the body, so
    // it has to be set up again. The two good magnet points then show that nothing of the bad
    // fruit file is left.
    SetUp();
    CONFIG::defaultInit();
    CONFIG::readCfgFruit();
    EXPECT_EQ(CONFIG::getDungeonCfg(3)->magnet.size(), 2u);
}

}  // namespace
