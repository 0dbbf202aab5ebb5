/*
 * Runs the hub screen: role pictures, vitality, coins, and the panels for level-up, settings,
 * tasks, pack and shop. initUI loads the layouts hidden, picks one of the guides or the unlocked
 * buttons from the record and the creation type, and only then attaches the roots to the layer.
 * From then on updateMainUI repaints the vitality bar and coins from pkBlob on a timer and after a
 * panel closes. The button handlers act on a touch's end, change pkBlob or open a panel or scene,
 * and several serve more than one button by testing the sender's name. In adventure mode there are
 * just two mode buttons and no timer.
 */
#include "menus/MainUI.h"
#include "menus/MenuPictures.h"

#include <ctime>
#include <string>

#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "anim/ArmatureDataManager.h"
#include "base/CocoUtilScreen.h"
#include "base/MsgFormat.h"
#include "base/Time.h"
#include "bridge/JniBridge.h"
#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "config/Sound.h"
#include "config/Tasks.h"
#include "config/Vitality.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "menus/CommonDlg.h"
#include "menus/ControlsPage.h"
#include "menus/DungeonSelectUI.h"
#include "menus/MainUIWidgets.h"
#include "menus/MenuWidgets.h"
#include "menus/ModeUI.h"
#include "menus/ScreenSwitch.h"
#include "menus/ShopUI.h"
#include "menus/ShopUIWidgets.h"
#include "menus/WindowScaling.h"
#include "nodes/ClippingNode.h"
#include "nodes/DrawNode.h"
#include "render/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"

using namespace MenuWidgets;

namespace names = MainUIWidgets;

namespace {

// In seconds; vitality gained between two refreshes shows up to this much late.
constexpr float kRefreshInterval = 3.f;
// Pip widgets carry numbers in their names: slot k is pip 39 + k, placed at x = 64 + 40 * k, so
// slot 2 is pip 41 at 144.
constexpr int kFirstPip = 39;
constexpr int kLastHiddenPip = 43;
constexpr int kPipSlots = 6;
constexpr float kPipX = 64.f, kPipStep = 40.f;
constexpr float kFullMarkX = 273.f;
// The next-point time shows below five points, whatever the cap.
constexpr unsigned kTimeShownBelow = 5;
constexpr float kTimeParkedX = 254.f;
constexpr unsigned kNextPointMsg = 137;
constexpr int kLevelUpEffectZ = 100;
constexpr eng::Vec2 kParked{-1000.f, -1000.f};
const char* const kFightMusic = "music/fight.mp3";

// A panel is hidden as soon as it is loaded, so it does not show until its button opens it. A
// layout that fails to load comes back as null, and initUI skips it when attaching.
std::shared_ptr<Widget> loadHidden(const char* file) {
    auto root = eng::ui::loadLayout(file);
    hide(root.get());
    return root;
}

std::string pipName(int n) {
    return names::kPipPrefix + std::to_string(n);
}

}  // namespace

std::shared_ptr<eng::Scene> MainUI::createScene(CREATE_TYPE type) {
    auto scene = eng::Scene::create();
    scene->setName("MainUI");
    scene->addChild(std::make_shared<MainUI>(type));
    return scene;
}

MainUI::MainUI(CREATE_TYPE type) {
    auto& arms = eng::ArmatureDataManager::getInstance();
    // Registered before initUI, which creates two "TX-LVup" armatures for the level-up panel.
    arms.addArmatureFileInfo("TX-LVup0.png", "TX-LVup0.plist", "TX-LVup.ExportJson");
    arms.addArmatureFileInfo("FruitFly0.png", "FruitFly0.plist", "FruitFly.ExportJson");
    auto& frames = eng::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded("misc.plist"))
        frames.addSpriteFramesWithFile("misc.plist");
    initCommonUI(true, true);
    initUI(type);
    CONFIG::playMusic(kFightMusic);
}

MainUI::~MainUI() {
    eng::ArmatureDataManager::getInstance().removeArmatureFileInfo("TX-LVup.ExportJson");
}

// Turns a member function into a touch callback. It captures a plain this, so it belongs on
// widgets that do not outlive the screen.
eng::ui::TouchCallback MainUI::handler(void (MainUI::*member)(Widget*, TouchEventType)) {
    return [this, member](Widget* sender, TouchEventType type) { (this->*member)(sender, type); };
}

