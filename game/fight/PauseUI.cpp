#include "fight/PauseUI.h"

#include "config/GameCfg.h"
#include "core/Director.h"
#include "core/EventListener.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "nodes/ColorLayer.h"
#include "nodes/Label.h"
#include "play/GameLayer.h"

namespace {

const char* modeTitle(int mode) {
    switch (mode) {
        case PAUSE_REVIVE:
            return "Revive";
        case PAUSE_MENU:
            return "Paused";
        case PAUSE_WIN:
            return "Stage won";
        case PAUSE_LOSE:
            return "Stage lost";
        case PAUSE_SKILL:
            return "Skill";
        case PAUSE_TEACH_GIFT_1:
        case PAUSE_TEACH_GIFT_2:
            return "Training gift";
        case PAUSE_GIFT_VIT:
            return "Gift: vitality";
        case PAUSE_GIFT_COIN:
            return "Gift: coins";
        case PAUSE_GIFT_ITEM:
            return "Gift: item";
        default:
            return "Pause";
    }
}

bool endsRun(int mode) {
    return mode == PAUSE_WIN || mode == PAUSE_LOSE;
}

}  // namespace

std::shared_ptr<PauseUI> PauseUI::create(int mode, GameLayer* gameLayer) {
    auto ui = std::make_shared<PauseUI>(mode, gameLayer);
    ui->init();
    return ui;
}

PauseUI::PauseUI(int m, GameLayer* layer) : mode(m), gameLayer(layer) {}

void PauseUI::init() {
    const float W = cfg->win_size.width, H = cfg->win_size.height;
    addChild(eng::ColorLayer::create({0, 0, 0, 140}, W, H));
    auto label = eng::Label::createWithSystemFont(modeTitle(mode), 40);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(W * 0.5f, H * 0.5f + 30.f);
    label->enableOutline({36, 23, 15, 255}, 2);
    addChild(label);
    auto hint = eng::Label::createWithSystemFont(
        endsRun(mode) ? "Tap to play the stage again" : "Tap to continue", 22);
    hint->setAnchorPoint({0.5f, 0.5f});
    hint->setPosition(W * 0.5f, H * 0.5f - 30.f);
    addChild(hint);

    auto touch = eng::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [](eng::Touch&) { return true; };
    touch->onTouchEnded = [this](eng::Touch&) { onTap(); };
    addEventListener(touch);
    // On the desktop the pause, jump and enter keys act as a tap.
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key) {
        if (key == eng::KeyCode('p') || key == eng::KeyCode::Space || key == eng::KeyCode::Enter)
            onTap();
    };
    addEventListener(keys);
}

void PauseUI::onTap() {
    if (tapped) return;
    tapped = true;
    GameCtrl* ctrl = GameCtrl::getInstance();
    eng::Director& director = eng::Director::getInstance();
    if (endsRun(mode)) {
        // Back to the fight scene, then a fresh fight of the same stage in its place.
        director.popToRootScene();
        director.replaceScene(ctrl->createFightScene(ctrl->stageId));
        return;
    }
    if (mode == PAUSE_REVIVE) {
        ctrl->reviveGranted = 1;
        ctrl->revivePending = 1;
    } else if (mode == PAUSE_SKILL && gameLayer) {
        gameLayer->setSkillEnded();
    }
    ctrl->frozen = 0;
    director.popScene();
}
