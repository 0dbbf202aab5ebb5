#pragma once

#include <memory>

#include "fight/MenuScreens.h"
#include "menus/CommonLayer.h"

namespace eng {
class Armature;
class Scene;
}  // namespace eng

// The sea chart: the training cove and ten stages as islands. Stages beyond the adventure
// progress lie under clouds; the newest stage is lit, and after a win its cloud disperses. A
// touched island opens a card with the stage's name and a button that sets sail, spending one
// vitality point (the training stage is free). On the first visit only the training stage can
// be chosen, with guides pointing at it and at the fight button.
class DungeonSelectUI : public CommonLayer {
  public:
    // Icon widgets are named "ImageView_" + (kIconBase + stage id).
    static constexpr int kIconBase = 550;
    // Clouds over the islands; the open card is drawn above them.
    static constexpr int Z_CLOUD = 99;
    static constexpr int Z_CARD = 100;

    static std::shared_ptr<eng::Scene> createScene(CREATE_TYPE type);

    explicit DungeonSelectUI(CREATE_TYPE type);
    ~DungeonSelectUI() override;

    void initUI(CREATE_TYPE type);
    // Icons, highlights, clouds and path markers from the saved progress.
    void initDungeonSelectUI(CREATE_TYPE type);
    void onDungeonSelect(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void onDungeonFight(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void back2MainUI(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void addTrainImageViewMask();
    void addFightBtnMask();
    eng::Armature* ADD_CLOUD(eng::ui::Widget* icon);
    void cloudDisapear(eng::ui::Widget* icon, eng::Armature* cloud);
    // The card's cost line after vitality changed (a refill while the card is open).
    void updateUI() override;

    // The stage an icon or the training button stands for: the number after "ImageView_"
    // minus 550, and 0 for anything outside 0-10 (the training button).
    static unsigned stageOfWidget(const std::string& name);
    // Seconds from the chart's opening to the dispersing of the newest stage's cloud.
    static float revealDelay();

    eng::ui::Widget* mapRoot = nullptr;
    eng::ui::Widget* stagePopup = nullptr;

  private:
    void addHighlight(eng::ui::Widget* icon);
    // The card's line about what the voyage costs.
    void showCost(unsigned stage);
    void setIconsTouchable(bool touchable);

    unsigned cardStage_ = 0;  // the stage the card shows
};
