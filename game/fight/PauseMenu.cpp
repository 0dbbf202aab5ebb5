// The pause menu and the countdown it shares with the revival screen.
#include <string>

#include "actions/Actions.h"
#include "audio/Audio.h"
#include "config/GameCfg.h"
#include "config/Sound.h"
#include "core/Director.h"
#include "fight/GameCtrl.h"
#include "fight/MenuScreens.h"
#include "fight/PauseUI.h"
#include "fight/PauseWidgets.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "ui/Widget.h"

void PauseUI::initPauseMenu() {
    pauseRoot = loadLayout(PauseWidgets::kPauseLayout);
    eng::Audio::getInstance().pauseBackgroundMusic();
    // The count is timed by actions, which stand still while the director is paused, so the
    // director is resumed first.
    bindScreenButton(PauseWidgets::kResume, [this] {
        eng::Director::getInstance().resume();
        countDown(nullptr, 3);
    });
    bindScreenButton(PauseWidgets::kLeave,
                     [this] { leaveFight(createDungeonSelectUI(CREATE_NORMAL)); });
    defaultButton = PauseWidgets::kResume;
}

// Each step sweeps its digit for cfg->countdown seconds and then calls the next, so a start at 3
// shows 3, 2 and 1 and ends in the call with 0.
void PauseUI::countDown(eng::Node* previous, int n) {
    // Clearing the flag breaks the chain at the next step: no further digit is drawn and
    // countdownEnded is not reached.
    if (!GameCtrl::getInstance()->countdownEnabled) return;
    CONFIG::playEffect("music/Button.ogg");
    if (n <= 0) {
        countdownEnded();
        return;
    }
    if (previous) previous->removeFromParent();
    const float W = cfg->win_size.width, H = cfg->win_size.height;
    const eng::Vec2 centre = mode == PAUSE_MENU ? eng::Vec2(W * 0.5f, H * 0.5f - 3.f)
                                                : eng::Vec2(W * 0.5f + 140.f, H * 0.5f - 129.f);
    // One dial for every step; the digit over it is drawn anew each step.
    if (!getChildByTag(TAG_COUNTDOWN_DIAL)) {
        auto dial = eng::Sprite::createWithSpriteFrameName("cd-0.png");
        dial->setPosition(centre);
        addChild(dial, 10, TAG_COUNTDOWN_DIAL);
    }
    const std::string digit = "cd-" + std::to_string(n) + ".png";
    auto timer = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName(digit));
    timer->setType(eng::ProgressTimer::Type::Radial);
    timer->setReverseDirection(!cfg->clockwise);
    timer->setPosition(centre);
    addChild(timer, 11, TAG_COUNTDOWN_DIGIT);
    // The raw pointer stays good because the screen holds the timer as a child until the next step
    // removes it.
    eng::Node* step = timer.get();
    timer->runAction(eng::Sequence::create(
        {eng::ProgressFromTo::create(cfg->countdown, 0.f, 100.f),
         eng::CallFunc::create([this, step, n] { countDown(step, n - 1); })}));
}

void PauseUI::countdownEnded() {
    if (mode == PAUSE_MENU) {
        resumeFight();
        eng::Audio::getInstance().resumeBackgroundMusic();
        return;
    }
    // On the revival screen, running out of time spends a revival item if there is one; only
    // without one is the run given up.
    if (!fruitRelive()) giveUpRevival();
}