void MainUI::initUI(CREATE_TYPE type) {
    // This branch returns early and leaves mainRoot null, which is why updateMainUI checks it
    // before doing anything.
    if (cfg->adventure) {
        auto root = eng::ui::loadLayout(names::kAdventureLayout);
        adventureRoot = root.get();
        MenuWidgets::bind(adventureRoot, names::kNormalMode, handler(&MainUI::modeBtnClicked));
        MenuWidgets::bind(adventureRoot, names::kAlternateMode, handler(&MainUI::modeBtnClicked));
        if (root) addChild(root);
        return;
    }
    auto main = eng::ui::loadLayout(names::kLayout);
    // The members are plain pointers; the local shared pointers keep the loaded trees alive until
    // they are attached near the end of this method.
    mainRoot = main.get();
    MenuWidgets::bind(mainRoot, names::kBuyVitality, handler(&MainUI::buyVit_buyCoin));
    if (cfg->open_sns) {
        if (Widget* settings = find(mainRoot, names::kSettings);
            settings && settings->getParent()) {
            auto share = eng::ui::Button::create("ui/forum.png", "ui/forum.png", "");
            // buyVit_buyCoin compares the sender with this exact name to tell the share button
            // from the vitality button, so the two strings must stay equal.
            share->setName("OPENSNS");
            MenuWidgets::bind(share.get(), handler(&MainUI::buyVit_buyCoin));
            share->setPosition(settings->getPosition() + eng::Vec2(0.f, -80.f));
            settings->getParent()->addChild(share);
        }
    }
    auto levelUp = loadHidden(names::kLevelUpLayout);
    auto setting = loadHidden(names::kSettingsLayout);
    auto task = loadHidden(names::kTaskLayout);
    auto pack = loadHidden(names::kPackLayout);
    levelUpRoot = levelUp.get();
    settingRoot = setting.get();
    taskRoot = task.get();
    packRoot = pack.get();
    initPackUI();
    auto shop = ShopUI::createShop(this, type, 0);
    shopRoot = shop.get();
    MenuWidgets::bind(settingRoot, names::kSettingsClose, handler(&MainUI::back2MainUI));
    // Each panel is registered together with its close button, the pack's detail window separately
    // from the pack itself, as it has a close button of its own.
    addBackClosable(settingRoot, find(settingRoot, names::kSettingsClose));
    addBackClosable(levelUpRoot, find(levelUpRoot, names::kLevelUpClose));
    addBackClosable(taskRoot, find(taskRoot, names::kTaskClose));
    addBackClosable(packRoot, find(packRoot, names::kPackClose));
    addBackClosable(find(packRoot, names::kPackDetail), find(packRoot, names::kPackDetailClose));
    initControlsPage();
    initScalingSwitch();

    otherRoleImage = find(mainRoot, names::kOtherRole);
    currentRoleImage = find(mainRoot, names::kCurrentRole);
    if (cfg->app_type == 1)
        if (Widget* lock = find(find(mainRoot, names::kSecondRoleFrame), names::kSecondRoleLock))
            lock->setVisible(false);
    // White is the neutral tint, so an owned second role appears in its picture's own colours.
    if (otherRoleImage && pkBlob->role2Level != 0) otherRoleImage->setColor({255, 255, 255});
    if (Widget* lock = find(otherRoleImage, names::kOtherRoleLock))
        lock->setVisible(cfg->app_type == 2 && pkBlob->role2Level == 0);
    showRolePictures();
    if (Widget* deco = find(mainRoot, names::kRoleDecoration)) deco->setLocalZOrder(10);

    if (levelUpRoot) {
        auto burst = eng::Armature::create("TX-LVup");
        // The burst waits off screen, and lvUpEffect keeps hold of it for later use. It sits at z
        // 100, above the panel's contents, while the glow lies at 0 on the role's position.
        burst->setPosition(kParked);
        lvUpEffect = burst.get();
        levelUpRoot->addChild(burst, kLevelUpEffectZ);
        auto glow = eng::Armature::create("TX-LVup");
        if (Widget* role = find(levelUpRoot, names::kLevelUpRole))
            glow->setPosition(role->getPosition());
        glow->getAnimation()->play("Light", -1, 1);
        levelUpRoot->addChild(glow, 0);
    }

    levelUpEntry = find(mainRoot, names::kLevelUpEntry);
    MenuWidgets::bind(levelUpEntry, handler(&MainUI::sailing));
    const bool teachDone = pkBlob->hasFlag(PK_BLOB::teachDone);
    // The entry stays hidden until its guide has been completed, or is about to run on this very
    // opening.
    if (teachDone && (pkBlob->hasFlag(PK_BLOB::levelUpTeachDone) || type == CREATE_LEVEL_UP_GUIDE))
        show(levelUpEntry);
    else
        hide(levelUpEntry);

    // Exactly one of three states follows. In the first, addSailingMainMask binds the sail button
    // and unlockMainButtons is not called. In the second the level-up guide runs, and in the third
    // all main buttons are bound, with the level-up panel opened at once if the creation type asks
    // for it.
    if (!teachDone) {
        addSailingMainMask();
    } else if (type == CREATE_LEVEL_UP_GUIDE) {
        // Its dialogs would open under the guide's tip: the "+" waits for the guide's end.
        setTouchable(mainRoot, names::kBuyVitality, false);
        addLevelUpMainMask();
    } else {
        if (type == CREATE_LEVEL_UP) {
            show(levelUpRoot);
            initLevelUPUI(1);
        }
        unlockMainButtons();
    }
    // Fills the bar and the coins at once; the timer below would bring them only after its first
    // three seconds.
    updateMainUI(0.f);

    // Here the layer takes over the trees that the local pointers have held. A null root is a
    // layout that did not load.
    for (const auto& root : {main, shop, levelUp, setting, task, pack})
        if (root) addChild(root);
    if (controlsPage) addChild(controlsPage->rootNode());
    // The elapsed time goes through to CONFIG::incVit, so this timer also drives the regaining of
    // vitality while the screen is open.
    schedule([this](float dt) { updateMainUI(dt); }, kRefreshInterval, "updateMainUI");
}

