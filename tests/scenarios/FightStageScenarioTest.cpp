#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/Random.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/PauseUI.h"
#include "platform/FileUtils.h"
#include "play/GameLayer.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXTiledMap.h"

namespace {

// Highest block top of the loaded fragments over [left, right] that lies at or below
// `maxTop`; -10000 when there is none (a gap).
float groundUnder(const GameLayer& layer, float left, float right, float maxTop) {
    float best = -10000.f;
    for (eng::TMXTiledMap* map : {layer.getCurMap(), layer.getNextMap()}) {
        eng::TMXObjectGroup* blocks = map ? map->getObjectGroup("block") : nullptr;
        if (!blocks) continue;
        for (const eng::ValueMap& o : blocks->getObjects()) {
            const float x = map->getPositionX() + eng::valueAt(o, "x").asFloat();
            const float w = eng::valueAt(o, "width").asFloat();
            const float top = eng::valueAt(o, "y").asFloat() + eng::valueAt(o, "height").asFloat();
            if (x <= right && x + w >= left && top <= maxTop && top > best) best = top;
        }
    }
    return best;
}

// A player who looks a little ahead: jumps at a gap or a step, and jumps again in the air
// when there is no ground below.
class Player {
  public:
    int commandFor(const GameLayer& layer) {
        const float x = layer.getRoleX(), feet = layer.getRoleY() - cfg->role_height;
        const int state = layer.getRoleState();
        if (cooldown > 0) {
            --cooldown;
            return -1;
        }
        if (state & ROLE_GROUNDED) {
            const float ahead = groundUnder(layer, x + 30.f, x + 70.f, feet + 5.f);
            if ((state & ROLE_BLOCKED) || ahead < feet - 5.f) {
                cooldown = 8;
                return 0;
            }
        } else if (layer.getJumpPhase() != 0 && layer.getYSpeed() < 0.f &&
                   groundUnder(layer, x - 10.f, x + 90.f, feet) < -1000.f) {
            cooldown = 30;
            return 0;
        }
        return -1;
    }

  private:
    int cooldown = 0;
};

class FightStageScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = std::filesystem::temp_directory_path() /
                ("brindleway-scenario-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths({});
        files.setWritablePath(data_.string());
        eng::Audio::setInstance(std::make_unique<eng::SilentAudio>());
        eng::Director::getInstance().reset();
        BASE::seedRandom(5);
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::Audio::setInstance(nullptr);
        std::filesystem::remove_all(data_);
    }
    std::filesystem::path data_;
};

TEST_F(FightStageScenario, StageOneRunsFromStartUpToItsEnd) {
    GameApplication app;
    app.setStartStage(1);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    eng::Director& director = eng::Director::getInstance();
    EXPECT_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    GameCtrl* ctrl = GameCtrl::getInstance();
    Player player;
    int frames = 0, revivals = 0, won = 0;
    float furthest = 0.f;
    // Ten minutes of play at most; the stage takes well under two.
    for (; frames < 60 * 600 && !won; ++frames) {
        director.mainLoop(false);
        eng::Scene* top = director.getRunningScene();
        ASSERT_NE(top, nullptr);
        if (auto* ui = top->getChildByTag<PauseUI>(GameCtrl::TAG_PAUSE_UI)) {
            if (ui->getMode() == PAUSE_WIN) won = 1;
            if (ui->getMode() == PAUSE_REVIVE) ++revivals;
            if (won) continue;
            // Revive with an item, decline the gifts.
            if (ui->getMode() == PAUSE_REVIVE) {
                pkBlob->addItem(9, 1);
                ui->press("Panel_589");
            } else {
                ui->press("ImageView_7433");
            }
            continue;
        }
        if (!ctrl->running || !ctrl->gameLayer) continue;
        furthest = std::max(furthest, ctrl->gameLayer->getRoleX());
        if (ctrl->frozen) continue;
        if (int cmd = player.commandFor(*ctrl->gameLayer); cmd >= 0) ctrl->onCmd(cmd);
    }
    ASSERT_TRUE(won) << "stopped at x " << furthest << " of " << ctrl->stageLength << " after "
                     << frames << " frames";
    EXPECT_EQ(director.getRunningScene()->getName(), "PauseUI");
    EXPECT_GE(furthest, ctrl->stageLength - 300.f);
    EXPECT_EQ(ctrl->cameraState, 3);
    EXPECT_LE(revivals, 3) << "the level should be playable by looking ahead";
    std::printf("stage 1 won after %d frames with %d revivals\n", frames, revivals);
}

}  // namespace
