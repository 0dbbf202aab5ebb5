/*
 * Draws the fight's HUD and turns taps, desktop keys and the speed slider into calls on GameCtrl.
 * init builds the sprites from the HUD_CONTROL table and keeps plain pointers to them, which the
 * update and mask methods use, so it has to run first, as create sees to. A tap goes through
 * commandAt, which tests the table against the sprites' present places; a key goes straight
 * through hudCommandForKey. The update methods take their values from the caller and redraw coins,
 * progress and cooldown, while the mask methods put up a lesson's mask and tip.
 */
#include "fight/PkStatusLayer.h"

#include <algorithm>
#include <cstdio>

#include "anim/Armature.h"
#include "base/CocoUtilScreen.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "fight/GameCtrl.h"
#include "fight/HudControls.h"
#include "nodes/Label.h"
#include "nodes/LabelAtlas.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "ui/Slider.h"

namespace {

constexpr float kFullCooldown = 99.99f;  // 100 would draw the radial timer empty

// Our tip pictures are pictures, taller than a line of text: keep the pulsing picture on the
// screen wherever its place would cut it off.
void keepTipOnScreen(eng::Node* node) {
    eng::Node* tip = node->getChildByTag(CocoUtil::TAG_TIP);
    if (!tip) return;
    const float W = cfg->win_size.width, H = cfg->win_size.height;
    // The clamp allows for the picture's largest size in the pulse; the x scale serves both
    // directions.
    const float peak = CocoUtil::kTipPulse * tip->getScaleX();
    const float hw = tip->getContentSize().width * peak * 0.5f;
    const float hh = tip->getContentSize().height * peak * 0.5f;
    const eng::Vec2 p = tip->getPosition();
    // std::clamp needs its low bound no higher than its high one, hence the inner min and max. On
    // a screen 960 wide, a half width of 100 gives the range 100 to 860, while 600 gives 480 to
    // 480 and so centres the picture.
    tip->setPosition(std::clamp(p.x, std::min(hw, W * 0.5f), std::max(W - hw, W * 0.5f)),
                     std::clamp(p.y, std::min(hh, H * 0.5f), std::max(H - hh, H * 0.5f)));
}

eng::Sprite* addFrameSprite(eng::Node* parent, const char* frame, eng::Vec2 pos) {
    auto sprite = eng::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(pos);
    parent->addChild(sprite);
    return sprite.get();
}

}  // namespace

std::shared_ptr<PkStatusLayer> PkStatusLayer::create() {
    auto layer = std::make_shared<PkStatusLayer>();
    layer->init();
    return layer;
}

PkStatusLayer::PkStatusLayer() = default;