void MainUI::showRolePictures() {
    // The two pictures are a pair: role 0 shows role_01 as current and role_02 as the other, and a
    // nonzero role swaps them.
    const bool second = pkBlob->curRole != 0;
    MenuPictures::setPicture(currentRoleImage, second ? "ui/role_02.png" : "ui/role_01.png");
    MenuPictures::setPicture(otherRoleImage, second ? "ui/role_01.png" : "ui/role_02.png");
}

void MainUI::refreshShopCounts() {
    // The shop is found by its tag on each call; without one there is nothing to refresh.
    if (auto* shop = getChildByTag<ShopUI>(ShopUI::TAG)) shop->updateScrollViewHaveNums();
}

void MainUI::unlockMainButtons() {
    // Each row of the shop's list has its own buy button, so they are enabled row by row. A child
    // that is not a widget turns into null in the cast.
    if (auto* shop = getChildByTag<ShopUI>(ShopUI::TAG); shop && shop->scrollView)
        for (const auto& row : shop->scrollView->getChildren())
            MenuWidgets::setTouchable(dynamic_cast<Widget*>(row.get()), ShopUIWidgets::kBuy, true);
    MenuWidgets::bind(mainRoot, names::kBuyVitality, handler(&MainUI::buyVit_buyCoin));
    MenuWidgets::bind(mainRoot, names::kSail, handler(&MainUI::sailing));
    MenuWidgets::bind(mainRoot, names::kSettings, handler(&MainUI::settingClicked));
    MenuWidgets::bind(mainRoot, names::kTasks, handler(&MainUI::taskClicked));
    MenuWidgets::bind(mainRoot, names::kShop, handler(&MainUI::shopClicked));
    MenuWidgets::bind(mainRoot, names::kSwitchRole, handler(&MainUI::leftRightArrowClicked));
    MenuWidgets::bind(mainRoot, names::kMoreRoles, handler(&MainUI::leftRightArrowClicked));
}

