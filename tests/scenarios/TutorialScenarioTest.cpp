#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "AppScenarioEnv.h"
#include "LookAheadPlayer.h"
#include "anim/Armature.h"
#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/CocoUtilScreen.h"
#include "base/Random.h"
#include "base/Time.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "desktop/DesktopHost.h"
#include "fight/GameCtrl.h"
#include "fight/GiftWidgets.h"
#include "fight/PauseUI.h"
#include "fight/PauseWidgets.h"
#include "fight/PkStatusLayer.h"
#include "pilot/LessonAnswers.h"
#include "platform/FileUtils.h"
#include "play/GameLayer.h"
#include "ui/FocusNavigator.h"
#include "ui/Widget.h"

namespace {

class TutorialScenario : public AppScenario {
  protected:
    TutorialScenario() : AppScenario("tutorial") {}
};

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

// A player who has won no stage yet and owns a few revival items.
constexpr uint16_t kRevivalItems = 5;

// The run of the player below as an input file, played by the desktop host headless on a profile
// that has won nothing and owns the revival items: every lesson, the gifts, the boss and the win.
TEST_F(TutorialScenario, TheRecordedTutorialWinsThroughTheDesktopHost) {
    *cfg = GAME_CFG();
    CONFIG::defaultInit();
    pkBlob->initBlob(false);  // a new player, whatever an earlier test left in memory
    pkBlob->addItem(9, kRevivalItems);
    CONFIG::savePkBlob();
    eng::Director::getInstance().reset();

    const long lastEvent = 5600;  // the script's last tap and the result's rolling figures
    desktop::Options o;
    o.headless = true;
    o.stage = 0;
    o.frames = lastEvent;
    o.assets = BRINDLEWAY_ASSETS_DIR;
    o.dataDir = data_.string();
    o.input = std::string(BRINDLEWAY_FIXTURES_DIR) + "/replays/tutorial_stage0.txt";
    o.report = (data_ / "report.json").string();
    ASSERT_EQ(desktop::DesktopHost(o).run(), 0);
    std::ifstream in(o.report);
    const auto report = nlohmann::json::parse(in);
    // A change of the run's rules moves the frames at which the lessons come: write the file
    // again with the player above when this fails after such a change.
    EXPECT_EQ(report["pauseMode"], PAUSE_WIN)
        << "the recorded tutorial no longer wins; write it again with BRINDLEWAY_TUTORIAL_SCRIPT="
           "tests/fixtures/replays/tutorial_stage0.txt test_scenarios "
           "--gtest_filter=*TheWholeTutorialFromTheFirstLessonToTheWin";
    EXPECT_EQ(report["teachDone"], 1);
    EXPECT_EQ(report["firstWinDone"], 1);
    EXPECT_EQ(report["adventureProgress"], 1);
    EXPECT_GT(report["coins"].get<unsigned>(), 0u);
    EXPECT_NE(report["resultRank"], "");
}

// A figure's box on the screen.
eng::Rect screenBox(const eng::Node& figure) {
    const eng::Rect g = figure.getBoundingBox();
    const eng::Vec2 a = figure.getParent()->convertToWorldSpace(g.origin);
    const eng::Vec2 b = figure.getParent()->convertToWorldSpace({g.getMaxX(), g.getMaxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// What is wrong with the card of the lesson showing, or "": it pulses from the size its lesson
// gives it, and at the top of its pulse it must lie on the screen and clear of the figures the
// lesson keeps bright over the darkening (the hero, the monster, the boss and its axe, the
// fruit), which are drawn over the card, and of the arrow at its button.
std::string cardFault(const GameCtrl& ctrl) {
    const eng::Node* card = ctrl.hud->getChildByTag(CocoUtil::TAG_TIP);
    if (!card) return "";
    const float rest = CONFIG::getLessonCfg(ctrl.teachStage)->tipScale;
    const float now = card->getScaleX();
    if (now < rest - 1e-3f || now > rest * CocoUtil::kTipPulse + 1e-3f)
        return "the card is drawn at " + std::to_string(now) + ", outside its pulse from " +
               std::to_string(rest);
    const eng::Rect box = eng::worldBox(*card);
    const float peak = CocoUtil::kTipPulse * rest / now;
    const eng::Rect shown(box.getMidX() - box.size.width * peak / 2.f,
                          box.getMidY() - box.size.height * peak / 2.f, box.size.width * peak,
                          box.size.height * peak);
    std::ostringstream fault;
    fault << "the card " << shown.origin.x << "," << shown.origin.y << " " << shown.size.width
          << "x" << shown.size.height;
    const eng::Size screen = cfg->win_size;
    constexpr float kRounding = 0.01f;
    if (shown.getMinX() < -kRounding || shown.getMinY() < -kRounding ||
        shown.getMaxX() > screen.width + kRounding || shown.getMaxY() > screen.height + kRounding)
        return fault.str() + " leaves the screen";
    std::vector<std::pair<const char*, eng::Rect>> seen;
    const std::pair<const char*, const eng::Armature*> figures[] = {{"hero", ctrl.ghostHero},
                                                                    {"monster", ctrl.ghostMonster},
                                                                    {"boss", ctrl.ghostBoss},
                                                                    {"axe", ctrl.axeLightCopy},
                                                                    {"fruit", ctrl.teachFruit}};
    for (const auto& [name, figure] : figures)
        if (figure && figure->isVisible() && figure->getParent())
            seen.emplace_back(name, screenBox(*figure));
    if (const eng::Node* arrow = ctrl.hud->getChildByTag(CocoUtil::TAG_ARROW)) {
        eng::Rect bobbing = eng::worldBox(*arrow);
        bobbing.origin.y -= CocoUtil::kArrowBob;  // wherever it is in its bob
        bobbing.size.height += 2.f * CocoUtil::kArrowBob;
        seen.emplace_back("arrow", bobbing);
    }
    for (const auto& [name, box] : seen)
        if (shown.intersectsRect(box))
            fault << " covers the " << name << " " << box.origin.x << "," << box.origin.y << " "
                  << box.size.width << "x" << box.size.height;
    return fault.str().find("covers") != std::string::npos ? fault.str() : "";
}

// A new player on the training stage: answers each lesson with the command it shows, accepts
// the gifts, jumps gaps and the boss's shots on the way, strikes the boss once the lessons are
// over, and revives with a revival item when the boss knocks the hero down. Every frame a
// lesson shows, its card is looked at.
TEST_F(TutorialScenario, TheWholeTutorialFromTheFirstLessonToTheWin) {
    long frame = 0;
    BASE::seedRandom(7);
    BASE::setTimeSource([&frame] { return int32_t(1767000000 + frame / 60); });
    GameApplication app;
    app.setStartStage(0);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    pkBlob->initBlob(false);  // a new player, whatever an earlier test left in memory
    pkBlob->addItem(9, kRevivalItems);
    eng::Director& director = eng::Director::getInstance();
    GameCtrl* ctrl = GameCtrl::getInstance();
    LookAheadPlayer player;
    std::vector<int> seen;                  // lessons, and the gift screens as 100 + mode
    std::set<int> withCard;                 // the lessons that showed a card
    std::map<int, std::string> cardFaults;  // the first fault of each lesson's card
    int wait = 0, attackWait = 0, dodgeWait = 0;
    PauseUI* result = nullptr;
    // Kills and damage when the second gift opens, right after the two attack lessons.
    unsigned killsAtGift = 0, damageAtGift = 0;
    // What the player does, as an input script: events of frame f + 1 act on the state after
    // frame f, as in the desktop host.
    std::string script = "seed 7\ntime 1767000000\n";
    auto key = [&](FIGHT_CMD cmd) {
        script += std::to_string(frame + 1) + (cmd == CMD_JUMP     ? " key space\n"
                                               : cmd == CMD_ATTACK ? " key x\n"
                                                                   : " key c\n");
        ctrl->onCmd(cmd);
    };
    auto tap = [&](PauseUI* ui, const char* name) {
        eng::ui::Widget* w = ui->findWidget(name);
        if (!w || !w->isTouchEnabled()) return false;
        const eng::Size size = w->getContentSize();
        const eng::Vec2 p = w->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        script += std::to_string(frame + 1) + " tap " + std::to_string(int(p.x)) + " " +
                  std::to_string(int(p.y)) + "\n";
        return ui->press(name);
    };
    for (; frame < 60 * 600 && !result; ++frame) {
        director.mainLoop(false);
        if (PauseUI* ui = ctrl->getPauseUI()) {
            if (director.getRunningScene() != ui->getParent() || ++wait < 30) continue;
            wait = 0;
            if (ui->getMode() == PAUSE_WIN || ui->getMode() == PAUSE_LOSE) {
                result = ui;
            } else if (ui->getMode() == PAUSE_REVIVE) {
                ASSERT_GT(pkBlob->getItemNums(9), 0u) << "out of revival items at frame " << frame;
                tap(ui, PauseWidgets::kRevive);
            } else if (ui->getMode() == PAUSE_TEACH_GIFT_2 && ctrl->gameLayer &&
                       tap(ui, GiftWidgets::kTake)) {
                killsAtGift = ctrl->gameLayer->killCount;
                damageAtGift = ctrl->gameLayer->damageTaken;
                seen.push_back(100 + ui->getMode());
            } else if (tap(ui, GiftWidgets::kTake)) {
                seen.push_back(100 + ui->getMode());
            }
            continue;
        }
        if (!ctrl->running || !ctrl->gameLayer || !ctrl->tutorialLayer) continue;
        GameLayer& layer = *ctrl->gameLayer;
        if (ctrl->frozen) {
            if (ctrl->teachStatus != TEACH_ONGOING) continue;
            if (ctrl->hud->getChildByTag(CocoUtil::TAG_TIP)) {
                withCard.insert(ctrl->teachStage);
                if (const std::string fault = cardFault(*ctrl); !fault.empty())
                    cardFaults.emplace(ctrl->teachStage, fault);
            }
            if (++wait < 30) continue;
            wait = 0;
            seen.push_back(ctrl->teachStage);
            key(lessonCommand(ctrl->teachStage));
            continue;
        }
        if (FIGHT_CMD cmd = player.commandFor(layer); cmd != CMD_NONE) key(cmd);
        if (!ctrl->isStageOver(TEACH_BOSS_ATTACK) || !layer.boss1Arm) continue;
        if (dodgeWait-- <= 0 && shotAhead(layer)) {
            key(CMD_JUMP);
            dodgeWait = 25;
        }
        if (++attackWait > 20 && layer.boss1Arm->getPositionX() - layer.getRoleX() < 300.f) {
            key(CMD_ATTACK);
            attackWait = 0;
        }
    }
    // BRINDLEWAY_TUTORIAL_SCRIPT=FILE writes the run as an input script (the replay below).
    if (const char* file = std::getenv("BRINDLEWAY_TUTORIAL_SCRIPT")) {
        std::ofstream(file)
            << "# The whole tutorial of the training stage, answered lesson by lesson\n"
               "# (written by TutorialScenario.TheWholeTutorialFromTheFirstLessonToTheWin).\n"
            << script;
    }
    ASSERT_NE(result, nullptr) << "no result after " << frame << " frames";
    EXPECT_EQ(result->getMode(), PAUSE_WIN);
    const std::vector<int> lessons = {1, 2, 3, 108, 5, 6, 109, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(seen, lessons);
    EXPECT_EQ(withCard.size(), 12u) << "every lesson but the gifts shows a card";
    for (const auto& [lesson, fault] : cardFaults)
        ADD_FAILURE() << "lesson " << lesson << ": " << fault;
    // The gift praises the blows the lessons taught: they struck the monster down, and it
    // never touched the hero.
    EXPECT_EQ(killsAtGift, 1u);
    EXPECT_EQ(damageAtGift, 0u);
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::teachDone));
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::firstWinDone));
    EXPECT_GT(result->coinsEarned, 0u);
    EXPECT_EQ(uint32_t(pkBlob->coins), result->coinsEarned);
    EXPECT_EQ(pkBlob->adventureProgress, 1);
    EXPECT_EQ(pkBlob->vitality, cfg->max_vit)
        << "one point and the two gifts of five, held at the cap";
}

}  // namespace
