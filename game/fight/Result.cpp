// The result after a won or lost run: rolling figures, the coins paid in, the rank letter,
// the progress a win unlocks, and the way on (main screen, level-up, next stage or map).
#include <cstdio>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "base/CocoUtilScreen.h"
#include "bridge/UMSDK.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "core/Director.h"
#include "fight/GameCtrl.h"
#include "fight/MenuScreens.h"
#include "fight/PauseUI.h"
#include "fight/ResultRules.h"
#include "fight/ResultWidgets.h"
#include "play/GameLayer.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

namespace {

// Winning stage 9 still raises adventureProgress to 10; a win on a later stage leaves it as it is.
constexpr unsigned kLastUnlockingStage = 9;
// The hint card of a lost run lies over the hero's picture, clear of the figures beside it,
// at a size at which its pulse (to 1.3 times) stays in the hero's column.
constexpr eng::Vec2 kHintAt{187.f, 250.f};
constexpr float kHintScale = 0.6f;

// The value is right-aligned in eight places, so 1200 is set as four spaces and "1200". A longer
// value takes more places, and the 16 bytes have room for the ten digits of the largest uint32_t.
// A missing widget, or one of another type, is passed over.
void showFigure(eng::ui::Widget* widget, uint32_t value) {
    auto* digits = dynamic_cast<eng::ui::TextAtlas*>(widget);
    if (!digits) return;
    char text[16];
    std::snprintf(text, sizeof text, "%8u", value);
    digits->setString(text);
}

// The hint card (and the arrow at `arrowAt`, unless it is (-1, -1)) on `screen`.
void showHint(eng::Node& screen, const char* picture, eng::Vec2 arrowAt) {
    CocoUtil::showTips(picture, &screen, kHintAt, arrowAt, 0.f, kHintScale);
}

// A null widget fails the cast too, so callers may pass layoutWidget's result unchecked.
void showPicture(eng::ui::Widget* widget, const std::string& picture) {
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(widget)) image->loadTexture(picture);
}

}  // namespace

// The values fill RUN_FIGURES in the order of its members, so a change of order there must be
// repeated here. Without a layer each count is 0, which rankLetter turns into "B".
RUN_FIGURES ResultRules::figuresOf(const GameLayer* layer) {
    if (!layer) return {};
    return {layer->coinCountA, layer->coinCountB, layer->fruitCount, layer->killCount,
            layer->damageTaken};
}

// The layout is loaded before any widget is looked up in it. The figures are then worked out, the
// coins paid in and the progress set, all before the save at the end. The rolling figures only
// display what is already settled, so leaving the screen early loses no coins.
void PauseUI::initResult(bool isWin) {
    won = isWin;
    GameCtrl* ctrl = GameCtrl::getInstance();
    const unsigned stage = ctrl->stageId;
    if (won)
        UMSDK::umFinishLevel(stage);
    else
        UMSDK::umFailLevel(stage);
    auto& arms = eng::ArmatureDataManager::getInstance();
    // The rank letter and its glow are both created from this data, so it has to be loaded before
    // showRank runs.
    if (!arms.isArmatureFileInfoLoaded("TX-pingji.ExportJson"))
        arms.addArmatureFileInfo("TX-pingji0.png", "TX-pingji0.plist", "TX-pingji.ExportJson");

    resultRoot = loadLayout(ResultWidgets::kLayout);
    bindScreenButton(ResultWidgets::kHome, [this] { leaveFight(createMainUI(CREATE_NORMAL)); });
    // The flag is read at the tap, not when the button is bound, so the choice follows its value
    // at that moment.
    bindScreenButton(ResultWidgets::kLevelUp, [this] {
        leaveFight(createMainUI(
            pkBlob->hasFlag(PK_BLOB::levelUpTeachDone) ? CREATE_LEVEL_UP : CREATE_LEVEL_UP_GUIDE));
    });
    bindScreenButton(ResultWidgets::kNext, [this] { onNext(); });
    defaultButton = ResultWidgets::kNext;

    showPicture(layoutWidget(ResultWidgets::kNextCaption),
                won ? "ui/txt_next.png" : "ui/txt_tryAgain.png");
    for (const char* name : ResultWidgets::kCaptions) {
        if (auto* label = dynamic_cast<eng::ui::Text*>(layoutWidget(name))) {
            label->enableOutline({0, 0, 0, 255}, 1);
            label->enableShadow({0, 0, 0, 255}, {2.f, -2.f});
        }
    }
    showPicture(layoutWidget(ResultWidgets::kHero),
                pkBlob->curRole ? "ui/role_02.png" : "ui/role_01.png");

    const RUN_FIGURES run = ResultRules::figuresOf(gameLayer);
    scoreRun = ResultRules::scoreRun(run);
    scoreKills = ResultRules::scoreKills(run);
    scoreDamage = ResultRules::scoreDamage(run);
    coinsEarned = ResultRules::coinsEarned(run);
    // The figures stand at 0 until the first scrollNumber tick replaces what the layout holds.
    for (const char* name : ResultWidgets::kFigures) showFigure(layoutWidget(name), 0);
    scrollTime = 0.f;
    scrollDuration = 3.f;
    schedule([this](float dt) { scrollNumber(dt); }, 0.05f, "scrollNumber");
    pkBlob->coins = ResultRules::payIn(pkBlob->coins, coinsEarned);

    eng::ui::Widget* lossPicture = layoutWidget(ResultWidgets::kLossPicture);
    if (lossPicture) {
        lossPicture->setVisible(!won);
        lossPicture->setEnabled(!won);
    }
    showPicture(layoutWidget(ResultWidgets::kOutcomeLogo),
                won ? "ui/logo_win.png" : "ui/logo_lose.png");
    if (won) {
        // Only a win on the stage the progress stands at moves it on: with progress 4, winning
        // stage 4 makes it 5, while winning stage 2 again changes nothing and reveals nothing on
        // the map.
        if (pkBlob->adventureProgress == stage && stage <= kLastUnlockingStage) {
            pkBlob->adventureProgress = static_cast<uint16_t>(stage + 1);
            pkBlob->setFlag(PK_BLOB::mapRevealPending, true);
        }
        pkBlob->setFlag(PK_BLOB::teachDone, true);
        pkBlob->setFlag(PK_BLOB::firstWinDone, true);
    } else if (layoutWidget(ResultWidgets::kLevelUp)) {
        // Once the level-up lesson is done, a loss shows just the hint card. Before that, a player
        // past the tutorial gets the mask that leads to the level-up button, and one still without
        // teachDone gets no hint.
        if (pkBlob->hasFlag(PK_BLOB::levelUpTeachDone)) {
            showHint(*this, "tutor/12.png", {-1.f, -1.f});
        } else if (pkBlob->hasFlag(PK_BLOB::teachDone)) {
            addTeachMask();
        }
    }
    // Saved last, so that the coins, the progress and the flags set above go into the same save.
    CONFIG::savePkBlob();
}

