/*
 * Runs the desktop replacement for the phone's Java side through the bridge functions the game
 * calls. The fixture installs the host on top of the fight environment and records each log line
 * as "tag: message". One test drives the Escape key through the event dispatcher and follows the
 * quit notice, the saved record and the end of the director; the other calls bridge methods
 * without a scene and compares the log.
 */
#include "bridge/StandInJavaHost.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/JniBridge.h"
#include "bridge/QuitNotice.h"
#include "bridge/UMSDK.h"
#include "config/MsgTable.h"
#include "core/EventDispatcher.h"
#include "game/fight/FightTestEnv.h"
#include "nodes/Label.h"
#include "platform/Log.h"

namespace {

class StandInJavaHostTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        BRIDGE::setJavaHost(std::make_unique<StandInJavaHost>());
        previousSink_ =
            eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& m) {
                lines_.push_back(tag + ": " + m);
            });
    }
    void TearDown() override {
        // The sink's lambda holds this, so the old sink must return before the fixture goes away.
        eng::setLogSink(previousSink_);
        BRIDGE::setJavaHost(nullptr);
        FightTest::TearDown();
    }

    static eng::Label* notice() {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        // Null stands both for no running scene and for a scene without the notice.
        return scene ? scene->getChildByTag<eng::Label>(BRIDGE::kQuitNoticeTag) : nullptr;
    }

    std::vector<std::string> lines_;
    eng::LogSink previousSink_;
};

TEST_F(StandInJavaHostTest, EscapeShowsTheQuitNoticeAndASecondPressSavesAndQuits) {
    int32_t now = 100000;
    BASE::setTimeSource([&now] { return now; });
    startFight(1);
    ctrl->setRoleSpeed(0.f);  // the hero waits at the start instead of running into a step
    // With the last press at 0 and the clock at 100000, the first Escape counts as a lone press.
    ctrl->lastBackPress = 0;
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchKeyReleased(eng::KeyCode::Escape);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->getString(), CONFIG::msgText(BRIDGE::kQuitHintMsg));
    EXPECT_EQ(notice()->getString(), "Press back again to quit.");
    for (int i = 0; i < 150; ++i) frame();  // it fades out by itself
    EXPECT_EQ(notice(), nullptr);

    for (int press = 0; press < 2; ++press) {  // presses two seconds apart only ask again
        now += 2;
        dispatcher.dispatchKeyReleased(eng::KeyCode::Escape);
    }
    frame();
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // Two more presses have asked again, yet only one notice may hang in the scene.
    EXPECT_EQ(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                            [](const auto& c) { return c->getTag() == BRIDGE::kQuitNoticeTag; }),
              1);
    EXPECT_FALSE(eng::Director::getInstance().isEnded());

    const auto record = data_ / "aroleblob.ini";
    // Removing the record first makes its later existence proof that quitting saved it.
    std::filesystem::remove(record);
    // The clock still stands at 100004, the time of the previous press, so this one confirms.
    dispatcher.dispatchKeyReleased(eng::KeyCode::Escape);
    EXPECT_TRUE(eng::Director::getInstance().isEnded());
    EXPECT_TRUE(std::filesystem::exists(record));
}

TEST_F(StandInJavaHostTest, AnswersTheGamesMethodsOnlyAndLogsWhatThePhoneWouldDo) {
    cfg->pay_sdk = 1;
    UMSDK::umBuy(203, 1, 500.0);
    jniNorvikUpdateScore(7);
    jniNorvikOpenSNS();
    EXPECT_EQ(jniShowQuitMsg(), 1);  // no scene running: nothing to show, but answered
    // The name is known but the signature is not the one umBuy uses; both must match for a call to
    // be answered.
    EXPECT_FALSE(BRIDGE::callJava({"umBuy", "(Ljava/lang/String;)V"}));
    EXPECT_FALSE(BRIDGE::callJava({"launchMissiles", "()V"}));
    // The exact list also shows that the quit request and the two refused calls log nothing.
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          "UMSDK: umBuy(\"203\", 1, 500.000000)", "bridge: score upload: 7",
                          "bridge: the sharing page opens on the phone edition only"}));
}

}  // namespace
