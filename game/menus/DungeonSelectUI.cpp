/*
 * Draws the sea chart from the saved progress and leads from a touched island to a fight scene.
 * The constructor registers the animation sets, then initUI loads the layout, paints icons, clouds
 * and path markers, and binds either the islands or only the training button. A touch on an island
 * fills and opens the card; the card's buttons both arrive in onDungeonFight, which closes it or
 * checks progress and vitality before replacing the scene. The stage travels between these two
 * steps as the name written on the card, while cardStage_ serves the cost line.
 */
#include "menus/DungeonSelectUI.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "base/CocoUtilScreen.h"
#include "base/MsgFormat.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "config/Sound.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "menus/CommonDlg.h"
#include "menus/DungeonSelectWidgets.h"
#include "menus/MenuPictures.h"
#include "menus/MenuWidgets.h"
#include "menus/ScreenSwitch.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;
namespace names = DungeonSelectWidgets;

namespace {

constexpr unsigned kFreeVoyageMsg = 135, kVoyageCostMsg = 136;

// The reverse of stageOfWidget for stages 1-10: stage 3 gives "ImageView_553".
std::string iconName(unsigned stage) {
    return names::kIconPrefix + std::to_string(DungeonSelectUI::kIconBase + int(stage));
}

// The number after `prefix` in `name`, or -1 when there is none.
long numberAfter(const std::string& name, const std::string& prefix) {
    // A name that is just the prefix is turned away here, since strtol would read its empty rest
    // as 0, a valid number.
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) return -1;
    char* end = nullptr;
    const long n = std::strtol(name.c_str() + prefix.size(), &end, 10);
    // The whole rest must be digits: "wp_12" gives 12, while "wp_12a" and "wp_-5" both give -1.
    return *end == '\0' && n >= 0 ? n : -1;
}

// The stage whose name the card shows: the first of 0-10 with exactly that name, else 11,
// which no progress reaches.
unsigned stageNamed(const std::string& name) {
    // If two rows share a name, the lower stage wins, so stage names need to be unique for the
    // card to lead to the right fight.
    for (unsigned s = 0; s <= kLastStage; ++s) {
        const DUNGEON_CFG* row = CONFIG::getDungeonCfg(s);
        if (row && row->name == name) return s;
    }
    return kLastStage + 1;
}

}  // namespace

std::shared_ptr<eng::Scene> DungeonSelectUI::createScene(CREATE_TYPE type) {
    auto scene = eng::Scene::create();
    scene->addChild(std::make_shared<DungeonSelectUI>(type));
    return scene;
}

DungeonSelectUI::DungeonSelectUI(CREATE_TYPE type) {
    CONFIG::playMusic("music/sail.mp3");
    initCommonUI(true, true);
    // Both sets must be registered before initUI, which creates the "TX-map" and "TX-map2"
    // armatures from them. The destructor removes the same two by their export file.
    auto& arms = eng::ArmatureDataManager::getInstance();
    arms.addArmatureFileInfo("TX-map20.png", "TX-map20.plist", "TX-map2.ExportJson");
    arms.addArmatureFileInfo("TX-map0.png", "TX-map0.plist", "TX-map.ExportJson");
    initUI(type);
}

DungeonSelectUI::~DungeonSelectUI() {
    auto& arms = eng::ArmatureDataManager::getInstance();
    arms.removeArmatureFileInfo("TX-map2.ExportJson");
    arms.removeArmatureFileInfo("TX-map.ExportJson");
}

void DungeonSelectUI::initUI(CREATE_TYPE type) {
    auto root = eng::ui::loadLayout(names::kLayout);
    // Without a layout mapRoot and stagePopup stay null, and onDungeonSelect and updateUI test
    // stagePopup before using the card.
    if (!root) return;
    mapRoot = root.get();
    mapRoot->setTouchEnabled(true);
    stagePopup = MenuWidgets::find(mapRoot, names::kStageCard);
    MenuWidgets::hide(stagePopup);
    // One handler serves both buttons of the card and tells them apart by the sender's name.
    auto fight = [this](Widget* w, TouchEventType t) { onDungeonFight(w, t); };
    MenuWidgets::bind(stagePopup, names::kSetSail, fight);
    MenuWidgets::bind(stagePopup, names::kCloseCard, fight);
    addBackClosable(stagePopup, MenuWidgets::find(stagePopup, names::kCloseCard));
    addChild(root);
    initDungeonSelectUI(type);

    auto select = [this](Widget* w, TouchEventType t) { onDungeonSelect(w, t); };
    // Until the tutorial is done the islands and the back button get no handler, so the training
    // button is the chart's way forward.
    if (pkBlob->hasFlag(PK_BLOB::teachDone)) {
        MenuWidgets::bind(mapRoot, names::kBack,
                          [this](Widget* w, TouchEventType t) { back2MainUI(w, t); });
        for (unsigned s = 1; s <= kLastStage; ++s) MenuWidgets::bind(mapRoot, iconName(s), select);
    } else {
        Widget* training = MenuWidgets::find(mapRoot, names::kTraining);
        MenuWidgets::show(training);
        MenuWidgets::bind(training, select);
        addTrainImageViewMask();
    }
}