void MainUI::updateMainUI(float dt) {
    if (!mainRoot) return;
    // Comes before vitality is read, so a point gained in this step is already in the pips and the
    // time below.
    CONFIG::incVit(dt);
    if (otherRoleImage && pkBlob->role2Level != 0) otherRoleImage->setColor({255, 255, 255});
    if (Widget* lock = find(otherRoleImage, names::kOtherRoleLock))
        lock->setVisible(cfg->app_type == 2 && pkBlob->role2Level == 0);

    Widget* bar = find(mainRoot, names::kVitalityBar);
    const unsigned vit = pkBlob->vitality;
    for (int n = kFirstPip; n <= kLastHiddenPip; ++n)
        if (Widget* pip = find(bar, pipName(n))) pip->setVisible(false);
    // Stops at the vitality or at six slots, whichever is less: a vitality of 3 shows pips 39, 40
    // and 41 at x 64, 104 and 144, and one of 9 fills the six slots.
    for (unsigned k = 0; k < kPipSlots && k < vit; ++k)
        if (Widget* pip = find(bar, pipName(kFirstPip + static_cast<int>(k)))) {
            pip->setVisible(true);
            pip->setPositionX(kPipX + kPipStep * static_cast<float>(k));
        }
    if (cfg->app_type == 1)
        if (Widget* full = find(bar, names::kVitalityFull)) {
            full->setVisible(static_cast<int64_t>(vit) >= cfg->max_vit);
            full->setPositionX(kFullMarkX);
        }
    if (Widget* badge = find(bar, names::kTaskBadge)) badge->setVisible(CONFIG::canGetTaskPrize());

    Widget* nextPoint = find(bar, names::kNextPointTime);
    // What the time is: when the next point comes.
    Widget* caption = find(bar, names::kNextPointCaption);
    setLabel(caption, CONFIG::msgText(kNextPointMsg));
    // The caption and the time share one condition, so they come and go together: a vitality of 4
    // shows them, 5 does not.
    if (caption) caption->setVisible(vit < kTimeShownBelow);
    if (vit < kTimeShownBelow) {
        // vitClock plus one period is the moment the next point falls due. With a clock at 14:05
        // and a period of 600 seconds, say, the text would be "14:15" in local time.
        const std::time_t due = static_cast<std::time_t>(pkBlob->vitClock) + CONFIG::kVitPeriod;
        std::tm local{};
        if (!localtime_r(&due, &local)) return;
        char text[16];
        std::strftime(text, sizeof text, "%H:%M", &local);
        if (nextPoint) {
            nextPoint->setVisible(true);
            setDigits(nextPoint, text);
        }
    } else if (nextPoint) {
        nextPoint->setVisible(false);
        nextPoint->setPositionX(kTimeParkedX);
    }
    setMainUICoinText();
}

void MainUI::setMainUICoinText() {
    setDigits(find(mainRoot, names::kCoins), std::to_string(pkBlob->coins));
    // The pack's numbers are repainted only while it is open.
    if (packRoot && packRoot->isVisible()) updatePackUINums();
    GameCtrl* ctrl = GameCtrl::getInstance();
    // The flag saves work: shop counts are rewritten only after items have changed, and clearing
    // it keeps the next timer step from repeating that.
    if (ctrl->itemsChanged) {
        refreshShopCounts();
        ctrl->itemsChanged = 0;
    }
}

void MainUI::leftRightArrowClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    if (sender->getName() == names::kSwitchRole) {
        // A level of 0 means the second role is not owned, so a message appears and the current
        // role stays.
        if (pkBlob->role2Level != 0) {
            // Any nonzero role counts as the second one and goes back to 0.
            pkBlob->curRole = pkBlob->curRole ? 0 : 1;
            showRolePictures();
        } else {
            CommonDlg::createDlg(this, CONFIG::msgText(57), 1);
        }
    } else if (sender->getName() == names::kMoreRoles) {
        CommonDlg::createDlg(this, CONFIG::msgText(42), 1);
    }
}

void MainUI::buyVit_buyCoin(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    if (sender->getName() == "OPENSNS") {
        jniNorvikOpenSNS();
        return;
    }
    // Only app type 1 buys vitality directly from this button; the others open the vitality panel
    // and end here.
    if (cfg->app_type != 1) {
        show(vitPanel);
        return;
    }
    // Silent when the coins do not cover it; at full vitality nothing is charged.
    const GameCtrl::Purchase bought = GameCtrl::getInstance()->doBuy(5, 10, false);
    // Of the outcomes other than Bought, only Full gets a message; the line below ends the handler
    // for all of them.
    if (bought == GameCtrl::Purchase::Full) CommonDlg::createDlg(this, GameCtrl::fullText(5), 1);
    if (bought != GameCtrl::Purchase::Bought) return;
    // The purchase changed coins and item counts, so the coin text, the pack and the shop's counts
    // are all brought up to date before the dialog covers them.
    setMainUICoinText();
    initPackInfoWin(5);
    updatePackUINums();
    refreshShopCounts();
    CommonDlg::createDlg(this, CONFIG::msgText(53), 1);
}

