#pragma once

#include <cstdint>
#include <memory>

#include "fight/MenuScreens.h"
#include "menus/CommonLayer.h"
#include "ui/Widget.h"

namespace eng {
class Armature;
class Scene;
}  // namespace eng

// The hub between runs: coins, vitality with the time of the next point, the two heroes,
// and the ways on (the stage map, level-up, tasks, pack, settings). A new player is led by
// guide masks that leave only the next button to press. The tuning switch `adventure`
// replaces the whole screen by a two-button hub leading to the mode screen.
//
// One class in several files: MainUI.cpp (the hub and settings), MainUILevelUp.cpp (the
// level-up panel and its guide), MainUIPack.cpp (the pack grid and the task panel).
class ControlsPage;

class MainUI : public CommonLayer {
  public:
    using Widget = eng::ui::Widget;
    using TouchEventType = eng::ui::TouchEventType;

    static std::shared_ptr<eng::Scene> createScene(CREATE_TYPE type);
    explicit MainUI(CREATE_TYPE type);
    ~MainUI() override;

    void updateUI() override { setMainUICoinText(); }
    // Back on the Controls page leaves the page, not the game.
    void onKeyReleased(eng::KeyCode key) override;

    // Hub buttons.
    void buyVit_buyCoin(Widget* sender, TouchEventType type);
    void sailing(Widget* sender, TouchEventType type);
    void settingClicked(Widget* sender, TouchEventType type);
    void settingImgviewClicked(Widget* sender, TouchEventType type);
    void leftRightArrowClicked(Widget* sender, TouchEventType type);
    void back2MainUI(Widget* sender, TouchEventType type);
    void modeBtnClicked(Widget* sender, TouchEventType type);

    // Every 3 s: vitality due, role pictures, pips, task badge, next-point time, coins.
    void updateMainUI(float dt);
    void setMainUICoinText();
    void initSettingPanelText();
    void addSailingMainMask();
    void addLevelUpMainMask();

    // Level-up panel.
    void initLevelUPUI(int);
    void doLevelUP(Widget* sender, TouchEventType type);
    void levelUpEnd(eng::Armature* effect);
    void addLevelUpMask();
    void addLevelUpOverMask();

    // Pack and task panels.
    void initPackUI();
    void shopClicked(Widget* sender, TouchEventType type);
    void shopCloseClicked(Widget* sender, TouchEventType type);
    void initPackInfoWin(uint16_t id);
    void updatePackUINums();
    void taskClicked(Widget* sender, TouchEventType type);
    void initTaskUI();
    void taskWinClicked(Widget* sender, TouchEventType type);

    eng::Armature* lvUpEffect = nullptr;
    Widget* otherRoleImage = nullptr;
    Widget* currentRoleImage = nullptr;
    Widget* mainRoot = nullptr;
    Widget* levelUpRoot = nullptr;
    Widget* settingRoot = nullptr;
    Widget* taskRoot = nullptr;
    Widget* shopRoot = nullptr;
    Widget* packRoot = nullptr;
    Widget* levelUpEntry = nullptr;
    Widget* adventureRoot = nullptr;
    // The Controls page, when the host has bindings to change.
    std::unique_ptr<ControlsPage> controlsPage;

  private:
    void initUI(CREATE_TYPE type);
    void initControlsPage();
    // The picture's scaling switch, when the host has a window to scale.
    void initScalingSwitch();
    void showRolePictures();
    // Makes the hub's buttons touchable and binds them (sailing, settings, tasks, pack, arrows),
    // and the shop's buy buttons.
    void unlockMainButtons();
    // The shop's owned counts after the stock changed.
    void refreshShopCounts();
    // Dims the screen except over `target` and shows the tip and the arrow.
    void dimAllBut(Widget* target, const char* tip, eng::Vec2 tipAt, eng::Vec2 arrowAt,
                   float arrowScaleY);
    // A handler of this screen for binding.
    eng::ui::TouchCallback handler(void (MainUI::*member)(Widget*, TouchEventType));
};