// The order matters: the buttons come before the cooldown dial that copies the skill button's
// place, and the attack and jump swap comes before the left and right buttons are settled.
void PkStatusLayer::init() {
    const float W = cfg->win_size.width, H = cfg->win_size.height;
    const float X = 0.1f * W, top = 0.9f * H;
    initSlider();

    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](eng::Touch& t) { return onTouchBegan(t); };
    touchListener->onTouchEnded = [](eng::Touch&) {};
    addEventListener(touchListener);
    // Desktop keys press the same buttons a tap would.
    keyListener = eng::EventListenerKeyboard::create();
    keyListener->onKeyPressed = [](eng::KeyCode key) {
        if (FIGHT_CMD cmd = hudCommandForKey(key); cmd != CMD_NONE)
            GameCtrl::getInstance()->onCmd(cmd);
    };
    addEventListener(keyListener);

    auto coinIcon = eng::Sprite::createWithSpriteFrameName("Coin-map.png");
    if (auto frame = coinIcon->getSpriteFrame())
        coinIcon->setTextureRect({frame->getRect().origin, {40.f, 40.f}});
    coinIcon->setPosition(X, top);
    addChild(coinIcon);
    auto coins = eng::LabelAtlas::create("0", "ui/numeric_B.png", 20, 28, '0');
    coins->setAnchorPoint({0.5f, 0.5f});
    coins->setPosition(coinIcon->getPosition() + eng::Vec2(90.f, 0.f));
    addChild(coins);
    coinLabel = coins.get();

    const auto attackFrame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(
        hudControl(HudButton::Attack).picture);
    const float attackHeight = attackFrame ? attackFrame->getOriginalSize().height : 0.f;
    for (const HUD_CONTROL& c : hudControls()) {
        eng::Vec2 pos(c.x * W, c.y * H);
        // With an attack picture 120 high and aboveAttack 20, the button goes up by 60 + 20 = 80
        // points.
        if (c.aboveAttack > 0.f) pos.y += attackHeight * 0.5f + c.aboveAttack;
        eng::Sprite* sprite = addFrameSprite(this, c.picture, pos);
        sprite->setScale(c.scale);
        // buttonOf gives a reference, so this fills the member. The code below uses the skill,
        // attack and jump buttons unchecked, so the table needs a row for each.
        buttonOf(c.button) = sprite;
    }
    auto gray = eng::Sprite::createWithSpriteFrameName("skill-gray.png");
    skillGray = gray.get();
    auto cooldown = eng::ProgressTimer::create(gray);
    cooldown->setType(eng::ProgressTimer::Type::Radial);
    cooldown->setReverseDirection(!cfg->clockwise);
    cooldown->setPosition(skillButton->getPosition());
    cooldown->setPercentage(kFullCooldown);
    addChild(cooldown);
    skillCooldown = cooldown.get();

    // The table's places hold while tapRightJumps is set; otherwise attack and jump trade places.
    if (!pkBlob->hasFlag(PK_BLOB::tapRightJumps)) {
        const eng::Vec2 a = attackButton->getPosition();
        attackButton->setPosition(jumpButton->getPosition());
        jumpButton->setPosition(a);
    }
    // Decided from the places after the swap, so the two pointers match what the player sees.
    const bool attackLeft = attackButton->getPositionX() < jumpButton->getPositionX();
    leftButton = attackLeft ? attackButton : jumpButton;
    rightButton = attackLeft ? jumpButton : attackButton;

    progressBar = CocoUtil::createProgressTimer(this, -1, "box_3.png", "bar_1.png",
                                                {0.5f * W, 25.f}, {0.f, 0.f});
    const eng::Vec2 bar = progressBar->getPosition();
    const float barWidth = progressBar->getContentSize().width;
    auto icon = eng::Sprite::createWithSpriteFrameName("icon_player.png");
    icon->setPosition(bar.x - barWidth * 0.5f, bar.y);
    addChild(icon, 2);
    playerIcon = icon.get();
    if (GameCtrl::getInstance()->bossStage)
        bossIcon = addFrameSprite(this, "icon_boss.png", {bar.x + barWidth * 0.5f + 30.f, bar.y});

    // On the training stage the lessons reveal each control when they teach it.
    if (GameCtrl::getInstance()->tutorialWanted())
        for (eng::Node* n : std::initializer_list<eng::Node*>{leftButton, rightButton, skillButton,
                                                              skillCooldown, skillGray})
            n->setVisible(false);

    auto glow = eng::Armature::create("TX-lufyact");
    glow->setPosition(skillCooldown->getPosition());
    glow->setVisible(false);
    addChild(glow);
    skillReadyArm = glow.get();
}

void PkStatusLayer::initSlider() {
    auto layer = eng::Layer::create();
    layer->scheduleUpdate();
    addChild(layer);
    sliderLayer = layer.get();
    // sliderLayer exists even without the slider, while speedSlider and speedText are set only
    // when it is shown.
    if (!cfg->show_speed_slider) return;

    const float W = cfg->win_size.width, H = cfg->win_size.height;
    auto slider = eng::ui::Slider::create();
    slider->loadBarTexture("sliderTrack.png");
    slider->loadSlidBallTextures("sliderThumb.png", "sliderThumb.png", "");
    slider->loadProgressBarTexture("sliderProgress.png");
    slider->setTouchEnabled(true);
    slider->setPosition({0.5f * W, 0.9f * H});
    slider->setPercent(static_cast<int>(cfg->speed * 100.f / cfg->speed_max));
    // Added after setPercent, so placing the thumb for the current speed cannot call sliderEvent.
    slider->addEventListener([this](eng::ui::Slider* s, eng::ui::SliderEventType type) {
        if (type == eng::ui::SliderEventType::ON_PERCENTAGE_CHANGED)
            sliderEvent(static_cast<float>(s->getPercent()));
    });
    sliderLayer->addChild(slider);
    speedSlider = slider.get();

    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(cfg->speed));
    auto label = eng::Label::createWithSystemFont(text, 32);
    label->setAnchorPoint({0.5f, -1.f});
    label->setPosition(0.5f * W, 0.9f * H - 30.f);
    sliderLayer->addChild(label);
    speedText = label.get();
}

void PkStatusLayer::sliderEvent(float percent) {
    // Undoes the percentage made in initSlider, less what whole numbers lose: with speed_max 600,
    // a speed of 250 is shown as 41 percent, and 41 percent gives back 246.
    const int s = static_cast<int>(percent * cfg->speed_max / 100.f);
    char text[16];
    std::snprintf(text, sizeof text, "%d", s);
    if (speedText) speedText->setString(text);
    GameCtrl::getInstance()->setRoleSpeed(static_cast<float>(s));
}

// Returns a reference so that init can store the sprite through it.
eng::Sprite*& PkStatusLayer::buttonOf(HudButton button) {
    switch (button) {
        case HudButton::Skill:
            return skillButton;
        case HudButton::Pause:
            return pauseButton;
        case HudButton::Attack:
            return attackButton;
        case HudButton::Jump:
            break;
    }
    return jumpButton;
}

bool PkStatusLayer::skillReady() const {
    return skillPercent == 0;
}