void DungeonSelectUI::initDungeonSelectUI(CREATE_TYPE type) {
    const unsigned progress = pkBlob->adventureProgress;
    const bool revealing = pkBlob->hasFlag(PK_BLOB::mapRevealPending);
    for (const auto& [id, file] : CONFIG::getMapDungeonIcon()) {
        Widget* icon = MenuWidgets::find(mapRoot, iconName(id));
        if (!icon) continue;
        MenuPictures::setPicture(icon, "ui/" + file);
        // This test comes first, so on an alternate opening the stage held by GameCtrl is lit and
        // never clouded. The newest stage then gets no light of its own unless its reveal is
        // pending.
        if (type == CREATE_ALTERNATE && id == GameCtrl::getInstance()->stageId) {
            addHighlight(icon);
        } else if (file.size() > 2 && file[2] == 'A') {  // the newest stage
            // While a reveal is pending the newest stage starts under a cloud and lit; the action
            // on the icon waits revealDelay seconds and then lets the cloud disperse. The lambda
            // holds plain pointers, and mapRoot owns the cloud as its child.
            if (revealing) {
                eng::Armature* cloud = ADD_CLOUD(icon);
                icon->runAction(eng::Sequence::create(
                    {eng::DelayTime::create(revealDelay()),
                     eng::CallFunc::create([this, icon, cloud] { cloudDisapear(icon, cloud); })}));
                addHighlight(icon);
            } else if (type != CREATE_ALTERNATE) {
                addHighlight(icon);
            }
        } else if (id > progress) {
            ADD_CLOUD(icon);
        }
    }
    // Path markers count from 0: a progress of 3 shows "wp_0" to "wp_2" and hides the rest.
    // Children with other names keep their visibility.
    if (Widget* markers = MenuWidgets::find(mapRoot, names::kPathMarkers)) {
        for (const auto& child : markers->getChildren()) {
            auto* marker = dynamic_cast<Widget*>(child.get());
            if (!marker) continue;
            const long n = numberAfter(marker->getName(), names::kMarkerPrefix);
            if (n >= 0) marker->setVisible(n < long(progress));
        }
    }
}

float DungeonSelectUI::revealDelay() {
    // Computed once, on the first call, and kept for the run: a transition of 0.5 seconds gives a
    // delay of 1.5. Later changes to the configured time have no effect here.
    static const float delay = cfg->scene_main_2_sail_time + 1.f;
    return delay;
}

void DungeonSelectUI::addHighlight(Widget* icon) {
    auto light = eng::Armature::create("TX-map");
    light->setPosition({-1000.f, -1000.f});
    light->setPosition(icon->getPosition());
    light->getAnimation()->play("Animation1", -1, 1);
    // The light goes under the icon's own parent because the position copied above is relative to
    // that parent.
    icon->getParent()->addChild(light, icon->getLocalZOrder());
}

eng::Armature* DungeonSelectUI::ADD_CLOUD(Widget* icon) {
    auto cloud = eng::Armature::create("TX-map2");
    cloud->setPosition(icon->getPosition());
    cloud->getAnimation()->play("standby", -1, 1);
    // mapRoot keeps the cloud alive; the pointer returned below does not own it.
    mapRoot->addChild(cloud, Z_CLOUD);
    return cloud.get();
}

void DungeonSelectUI::cloudDisapear(Widget*, eng::Armature* cloud) {
    // Clearing the pending flag below makes the reveal a one-time event: the next chart opening
    // takes the branch without a cloud for the newest stage.
    cloud->getAnimation()->play("xiaosan", -1, 0);
    // Written with the next save of the record.
    pkBlob->setFlag(PK_BLOB::mapRevealPending, false);
}

unsigned DungeonSelectUI::stageOfWidget(const std::string& name) {
    // "ImageView_553" gives 553 - 550 = 3. The training button's "ImageView_2540" gives 1990, and
    // a name without a number gives -1 - 550 = -551; both lie outside the range and become 0.
    const long n = numberAfter(name, names::kIconPrefix) - kIconBase;
    return n >= 0 && n <= long(kLastStage) ? unsigned(n) : 0u;
}

