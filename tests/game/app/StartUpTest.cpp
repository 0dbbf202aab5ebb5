/*
 * Drives GameApplication through launch, background, foreground and loss of focus, and checks what
 * each leaves in the director, the audio, the log and the record on disk. The cases share global
 * state: cfg, pkBlob, ctrl, the director and the audio instance. They first put that state where
 * the expected result cannot already hold, then make the call. A scene handed to the director is
 * looked at only after a frame() has run, so keep that step when adding cases.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "bridge/JniBridge.h"
#include "bridge/UMSDK.h"
#include "config/PkBlobFile.h"
#include "fight/MenuScreens.h"
#include "game/fight/FightTestEnv.h"
#include "platform/Log.h"

namespace {

using StartUpTest = FightTest;

TEST_F(StartUpTest, LaunchOpensAFightOfTheChosenStageAtSixtyFrames) {
    // Emptied first, so the three folders checked below can only come from the launch itself.
    eng::FileUtils::getInstance().setSearchPaths({});
    GameApplication app;
    app.setStartStage(3);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    const auto& paths = eng::FileUtils::getInstance().getSearchPaths();
    // Fatal on purpose: the next lines index the first three entries and would read past the end
    // of a shorter list.
    ASSERT_GE(paths.size(), 3u);
    EXPECT_NE(paths[0].find("Resources"), std::string::npos);
    EXPECT_NE(paths[1].find("arm"), std::string::npos);
    EXPECT_NE(paths[2].find("Resources.Sim"), std::string::npos);
    eng::Director& director = eng::Director::getInstance();
    EXPECT_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(cfg->win_size, eng::Size(854.f, 480.f));
    frame();
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene()->getName(), "GameCtrl");
    EXPECT_EQ(ctrl->stageId, 3u);
}

TEST_F(StartUpTest, LaunchWithoutAStageShowsTheLoadingSceneAndRegistersTheHub) {
    // Cleared so that the check below passes only if this launch registers the hub's factory
    // again.
    menuScreens().mainUI = nullptr;
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frame();
    EXPECT_EQ(eng::Director::getInstance().getRunningScene()->getName(), "LoadingUI");
    ASSERT_TRUE(menuScreens().mainUI);
    EXPECT_EQ(menuScreens().mainUI(CREATE_NORMAL)->getName(), "MainUI");
}

TEST_F(StartUpTest, ForegroundRestartsTheFrameLoopOutsideAFightOnly) {
    GameApplication app;
    eng::Director& director = eng::Director::getInstance();
    for (bool fight : {true, false}) {
        SCOPED_TRACE(fight ? "fight" : "menu");
        director.reset();
        director.runWithScene(fight ? ctrl->createFightScene(1) : eng::Scene::create());
        frame();
        // The loop is stopped by hand, so isAnimating() afterwards tells whether the return to the
        // foreground started it: expected after a menu, not after a fight.
        director.stopAnimation();
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        EXPECT_EQ(director.isAnimating(), !fight);
    }
}

TEST_F(StartUpTest, ForegroundResumesTheMusicOnlyWhenTheSettingAndTheTuningAllowIt) {
    struct Case {
        bool musicOn, playMusic, resumed;
    };
    // Each of the last two rows turns off just one of the two switches, so neither can bring the
    // music back alone. Going to the background must pause it in all three.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    GameApplication app;
    auto& audio = static_cast<eng::SilentAudio&>(eng::Audio::getInstance());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("setting ") + (c.musicOn ? "on" : "off") + ", play_music " +
                     (c.playMusic ? "1" : "0"));
        pkBlob->setFlag(PK_BLOB::musicOn, c.musicOn);
        cfg->play_music = c.playMusic;
        audio.playBackgroundMusic("music/fight.mp3", true);
        app.applicationDidEnterBackground();
        EXPECT_TRUE(audio.musicPaused());
        app.applicationWillEnterForeground();
        EXPECT_EQ(audio.musicPaused(), !c.resumed);
    }
}

TEST_F(StartUpTest, LosingTheFocusDuringARunOpensThePauseMenu) {
    GameApplication app;
    eng::Director::getInstance().runWithScene(eng::Scene::create());
    frame();
    app.applicationDidLoseFocus();  // a menu: nothing to pause
    frame();
    EXPECT_EQ(ctrl->getPauseMode(), 0);
    startFight(1);
    app.applicationDidLoseFocus();
    // The pause menu may need some frames to open. The loop ends as soon as it does, and the limit
    // of 30 turns a menu that never opens into a failure instead of a hang.
    for (int i = 0; i < 30 && ctrl->getPauseMode() == 0; ++i) frame();
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_MENU);
}

TEST_F(StartUpTest, AnalyticsStaySilentUntilSwitchedOnAndNeverLogArguments) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so the former sink must be back before the
    // first ASSERT that could leave the test early.
    eng::LogSink previous = eng::setLogSink(
        [&lines](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    cfg->pay_sdk = 0;
    UMSDK::umLogin();
    UMSDK::umStartLevel(7);
    UMSDK::umEnd();
    EXPECT_TRUE(lines.empty());
    cfg->pay_sdk = 1;
    UMSDK::umBuy(203, 1, 500.0);
    UMSDK::umEnd();
    EXPECT_EQ(jniShowQuitMsg(), 0);  // no Java side installed, and no line for it
    eng::setLogSink(previous);
    // Only umBuy and umEnd with pay_sdk at 1 leave a line. Both texts are compared whole, so an
    // item number or price such as 203 or 500 in them would fail.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "the umBuy method is not exits");
    EXPECT_EQ(lines[1], "the umEnd method is not exits");
}

TEST_F(StartUpTest, EnteringTheBackgroundSavesTheRecord) {
    GameApplication app;
    // With the old file gone, the exists check below proves that this call wrote a new one.
    std::filesystem::remove(CONFIG::pkBlobPath());
    pkBlob->coins = 4321;
    app.applicationDidEnterBackground();
    // Wiped in memory, so the 4321 read back can only come from the file.
    pkBlob->coins = 0;
    ASSERT_TRUE(std::filesystem::exists(CONFIG::pkBlobPath()));
    EXPECT_EQ(CONFIG::loadPkBlob(), 0);
    EXPECT_EQ(pkBlob->coins, 4321u);
}

}  // namespace
