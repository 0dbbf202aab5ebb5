// The level-up panel of the hub: the chosen hero's stats, what the next level adds and costs,
// the level-up with its burst, and the guide that leads a new player to level 3.
#include <string>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "base/CocoUtilScreen.h"
#include "base/MsgFormat.h"
#include "bridge/JniBridge.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "menus/CommonDlg.h"
#include "menus/MainUI.h"
#include "menus/MainUIWidgets.h"
#include "menus/MenuPictures.h"
#include "menus/MenuWidgets.h"
#include "ui/LoadingBar.h"

using namespace MenuWidgets;

namespace names = MainUIWidgets;

namespace {

// The guide ends when the hero reaches this level.
constexpr unsigned kGuideLevel = 3;
// How far below the hero picture's position the burst is placed.
constexpr float kBurstDrop = 100.f;
// Seconds until the burst is hidden again.
constexpr float kBurstTime = 0.7f;

struct StatBar {
    const char* marker;
    const char* bar;
    const char* value;
    uint32_t ROLE_BATTLE_CFG::*stat;
    float scale;
};
constexpr StatBar kStatBars[] = {
    {names::kHpMarker, names::kHpBar, names::kHpValue, &ROLE_BATTLE_CFG::hp, 255.f},
    {names::kAtkMarker, names::kAtkBar, names::kAtkValue, &ROLE_BATTLE_CFG::atk, 255.f},
    {names::kReachMarker, names::kReachBar, names::kReachValue, &ROLE_BATTLE_CFG::reach1, 300.f},
};

// Both heroes climb the same level table.
constexpr uint16_t kLevelTable = 1;

// curRole 0 selects the first hero and any other value the second. raiseSelectedLevel makes the
// same choice, so the level read here is the one raised there.
uint32_t selectedLevel() {
    return pkBlob->curRole ? pkBlob->role2Level : pkBlob->role1Level;
}

void raiseSelectedLevel() {
    if (pkBlob->curRole)
        ++pkBlob->role2Level;
    else
        ++pkBlob->role1Level;
}

}  // namespace

void MainUI::initLevelUPUI(int) {
    for (const char* caption : names::kLevelUpCaptions) outline(find(levelUpRoot, caption));
    const uint32_t level = selectedLevel();
    MenuPictures::setPicture(find(levelUpRoot, names::kLevelUpRole),
                             pkBlob->curRole == 0 ? "ui/role_01.png" : "ui/role_02.png");
    const ROLE_BATTLE_CFG* cur = CONFIG::getRoleBattleCfg(kLevelTable, level);
    const ROLE_BATTLE_CFG* next = CONFIG::getRoleBattleCfg(kLevelTable, level + 1);
    if (!cur) {
        CommonDlg::createDlg(this, "aha", 0);
        return;
    }

    std::string gainText;
    if (!next) {
        gainText = CONFIG::msgText(10);
    } else {
        uint32_t gain = 0;
        unsigned stat = 13;
        if (next->hp > cur->hp) {
            gain = next->hp - cur->hp;
            stat = 11;
        } else if (next->atk > cur->atk) {
            gain = next->atk - cur->atk;
        }
        gainText = BASE::formatMsg(CONFIG::msgText(21), CONFIG::msgText(stat), gain);
    }
    setLabel(find(levelUpRoot, names::kLevelUpGain), gainText);
    setLabel(find(levelUpRoot, names::kLevelUpRoleLevel),
             BASE::formatMsg(CONFIG::msgText(pkBlob->curRole ? 71 : 70) + "Lv%u", level));
    setLabel(find(levelUpRoot, names::kLevelUpCost), std::to_string(cur->upgradeCost));

    for (const StatBar& s : kStatBars) {
        const uint32_t v = cur->*s.stat;
        if (auto* bar = find<eng::ui::LoadingBar>(levelUpRoot, s.bar))
            bar->setPercent(
                static_cast<float>(static_cast<int>(static_cast<float>(v) / s.scale * 100.f)));
        Widget* value = find(levelUpRoot, s.value);
        setLabel(value, std::to_string(v));
        if (value) {
            value->setAnchorPoint({0.5f, 0.5f});
            if (Widget* marker = find(levelUpRoot, s.marker))
                value->setPositionX(marker->getPositionX());
        }
    }

    MenuWidgets::bind(levelUpRoot, names::kLevelUpClose, handler(&MainUI::back2MainUI));
    MenuWidgets::bind(levelUpRoot, names::kLevelUpButton, handler(&MainUI::doLevelUP));
    if (pkBlob->hasFlag(PK_BLOB::levelUpTeachDone)) return;
    if (level < kGuideLevel) {
        setTouchable(levelUpRoot, names::kLevelUpClose, false);
        addLevelUpMask();
        return;
    }
    pkBlob->setFlag(PK_BLOB::levelUpTeachDone, true);
    CONFIG::savePkBlob();
    addLevelUpOverMask();
    setTouchable(levelUpRoot, names::kLevelUpClose, true);
    setTouchable(levelUpRoot, names::kLevelUpButton, false);
    unlockMainButtons();
}