// Home and next stop taking touches, which leaves level-up as the way on. initResult therefore
// calls this only when the layout has the level-up button; without it the player would be held
// here.
void PauseUI::addTeachMask() {
    for (const char* name : {ResultWidgets::kHome, ResultWidgets::kNext})
        if (eng::ui::Widget* w = layoutWidget(name)) w->setTouchEnabled(false);
    eng::ui::Widget* levelUp = layoutWidget(ResultWidgets::kLevelUp);
    if (!levelUp) return;
    CocoUtil::initOneRectMask(this, *levelUp);
    const eng::Size size = levelUp->getContentSize();
    // The arrow comes down on the button's left half, between the coin and its figure.
    showHint(*this, "tutor/08.png",
             levelUp->getPosition() + eng::Vec2(size.width * 0.5f - 40.f, size.height + 60.f));
}

// Each tick shows the share of the figures that matches the time passed: after 1.5 of the 3
// seconds a score of 1200 reads 600.
void PauseUI::scrollNumber(float dt) {
    scrollTime += dt;
    const uint32_t figures[] = {scoreRun, scoreKills, scoreDamage, coinsEarned};
    if (scrollTime < scrollDuration) {
        const float part = scrollTime / scrollDuration;
        for (size_t i = 0; i < 4; ++i)
            showFigure(layoutWidget(ResultWidgets::kFigures[i]),
                       static_cast<uint32_t>(figures[i] * part));
        return;
    }
    // The last write takes the whole figures rather than a product, because a float cannot hold
    // every large uint32_t exactly.
    unschedule("scrollNumber");
    for (size_t i = 0; i < 4; ++i) showFigure(layoutWidget(ResultWidgets::kFigures[i]), figures[i]);
    runAction(eng::CallFunc::create([this] { showRank(gameLayer); }));
}

// A rank letter already set means the letter has been added, so a second call does nothing. The
// rank is worked out from the layer's counts again, not from the rolled scores.
void PauseUI::showRank(GameLayer* layer) {
    eng::ui::Widget* holder = layoutWidget(ResultWidgets::kRankHolder);
    if (!holder || !rankLetter.empty()) return;
    rankLetter =
        ResultRules::rankLetter(ResultRules::figuresOf(layer),
                                CONFIG::getDungeonCfg(GameCtrl::getInstance()->stageId), won);
    const eng::Size size = holder->getContentSize();
    const eng::Vec2 at(size.width * 0.5f, size.height * 0.5f - 30.f);
    auto letter = eng::Armature::create("TX-pingji");
    letter->setPosition(at);
    letter->getAnimation()->play(rankLetter, -1, 0);
    // A glow under the letter once it has landed.
    letter->getAnimation()->setMovementEventCallFunc(
        [this, holder, at](eng::Armature*, eng::MovementEventType, const std::string&) {
            // Movement events can come more than once; the flag keeps it to a single glow, which
            // lies just below the letter (9999 against 10000).
            if (rankGlowAdded) return;
            rankGlowAdded = true;
            auto glow = eng::Armature::create("TX-pingji");
            glow->setPosition(at);
            glow->getAnimation()->play("guangxiao", -1, 1);
            holder->addChild(glow, 9999);
        });
    holder->addChild(letter, 10000);
}

// A further fight costs one vitality: with 1 left it starts and leaves 0, and at 0 the stage map
// opens instead. Testing before subtracting keeps the unsigned count from wrapping to 65535.
void PauseUI::onNext() {
    GameCtrl* ctrl = GameCtrl::getInstance();
    if (pkBlob->vitality > 0) {
        pkBlob->vitality = static_cast<uint16_t>(pkBlob->vitality - 1);
        leaveFight(ctrl->createFightScene(ResultRules::nextStage(ctrl->stageId, won)));
        return;
    }
    leaveFight(createDungeonSelectUI(won ? CREATE_NORMAL : CREATE_ALTERNATE));
}