void MainUI::sailing(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    // The level-up entry shares this handler with the sail button. It opens its panel and returns,
    // so only other senders go on to the sea chart.
    if (sender->getName() == names::kLevelUpEntry) {
        show(levelUpRoot);
        initLevelUPUI(1);
        return;
    }
    ScreenSwitch::replaceWith(DungeonSelectUI::createScene(CREATE_NORMAL), cfg->scene_main_2_sail,
                              cfg->scene_main_2_sail_time);
}

void MainUI::modeBtnClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    const std::string& name = sender->getName();
    // Past this check the name is one of the two, so the choice below can treat "not normal" as
    // alternate.
    if (name != names::kNormalMode && name != names::kAlternateMode) return;
    ScreenSwitch::replaceWith(
        ModeUI::createScene(name == names::kNormalMode ? CREATE_NORMAL : CREATE_ALTERNATE),
        cfg->scene_main_2_sail, cfg->scene_main_2_sail_time);
}

void MainUI::settingClicked(Widget*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    // Titles are bound along with their switches, so a tap on either one toggles the setting.
    for (const char* name : {names::kMusicTitle, names::kMusicSwitch, names::kEffectsTitle,
                             names::kEffectsSwitch, names::kTapSidesTitle, names::kTapSidesSwitch})
        MenuWidgets::bind(settingRoot, name, handler(&MainUI::settingImgviewClicked));
    playButtonEffect();
    show(settingRoot);
    initSettingPanelText();
}

void MainUI::settingImgviewClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    const std::string& name = sender->getName();
    if (name == names::kMusicTitle || name == names::kMusicSwitch) {
        // The flag is flipped first and then read back, so the music follows the new setting: on
        // starts the hub's track, off stops it.
        pkBlob->setFlag(PK_BLOB::musicOn, !pkBlob->hasFlag(PK_BLOB::musicOn));
        if (pkBlob->hasFlag(PK_BLOB::musicOn))
            CONFIG::playMusic(kFightMusic);
        else
            CONFIG::stopMusic();
    } else if (name == names::kEffectsTitle || name == names::kEffectsSwitch) {
        pkBlob->setFlag(PK_BLOB::effectsOn, !pkBlob->hasFlag(PK_BLOB::effectsOn));
    } else if (name == names::kTapSidesTitle || name == names::kTapSidesSwitch) {
        pkBlob->setFlag(PK_BLOB::tapRightJumps, !pkBlob->hasFlag(PK_BLOB::tapRightJumps));
    }
    // The captions are rewritten from the flags just changed, and the record is saved at once, so
    // a setting does not wait for a later save.
    initSettingPanelText();
    CONFIG::savePkBlob();
}

void MainUI::initSettingPanelText() {
    // Message 7 is the text for on and message 6 for off.
    auto onOff = [](bool on) { return CONFIG::msgText(on ? 7 : 6); };
    setLabel(find(settingRoot, names::kMusicSwitch), onOff(pkBlob->hasFlag(PK_BLOB::musicOn)));
    setLabel(find(settingRoot, names::kEffectsSwitch), onOff(pkBlob->hasFlag(PK_BLOB::effectsOn)));
    // What a tap on the left half does, then the right half.
    const std::string& jump = CONFIG::msgText(8);
    const std::string& attack = CONFIG::msgText(9);
    // With tapRightJumps set, the left half attacks and the right half jumps, so the caption reads
    // attack, a bar, then jump; otherwise the order is reversed.
    setLabel(find(settingRoot, names::kTapSidesSwitch),
             pkBlob->hasFlag(PK_BLOB::tapRightJumps) ? attack + "|" + jump : jump + "|" + attack);
}

void MainUI::initControlsPage() {
    Widget* entry = find(settingRoot, names::kControlsEntry);
    // Hidden first and shown again only when both the page and its entry exist, so a build or
    // device without key bindings offers no dead button.
    hide(entry);
    if (ControlBindings* bindings = controlBindings())
        controlsPage = ControlsPage::create(*bindings);
    if (!controlsPage || !entry) return;
    show(entry);
    MenuWidgets::bind(entry, [this](Widget*, TouchEventType type) {
        if (type != TouchEventType::ENDED) return;
        playButtonEffect();
        // The page is a member of this screen and the entry sits in its settings panel, so the
        // page is there whenever the entry can be tapped.
        controlsPage->open();
    });
}

