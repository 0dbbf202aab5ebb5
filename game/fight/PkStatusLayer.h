#pragma once

#include <memory>
#include <string>

#include "core/EventListener.h"
#include "core/Geometry.h"
#include "core/Layer.h"
#include "fight/FightCommand.h"
#include "fight/HudControls.h"

namespace eng {
class Armature;
class Label;
class LabelAtlas;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng
namespace eng::ui {
class Slider;
}

// The in-fight heads-up display: the jump and attack buttons (one per screen half), pause and
// skill buttons, the run's coin counter, the stage progress bar and the skill cool-down. Taps
// anywhere become fight commands (GameCtrl::onCmd); the desktop keys press the same buttons. It
// also draws the tutorial's darkening masks around one control.
class PkStatusLayer : public eng::Layer {
  public:
    static std::shared_ptr<PkStatusLayer> create();
    PkStatusLayer();

    void updateCoin(unsigned n);
    // Percent of the stage passed; 99.5 and above leave the bar where it is.
    void updateProgress(float percent);
    void updateMeter(int) {}
    void updateBlood(unsigned) {}
    // -1 advances the cool-down by one defeated monster; any other value sets it (100 = used).
    void updateSkillTimer(int value);
    int getSkillPercent() const { return skillPercent; }

    // Tutorial masks, drawn on `node` (the tutorial layer); the tip picture at `tipScale` times
    // its size.
    void addCircleMask(const std::string& picture, eng::Node* node, eng::Vec2 tipPos,
                       eng::Node* sprite, float radius, float tipScale = 1.f);
    void addJumpMask(const std::string& picture, eng::Node* node, eng::Vec2 offset,
                     float tipScale = 1.f);
    void addAttackMask(const std::string& picture, eng::Node* node, eng::Vec2 tipPos,
                       float tipScale = 1.f);
    void addAttackSkillMask(const std::string& picture, eng::Node* node, eng::Vec2 tipPos,
                            float tipScale = 1.f);
    void addEmptyMask(const std::string& picture, eng::Node* node, eng::Vec2 holeCentre,
                      eng::Vec2 tipPos, float tipScale = 1.f);

    // The touch rules: the command a tap at `p` (design points) sends, CMD_NONE for none.
    FIGHT_CMD commandAt(eng::Vec2 p) const;
    // The skill may fire only once its cool-down has run out, whatever sends the command.
    bool skillReady() const;

    eng::Sprite* leftButton = nullptr;
    eng::Sprite* rightButton = nullptr;
    eng::Sprite* pauseButton = nullptr;
    eng::Sprite* skillButton = nullptr;
    eng::Sprite* attackButton = nullptr;  // whichever side it is on
    eng::Sprite* jumpButton = nullptr;
    eng::Sprite* skillGray = nullptr;
    eng::ProgressTimer* skillCooldown = nullptr;
    int skillPercent = 100;
    eng::Armature* skillReadyArm = nullptr;
    eng::LabelAtlas* coinLabel = nullptr;
    eng::Sprite* playerIcon = nullptr;
    eng::Sprite* bossIcon = nullptr;
    eng::Layer* sliderLayer = nullptr;
    eng::Label* speedText = nullptr;
    eng::ui::Slider* speedSlider = nullptr;
    eng::ProgressTimer* progressBar = nullptr;

  private:
    void init();
    eng::Sprite*& buttonOf(HudButton button);
    void initSlider();
    void sliderEvent(float percent);
    bool onTouchBegan(eng::Touch& touch);

    std::shared_ptr<eng::EventListenerTouchOneByOne> touchListener;
    std::shared_ptr<eng::EventListenerKeyboard> keyListener;
};
