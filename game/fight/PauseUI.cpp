/*
 * Builds the modal screen for one mode, finds and binds the widgets of its layout, and ends it.
 * initWithMode sets up the shared state and the touch and key listeners, then hands over to the
 * mode's own init method, which can load a layout, bind handlers by widget name and name a default
 * button. Taps and keys meet in the same handlers, since press calls the listener bound to the
 * widget. A screen ends through resumeFight or leaveFight, and the leaving flag they share lets
 * only the first of these calls act.
 */
#include "fight/PauseUI.h"

#include "base/CocoUtilScreen.h"
#include "base/MissingWidgets.h"
#include "config/GameCfg.h"
#include "config/Sound.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/ResultWidgets.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

std::shared_ptr<PauseUI> PauseUI::create(int mode, GameLayer* gameLayer) {
    auto ui = std::make_shared<PauseUI>();
    if (!ui->initWithMode(mode, gameLayer)) return nullptr;
    return ui;
}

bool PauseUI::initWithMode(int m, GameLayer* layer) {
    setContentSize(cfg->win_size);
    setColor({0, 0, 0});
    setOpacity(m == PAUSE_SKILL ? 125 : 100);
    setTag(GameCtrl::TAG_PAUSE_UI);
    // Set before the switch, because the init methods read mode to choose their texts and
    // handlers.
    mode = m;
    gameLayer = layer;
    reviveRoot = pauseRoot = resultRoot = giftRoot = nullptr;
    // countDown does nothing while this is 0, so a new screen starts with it on.
    GameCtrl::getInstance()->countdownEnabled = 1;

    // The fight below must not see the taps meant for this screen.
    auto swallow = eng::EventListenerTouchOneByOne::create();
    swallow->onTouchBegan = [](eng::Touch&) { return true; };
    addEventListener(swallow);
    keyListener = eng::EventListenerKeyboard::create();
    keyListener->onKeyPressed = [this](eng::KeyCode key) { onKey(key); };
    addEventListener(keyListener);

    switch (mode) {
        case PAUSE_MENU:
            initPauseMenu();
            break;
        case PAUSE_REVIVE:
            initRevival();
            break;
        case PAUSE_WIN:
        case PAUSE_LOSE:
            initResult(mode == PAUSE_WIN);
            break;
        case PAUSE_SKILL:
            initSkillCutIn();
            break;
        case PAUSE_TEACH_GIFT_1:
        case PAUSE_TEACH_GIFT_2:
            initTeachGift();
            break;
        case PAUSE_GIFT_VIT:
        case PAUSE_GIFT_COIN:
        case PAUSE_GIFT_ITEM:
            initRunGift();
            break;
        // No screen exists for this mode, so create returns null.
        default:
            return false;
    }
    return true;
}

eng::ui::Widget* PauseUI::loadLayout(const char* file, int z) {
    auto root = eng::ui::loadLayout(file);
    if (!root) return nullptr;
    // The screen's dimming is its own colour; the layout keeps its pictures' colours.
    root->setCascadeColorEnabled(false);
    root->setCascadeOpacityEnabled(false);
    addChild(root, z);
    // The screen owns the layout as its child; the root members are plain pointers that do not
    // keep it alive.
    return root.get();
}

eng::ui::Widget* PauseUI::findWidget(const std::string& name) const {
    for (eng::ui::Widget* root : {reviveRoot, pauseRoot, resultRoot, giftRoot})
        if (eng::ui::Widget* w = root ? eng::ui::seekWidgetByName(root, name) : nullptr) return w;
    return nullptr;
}

eng::ui::Widget* PauseUI::layoutWidget(const std::string& name) const {
    eng::ui::Widget* found = findWidget(name);
    if (!found) BASE::reportMissingWidget("fight", name, "in the screen's layout");
    return found;
}

// A widget that is hidden, untouchable or unbound is refused, so a key cannot press again a button
// that bindScreenButton has put away. The lookup is findWidget, because an absent button is a
// normal answer here and not one to log.
bool PauseUI::press(const std::string& name) {
    eng::ui::Widget* w = findWidget(name);
    if (!w || !w->isTouchEnabled() || !w->isShownInTree() || !w->getTouchEventListener())
        return false;
    w->getTouchEventListener()(w, eng::ui::TouchEventType::ENDED);
    return true;
}

eng::ui::Widget* PauseUI::mainButton() const {
    return defaultButton.empty() ? nullptr : findWidget(defaultButton);
}

void PauseUI::bindScreenButton(const char* name, Handler handler, bool staysTouchable) {
    eng::ui::Widget* w = layoutWidget(name);
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener(
        [this, handler, staysTouchable](eng::ui::Widget* sender, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::ENDED || leaving) return;
            hideScreenLayouts();
            // A button that stays touchable also gets no sound from here.
            if (!staysTouchable) {
                sender->setTouchEnabled(false);
                CONFIG::playEffect("music/Button.ogg");
            }
            handler();
        });
}

void PauseUI::bindDialogButton(const char* name, Handler handler) {
    eng::ui::Widget* w = layoutWidget(name);
    if (!w) return;
    w->setTouchEnabled(true);
    // The dialog stays up and touchable while the handler runs; once resumeFight has set leaving,
    // a second tap cannot grant the gift again.
    w->addTouchEventListener([this, handler](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type != eng::ui::TouchEventType::ENDED || leaving) return;
        CONFIG::playEffect("music/Button.ogg");
        handler();
    });
}

void PauseUI::hideScreenLayouts() {
    // Result and gift layouts are left out and stay on show.
    for (eng::ui::Widget* root : {reviveRoot, pauseRoot}) {
        if (!root) continue;
        root->setEnabled(false);
        root->setVisible(false);
    }
}

void PauseUI::resumeFight() {
    if (leaving) return;
    // Set before the pop, so a later press or a second ending is ignored.
    leaving = true;
    eng::Director::getInstance().popScene();
    GameCtrl::getInstance()->frozen = 0;
}

void PauseUI::leaveFight(std::shared_ptr<eng::Scene> next) {
    if (leaving) return;
    leaving = true;
    unschedule("scrollNumber");
    eng::Director& director = eng::Director::getInstance();
    // The pop takes this screen off and uncovers the fight, which replaceScene then swaps for
    // next; replacing alone would leave the fight on the stack.
    director.popScene();
    director.replaceScene(CocoUtil::selectTrans(std::move(next), cfg->scene_jiesuan_2_main,
                                                cfg->scene_jiesuan_2_main_time));
}

void PauseUI::onKey(eng::KeyCode key) {
    // On the desktop Enter presses the screen's main button and P also leaves the pause menu.
    // Not Space: it is the jump key, and a jump pressed as the hero falls must not spend a
    // revival item or a vitality point. The back key leads home from the result, as its Home
    // button does (not while the level-up guide holds that button), and does nothing on the
    // other screens.
    const bool confirm =
        key == eng::KeyCode::Enter || (mode == PAUSE_MENU && key == eng::KeyCode('p'));
    const bool back = key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
    if (confirm && !defaultButton.empty())
        press(defaultButton);
    else if (back && (mode == PAUSE_WIN || mode == PAUSE_LOSE))
        press(ResultWidgets::kHome);
}