void DungeonSelectUI::onDungeonSelect(Widget* sender, TouchEventType type) {
    // Without its card the chart cannot offer a voyage; the island stays a picture.
    if (type != TouchEventType::ENDED || !stagePopup) return;
    const unsigned stage = stageOfWidget(sender->getName());
    const DUNGEON_CFG* row = CONFIG::getDungeonCfg(stage);
    // onDungeonFight reads this label back to find the stage, so the text has to stay exactly the
    // row's name.
    MenuWidgets::setLabel(MenuWidgets::find(stagePopup, names::kStageName),
                          row ? row->name : "dungeon", 1);
    showCost(stage);
    MenuWidgets::show(stagePopup);
    stagePopup->setLocalZOrder(Z_CARD);
    // The chart stops taking touches while the card is open; the close branch of onDungeonFight
    // turns them on again.
    mapRoot->setTouchEnabled(false);
    if (!pkBlob->hasFlag(PK_BLOB::teachDone)) addFightBtnMask();
    MenuWidgets::playButtonEffect();
}

void DungeonSelectUI::showCost(unsigned stage) {
    // Remembered so that updateUI can rewrite the line for the same stage when vitality changes.
    cardStage_ = stage;
    const std::string text =
        stage == 0 ? CONFIG::msgText(kFreeVoyageMsg)
                   : BASE::formatMsg(CONFIG::msgText(kVoyageCostMsg), unsigned(pkBlob->vitality));
    MenuWidgets::setLabel(MenuWidgets::find(stagePopup, names::kCostLine), text, 0);
}

void DungeonSelectUI::updateUI() {
    if (stagePopup && stagePopup->isVisible()) showCost(cardStage_);
}

void DungeonSelectUI::onDungeonFight(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    if (sender->getName() == names::kCloseCard) {
        mapRoot->setTouchEnabled(true);
        MenuWidgets::hide(stagePopup);
        setIconsTouchable(true);
        return;
    }
    if (sender->getName() != names::kSetSail) return;
    auto* name = MenuWidgets::find<eng::ui::Text>(stagePopup, names::kStageName);
    // A missing label or an unknown name ends as stage 11, which the test below refuses. With a
    // progress of 3, stages 0 to 3 pass and 4 is refused.
    const unsigned stage = stageNamed(name ? name->getString() : "");
    // A stage without a row stays shut too, even under a progress beyond the last stage.
    if (pkBlob->adventureProgress < stage || !CONFIG::getDungeonCfg(stage)) {
        CommonDlg::createDlg(this, CONFIG::msgText(5), 1);
        return;
    }
    // Stage 0 passes even with no vitality. For other stages the count is at least 1 here, so the
    // decrement cannot wrap round to 65535.
    if (pkBlob->vitality != 0 || stage == 0) {
        // Turned off before the point is spent, so a second tap during the scene change does not
        // spend another.
        sender->setTouchEnabled(false);
        if (stage != 0) pkBlob->vitality = static_cast<uint16_t>(pkBlob->vitality - 1);
        eng::Director::getInstance().replaceScene(GameCtrl::getInstance()->createFightScene(stage));
        return;
    }
    // With no vitality left, the dialog's callback opens the vitality panel, and the card stays
    // open behind it for another try.
    CommonDlg::createDlg(this, CONFIG::msgText(3), 1,
                         [this](Widget*, TouchEventType) { MenuWidgets::show(vitPanel); });
}

void DungeonSelectUI::back2MainUI(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    sender->setTouchEnabled(false);
    ScreenSwitch::backToMainUI();
}

void DungeonSelectUI::setIconsTouchable(bool touchable) {
    for (unsigned s = 1; s <= kLastStage; ++s)
        MenuWidgets::setTouchable(mapRoot, iconName(s), touchable);
}

void DungeonSelectUI::addTrainImageViewMask() {
    Widget* training = MenuWidgets::find(mapRoot, names::kTraining);
    if (!training) return;
    CocoUtil::clearMask(this);
    // Back is shut off while the guide points at the training button.
    MenuWidgets::setTouchable(mapRoot, names::kBack, false);
    const float W = cfg->win_size.width;
    const float h = training->getContentSize().height;
    // The circle's size follows the button's height less 30, so a height of 130 gives 100.
    CocoUtil::initOneCircleMask(this, *training, h - 30.f);
    CocoUtil::showTips("tutor/02.png", this, eng::Vec2(W / 2.f, 0.f) + eng::Vec2(0.f, 30.f),
                       training->getPosition() + eng::Vec2(0.f, h) + eng::Vec2(0.f, 40.f), 0.f);
}

void DungeonSelectUI::addFightBtnMask() {
    Widget* fight = MenuWidgets::find(stagePopup, names::kSetSail);
    if (!fight) return;
    CocoUtil::clearMask(this);
    // With the close button off, the fight button is the one button of the card that still takes
    // touches during the guide.
    MenuWidgets::setTouchable(stagePopup, names::kCloseCard, false);
    const float W = cfg->win_size.width;
    const eng::Size size = fight->getContentSize();
    CocoUtil::initOneRectMask(this, *fight);
    CocoUtil::showTips(
        "tutor/03.png", this, eng::Vec2(W / 2.f, 0.f) + eng::Vec2(0.f, 30.f),
        fight->getPosition() + eng::Vec2(size.width / 2.f, size.height) + eng::Vec2(0.f, 85.f),
        0.f);
}