void MainUI::initScalingSwitch() {
    // The caption is set through setTitleText, so the widget must be a Button; one of another type
    // becomes null and the switch is left out.
    auto* entry = dynamic_cast<eng::ui::Button*>(find(settingRoot, names::kScalingSwitch));
    hide(entry);
    WindowScaling* scaling = WindowScaling::installed();
    if (!entry || !scaling) return;
    show(entry);
    // Captures its two pointers by copy, because the tap handler below keeps a copy of this lambda
    // after the method has returned. It reads the mode on each call: message 141 for whole
    // multiples, 140 otherwise.
    auto caption = [entry, scaling] {
        entry->setTitleText(CONFIG::msgText(scaling->wholeMultiples() ? 141 : 140));
    };
    caption();
    MenuWidgets::bind(entry, [scaling, caption](Widget*, TouchEventType type) {
        if (type != TouchEventType::ENDED) return;
        playButtonEffect();
        // The mode has to change before caption runs, which reads it back for the new text.
        scaling->setWholeMultiples(!scaling->wholeMultiples());
        caption();
    });
}

void MainUI::onKeyReleased(eng::KeyCode key) {
    const bool back = key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
    // The controls page gets the back key first. Only when it is not there or does not use the key
    // does the common handling see it, so one press does not close two things.
    if (back && controlsPage && controlsPage->back()) return;
    CommonLayer::onKeyReleased(key);
}

void MainUI::back2MainUI(Widget*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    hide(levelUpRoot);
    hide(settingRoot);
    // Repaints at once, so changes made in a panel show without waiting for the timer.
    updateMainUI(0.f);
    CocoUtil::clearMask(this);
    playButtonEffect();
}

void MainUI::addSailingMainMask() {
    Widget* sail = find(mainRoot, names::kSail);
    if (!sail) return;
    // An earlier mask is taken off first, so that guides do not pile up on the layer.
    CocoUtil::clearMask(this);
    CocoUtil::initOneRectMask(this, *sail);
    const eng::Vec2 p = sail->getPosition();
    const eng::Size s = sail->getContentSize();
    // The tip stands at the screen's middle, 90 to the left, level with the button's centre; the
    // arrow point lies 85 above the button's height.
    CocoUtil::showTips(
        "tutor/01.png", this,
        eng::Vec2(cfg->win_size.width / 2.f, p.y + s.height / 2.f) + eng::Vec2(-90.f, 0.f),
        p + eng::Vec2(s.width / 2.f, s.height) + eng::Vec2(0.f, 85.f), 0.f);
    // The sail button needs its own binding here because unlockMainButtons is not run while this
    // guide is up.
    MenuWidgets::bind(sail, handler(&MainUI::sailing));
}

void MainUI::dimAllBut(Widget* target, const char* tip, eng::Vec2 tipAt, eng::Vec2 arrowAt,
                       float arrowScaleY) {
    CocoUtil::clearMask(this);
    eng::ClippingNode* clipper = CocoUtil::getClipperWithMask(this, 127);
    // The stencil is the target's rectangle, which sets that area apart from the rest of the mask;
    // getClipperWithMask must come after clearMask, or the new mask would be cleared with the old.
    clipper->setStencil(CocoUtil::getDrawNodeRect(*target));
    CocoUtil::showTips(tip, this, tipAt, arrowAt, arrowScaleY);
}

void MainUI::addLevelUpMainMask() {
    if (!levelUpEntry) return;
    const eng::Vec2 p = levelUpEntry->getPosition();
    const eng::Size s = levelUpEntry->getContentSize();
    // The arrow point is centred over the entry: at position (100, 200) with a size of 80 by 60 it
    // comes to x = 100 + 40 = 140 and y = 200 + 60 + 85 = 345.
    dimAllBut(
        levelUpEntry, "tutor/09.png",
        eng::Vec2(cfg->win_size.width / 2.f, cfg->win_size.height / 2.f) + eng::Vec2(0.f, 25.f),
        p + eng::Vec2(s.width / 2.f, s.height) + eng::Vec2(0.f, 85.f), 0.f);
}
