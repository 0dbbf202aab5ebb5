// The tutorial reads its lessons from config/lesson.ini: a table with other places and other
// answers is followed as it stands.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FightTestEnv.h"
#include "base/AssetFolders.h"
#include "config/ContentTables.h"
#include "fight/FightCommand.h"

namespace {

// Column 3 of a lesson row is where it starts, column 8 what answers it.
struct RowChange {
    const char* lesson;
    size_t column;
    const char* value;
};

class LessonTableTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        // The double jump comes earlier, the first attack lesson is answered by the skill and
        // the first boss jump by an attack.
        retell({{"2", 2, "3000"}, {"5", 7, "skill"}, {"12", 7, "attack"}});
        pkBlob->initBlob(false);  // a new player: the training stage teaches
        startFight(0);
        ASSERT_NE(ctrl->tutorialLayer, nullptr);
    }
    void TearDown() override {
        // The shipped tables again for the tests that follow.
        eng::FileUtils::getInstance().setSearchPaths(BASE::assetSearchPaths());
        CONFIG::defaultInit();
        FightTest::TearDown();
    }

    // A lesson.ini over the shipped one with some columns of some rows changed.
    void retell(const std::vector<RowChange>& changes) {
        const std::string shipped =
            eng::FileUtils::getInstance().getStringFromFile("config/lesson.ini").value_or("");
        ASSERT_FALSE(shipped.empty());
        std::istringstream in(shipped);
        std::string text;
        for (std::string line; std::getline(in, line); text += line + "\n") {
            std::vector<std::string> columns;
            std::istringstream words(line);
            for (std::string w; words >> w;) columns.push_back(w);
            for (const RowChange& c : changes) {
                // A lesson row has nine columns, and a tenth when it sizes its card.
                if (columns.size() < 9 || columns[0] != c.lesson) continue;
                columns[c.column] = c.value;
                line.clear();
                for (const std::string& w : columns) line += (line.empty() ? "" : "\t") + w;
            }
        }
        const auto dir = data_ / "retold";
        std::filesystem::create_directories(dir / "config");
        std::ofstream(dir / "config" / "lesson.ini") << text;
        std::vector<std::string> paths{dir.string()};
        for (const std::string& p : BASE::assetSearchPaths()) paths.push_back(p);
        eng::FileUtils::getInstance().setSearchPaths(paths);
        CONFIG::defaultInit();
    }
    void step(float x) { ctrl->tutorial(x, 1.f / 60.f); }
};

TEST_F(LessonTableTest, ALessonStartsWhereItsRowSays) {
    ctrl->setTeachStage(TEACH_JUMP, TEACH_OVER);
    step(2999.f);
    EXPECT_TRUE(ctrl->isStageOver(TEACH_JUMP));
    step(3000.f);
    EXPECT_TRUE(ctrl->isStageOnGoing(TEACH_DOUBLE_JUMP));
    EXPECT_TRUE(ctrl->frozen);
}

TEST_F(LessonTableTest, ALessonEndsOnTheCommandItsRowNames) {
    struct Case {
        const char* name;
        E_TEACH_STAGE lesson;
        FIGHT_CMD cmd;
        bool over;
    };
    const Case cases[] = {
        {"attack lesson, attacked", TEACH_ATTACK, CMD_ATTACK, false},
        {"attack lesson, skill fired", TEACH_ATTACK, CMD_SKILL, true},
        {"boss jump, jumped", TEACH_BOSS_JUMP, CMD_JUMP, false},
        {"boss jump, attacked", TEACH_BOSS_JUMP, CMD_ATTACK, true},
        {"second attack lesson as shipped, attacked", TEACH_ATTACK_2, CMD_ATTACK, true},
        {"second attack lesson as shipped, skill fired", TEACH_ATTACK_2, CMD_SKILL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl->setTeachStage(c.lesson, TEACH_ONGOING);
        ctrl->frozen = 1;
        ctrl->hud->updateSkillTimer(0);  // charged, so the skill can be fired
        ctrl->onCmd(c.cmd);
        EXPECT_EQ(ctrl->teachStatus, c.over ? TEACH_OVER : TEACH_ONGOING);
        // A command that does not answer leaves the lesson holding the fight (a skill that
        // does freezes it for its cut-in).
        if (!c.over) {
            EXPECT_TRUE(ctrl->frozen);
        }
    }
}

}  // namespace