void MainUI::doLevelUP(Widget*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    const uint32_t level = selectedLevel();
    const ROLE_BATTLE_CFG* cur = CONFIG::getRoleBattleCfg(kLevelTable, level);
    const ROLE_BATTLE_CFG* next = CONFIG::getRoleBattleCfg(kLevelTable, level + 1);
    if (!cur || !next) {
        CommonDlg::createDlg(this, CONFIG::msgText(10), 0);
        return;
    }
    if (pkBlob->coins < cur->upgradeCost) {
        // Too few coins: the guide, if any, is given up and the hub opens again.
        setTouchable(levelUpRoot, names::kLevelUpClose, true);
        unlockMainButtons();
        CocoUtil::clearMask(this);
        return;
    }
    raiseSelectedLevel();
    if (cfg->open_sns) jniNorvikUpdateScore(static_cast<int>(selectedLevel()));
    pkBlob->coins = pkBlob->coins - cur->upgradeCost;
    setMainUICoinText();
    CONFIG::savePkBlob();

    if (lvUpEffect) {
        lvUpEffect->stopAllActions();
        lvUpEffect->setVisible(true);
        if (Widget* role = find(levelUpRoot, names::kLevelUpRole))
            lvUpEffect->setPosition(role->getPosition() + eng::Vec2(0.f, -kBurstDrop));
        lvUpEffect->getAnimation()->play("LVup", -1, 0);
        eng::Armature* effect = lvUpEffect;
        lvUpEffect->runAction(
            eng::Sequence::create({eng::DelayTime::create(kBurstTime),
                                   eng::CallFunc::create([this, effect] { levelUpEnd(effect); })}));
    }
    initLevelUPUI(1);
}

// The effect is only hidden, never removed, so the next level-up can play it again.
void MainUI::levelUpEnd(eng::Armature* effect) {
    if (effect) effect->setVisible(false);
}

// Both guides of the panel put their tip in the same place, a third of the way across.
void MainUI::addLevelUpMask() {
    Widget* button = find(levelUpRoot, names::kLevelUpButton);
    if (!button) return;
    const eng::Vec2 p = button->getPosition();
    const eng::Size s = button->getContentSize();
    dimAllBut(button, "tutor/10.png",
              eng::Vec2(cfg->win_size.width / 3.f, 0.f) + eng::Vec2(0.f, 145.f),
              p + eng::Vec2(s.width / 2.f, s.height) + eng::Vec2(0.f, 85.f), 0.f);
}

void MainUI::addLevelUpOverMask() {
    Widget* close = find(levelUpRoot, names::kLevelUpClose);
    if (!close) return;
    const eng::Vec2 p = close->getPosition();
    const eng::Size s = close->getContentSize();
    dimAllBut(close, "tutor/11.png",
              eng::Vec2(cfg->win_size.width / 3.f, 0.f) + eng::Vec2(0.f, 145.f),
              p + eng::Vec2(s.width / 2.f, 0.f) + eng::Vec2(0.f, -80.f), -1.f);
}