FIGHT_CMD PkStatusLayer::commandAt(eng::Vec2 p) const {
    const float half = 0.5f * cfg->win_size.width;
    // The first row hit decides, so small buttons must stand in the table before a halfScreen row,
    // whose half would otherwise take their taps.
    for (const HUD_CONTROL& c : hudControls()) {
        const eng::Sprite* sprite = const_cast<PkStatusLayer*>(this)->buttonOf(c.button);
        bool hit = sprite->getBoundingBox().containsPoint(p);
        // The half follows where the button now stands, so it moves with the swap in init. On a
        // screen 960 wide, a tap at exactly x = 480 belongs to neither half.
        if (!hit && c.halfScreen) hit = sprite->getPositionX() < half ? p.x < half : p.x > half;
        if (!hit) continue;
        // A tap on the skill button while it cools down does nothing, not even attack.
        if (c.command == CMD_SKILL && !skillReady()) return CMD_NONE;
        return c.command;
    }
    return CMD_NONE;
}

bool PkStatusLayer::onTouchBegan(eng::Touch& touch) {
    if (FIGHT_CMD cmd = commandAt(touch.getLocation()); cmd != CMD_NONE)
        GameCtrl::getInstance()->onCmd(cmd);
    return true;
}

void PkStatusLayer::updateCoin(unsigned n) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", n);
    coinLabel->setString(text);
}

void PkStatusLayer::updateProgress(float percent) {
    // From 99.5 on, the bar and icon keep their last place.
    if (percent >= 99.5f) return;
    progressBar->setPercentage(percent);
    const float left = progressBar->getPositionX() - progressBar->getContentSize().width * 0.5f;
    // Three points per percent puts the icon 150 points along at 50 percent, which keeps up with
    // the fill on a bar 300 points wide.
    playerIcon->setPositionX(left + 3.f * percent);
}

// A value of -1 is one tick, taking 10 off; another value sets the percentage outright. From 100,
// ten ticks reach 0, and a tick from 5 stops at 0 instead of -5.
void PkStatusLayer::updateSkillTimer(int value) {
    if (value == -1) {
        // Already at 0: returning here keeps further ticks from starting the ready animation
        // again.
        if (skillPercent < 1) return;
        skillPercent -= 10;
        if (skillPercent < 1) skillPercent = 0;
    } else {
        skillPercent = value;
    }
    if (skillPercent == 0) {
        skillReadyArm->setVisible(true);
        skillReadyArm->getAnimation()->play("TX-skill", -1, 1);
    } else if (skillPercent == 100) {
        skillReadyArm->getAnimation()->stop();
        skillReadyArm->setVisible(false);
    }
    skillCooldown->setPercentage(skillPercent == 100 ? kFullCooldown
                                                     : static_cast<float>(skillPercent));
}

// The old mask is cleared first, and the button is shown because init may have hidden it for the
// tutorial. The tip has to exist before keepTipOnScreen, which finds it by tag.
void PkStatusLayer::addCircleMask(const std::string& picture, eng::Node* node, eng::Vec2 tipPos,
                                  eng::Node* sprite, float radius, float tipScale) {
    CocoUtil::clearMask(node);
    sprite->setVisible(true);
    CocoUtil::initOneCircleMask(node, *sprite, radius);
    CocoUtil::showTips(picture, node, tipPos, sprite->getPosition() + eng::Vec2(0.f, 130.f), 0.f,
                       tipScale);
    keepTipOnScreen(node);
}

void PkStatusLayer::addJumpMask(const std::string& picture, eng::Node* node, eng::Vec2 offset,
                                float tipScale) {
    // The offset counts from the middle of the bottom edge: on a screen 960 wide, (0, 200) asks
    // for a tip at (480, 200).
    const eng::Vec2 tipPos = eng::Vec2(0.5f * cfg->win_size.width, 0.f) + offset;
    addCircleMask(picture, node, tipPos, rightButton, 60.f, tipScale);
}

void PkStatusLayer::addAttackMask(const std::string& picture, eng::Node* node, eng::Vec2 tipPos,
                                  float tipScale) {
    addCircleMask(picture, node, tipPos, leftButton, 60.f, tipScale);
}

void PkStatusLayer::addAttackSkillMask(const std::string& picture, eng::Node* node,
                                       eng::Vec2 tipPos, float tipScale) {
    addCircleMask(picture, node, tipPos, skillButton, 47.f, tipScale);
}

// The hole has radius 0, and unlike addCircleMask this makes no button visible.
void PkStatusLayer::addEmptyMask(const std::string& picture, eng::Node* node, eng::Vec2 holeCentre,
                                 eng::Vec2 tipPos, float tipScale) {
    CocoUtil::clearMask(node);
    CocoUtil::initOneCircleMask2(node, holeCentre, 0.f);
    CocoUtil::showTips(picture, node, tipPos, {-1.f, -1.f}, 0.f, tipScale);
    keepTipOnScreen(node);
}
