#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "LookAheadPlayer.h"
#include "anim/Armature.h"
#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/Random.h"
#include "base/Time.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/PauseUI.h"
#include "platform/FileUtils.h"
#include "play/GameLayer.h"

namespace {

class TutorialScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = std::filesystem::temp_directory_path() /
                ("brindleway-tutorial-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths({});
        files.setWritablePath(data_.string());
        eng::Audio::setInstance(std::make_unique<eng::SilentAudio>());
        eng::Director::getInstance().reset();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::Audio::setInstance(nullptr);
        BASE::setTimeSource({});
        std::filesystem::remove_all(data_);
    }
    std::filesystem::path data_;
};

// The command a lesson asks for.
int answer(E_TEACH_STAGE lesson) {
    switch (lesson) {
        case TEACH_ATTACK:
        case TEACH_ATTACK_2:
        case TEACH_BOSS_ATTACK:
            return CMD_ATTACK;
        case TEACH_SKILL:
            return CMD_SKILL;
        default:
            return CMD_JUMP;
    }
}

// A boss's shot or charge close ahead of a grounded hero.
bool shotAhead(const GameLayer& layer) {
    if (!(layer.getRoleState() & ROLE_GROUNDED)) return false;
    const float x = layer.getRoleX();
    for (const auto& [arm, info] : layer.enemies) {
        const float ahead = arm->getPositionX() - x;
        if (isTrapOrShotLook(info.look()) && ahead > 30.f && ahead < 110.f) return true;
    }
    return layer.boss1Arm && layer.boss1Arm->getAnimation()->getCurrentMovementID() == "act02";
}

// A new player on the training stage: answers each lesson with the command it shows, accepts
// the gifts, jumps gaps and the boss's shots on the way, strikes the boss once the lessons are
// over, and revives with a revival item when the boss knocks the hero down (the boss fight is
// long; the pilot plays it without revivals).
TEST_F(TutorialScenario, TheWholeTutorialFromTheFirstLessonToTheWin) {
    long frame = 0;
    BASE::seedRandom(7);
    BASE::setTimeSource([&frame] { return int32_t(1767000000 + frame / 60); });
    GameApplication app;
    app.setStartStage(0);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_FALSE(pkBlob->hasFlag(PK_BLOB::teachDone));
    eng::Director& director = eng::Director::getInstance();
    GameCtrl* ctrl = GameCtrl::getInstance();
    LookAheadPlayer player;
    std::vector<int> seen;  // lessons, and the gift screens as 100 + mode
    int wait = 0, attackWait = 0, dodgeWait = 0;
    PauseUI* result = nullptr;
    for (; frame < 60 * 600 && !result; ++frame) {
        director.mainLoop(false);
        if (PauseUI* ui = ctrl->getPauseUI()) {
            if (director.getRunningScene() != ui->getParent() || ++wait < 30) continue;
            wait = 0;
            if (ui->getMode() == PAUSE_WIN || ui->getMode() == PAUSE_LOSE) {
                result = ui;
            } else if (ui->getMode() == PAUSE_REVIVE) {
                pkBlob->addItem(9, 1);
                ui->press("Panel_589");
            } else if (ui->press("ImageView_7424")) {
                seen.push_back(100 + ui->getMode());
            }
            continue;
        }
        if (!ctrl->running || !ctrl->gameLayer || !ctrl->tutorialLayer) continue;
        GameLayer& layer = *ctrl->gameLayer;
        if (ctrl->frozen) {
            if (ctrl->teachStatus != TEACH_ONGOING || ++wait < 30) continue;
            wait = 0;
            seen.push_back(ctrl->teachStage);
            ctrl->onCmd(answer(ctrl->teachStage));
            continue;
        }
        if (int cmd = player.commandFor(layer); cmd >= 0) ctrl->onCmd(cmd);
        if (!ctrl->isStageOver(TEACH_BOSS_ATTACK) || !layer.boss1Arm) continue;
        if (dodgeWait-- <= 0 && shotAhead(layer)) {
            ctrl->onCmd(CMD_JUMP);
            dodgeWait = 25;
        }
        if (++attackWait > 20 && layer.boss1Arm->getPositionX() - layer.getRoleX() < 300.f) {
            ctrl->onCmd(CMD_ATTACK);
            attackWait = 0;
        }
    }
    ASSERT_NE(result, nullptr) << "no result after " << frame << " frames";
    EXPECT_EQ(result->getMode(), PAUSE_WIN);
    const std::vector<int> lessons = {1, 2, 3, 108, 5, 6, 109, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(seen, lessons);
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::teachDone));
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::firstWinDone));
    EXPECT_GT(result->coinsEarned, 0u);
    EXPECT_EQ(uint32_t(pkBlob->coins), result->coinsEarned);
    EXPECT_EQ(pkBlob->adventureProgress, 1);
    EXPECT_EQ(pkBlob->vitality, cfg->max_vit)
        << "one point and the two gifts of five, held at the cap";
}

}  // namespace
