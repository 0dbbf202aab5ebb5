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
#include "play/GameLayer.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

namespace {

constexpr unsigned kLastUnlockingStage = 9;
// The hint card of a lost run lies over the hero's picture, clear of the figures beside it,
// at a size at which its pulse (to 1.3 times) stays in the hero's column.
constexpr eng::Vec2 kHintAt{187.f, 250.f};
constexpr float kHintScale = 0.6f;
constexpr const char* kFigureLabels[] = {"LabelAtlas_2345", "LabelAtlas_2346", "LabelAtlas_2347",
                                         "LabelAtlas_2341"};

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

void showPicture(eng::ui::Widget* widget, const std::string& picture) {
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(widget)) image->loadTexture(picture);
}

}  // namespace

RUN_FIGURES ResultRules::figuresOf(const GameLayer* layer) {
    if (!layer) return {};
    return {layer->coinCountA, layer->coinCountB, layer->fruitCount, layer->killCount,
            layer->damageTaken};
}

void PauseUI::initResult(bool isWin) {
    won = isWin;
    GameCtrl* ctrl = GameCtrl::getInstance();
    const unsigned stage = ctrl->stageId;
    if (won)
        UMSDK::umFinishLevel(stage);
    else
        UMSDK::umFailLevel(stage);
    auto& arms = eng::ArmatureDataManager::getInstance();
    if (!arms.isArmatureFileInfoLoaded("TX-pingji.ExportJson"))
        arms.addArmatureFileInfo("TX-pingji0.png", "TX-pingji0.plist", "TX-pingji.ExportJson");

    resultRoot = loadLayout("ui/Brindleway_result.json");
    bindScreenButton("Panel_627", [this] { leaveFight(createMainUI(CREATE_NORMAL)); });
    bindScreenButton("Panel_3512", [this] {
        leaveFight(createMainUI(
            pkBlob->hasFlag(PK_BLOB::levelUpTeachDone) ? CREATE_LEVEL_UP : CREATE_LEVEL_UP_GUIDE));
    });
    bindScreenButton("Panel_3513", [this] { onNext(); });
    defaultButton = "Panel_3513";

    showPicture(findWidget("ImageView_3528"), won ? "ui/txt_next.png" : "ui/txt_tryAgain.png");
    for (const char* name : {"Label_2342", "Label_2343", "Label_2344"}) {
        if (auto* label = dynamic_cast<eng::ui::Text*>(findWidget(name))) {
            label->enableOutline({0, 0, 0, 255}, 1);
            label->enableShadow({0, 0, 0, 255}, {2.f, -2.f});
        }
    }
    showPicture(findWidget("ImageView_1837"),
                pkBlob->curRole ? "ui/role_02.png" : "ui/role_01.png");

    const RUN_FIGURES run = ResultRules::figuresOf(gameLayer);
    scoreRun = ResultRules::scoreRun(run);
    scoreKills = ResultRules::scoreKills(run);
    scoreDamage = ResultRules::scoreDamage(run);
    coinsEarned = ResultRules::coinsEarned(run);
    for (const char* name : kFigureLabels) showFigure(findWidget(name), 0);
    scrollTime = 0.f;
    scrollDuration = 3.f;
    schedule([this](float dt) { scrollNumber(dt); }, 0.05f, "scrollNumber");
    pkBlob->coins = ResultRules::payIn(pkBlob->coins, coinsEarned);

    eng::ui::Widget* lossPicture = findWidget("ImageView_616");
    if (lossPicture) {
        lossPicture->setVisible(!won);
        lossPicture->setEnabled(!won);
    }
    showPicture(findWidget("ImageView_617"), won ? "ui/logo_win.png" : "ui/logo_lose.png");
    if (won) {
        if (pkBlob->adventureProgress == stage && stage <= kLastUnlockingStage) {
            pkBlob->adventureProgress = static_cast<uint16_t>(stage + 1);
            pkBlob->setFlag(PK_BLOB::mapRevealPending, true);
        }
        pkBlob->setFlag(PK_BLOB::teachDone, true);
        pkBlob->setFlag(PK_BLOB::firstWinDone, true);
    } else if (findWidget("Panel_3512")) {
        if (pkBlob->hasFlag(PK_BLOB::levelUpTeachDone)) {
            showHint(*this, "tutor/12.png", {-1.f, -1.f});
        } else if (pkBlob->hasFlag(PK_BLOB::teachDone)) {
            addTeachMask();
        }
    }
    CONFIG::savePkBlob();
}

void PauseUI::addTeachMask() {
    for (const char* name : {"Panel_627", "Panel_3513"})
        if (eng::ui::Widget* w = findWidget(name)) w->setTouchEnabled(false);
    eng::ui::Widget* levelUp = findWidget("Panel_3512");
    CocoUtil::initOneRectMask(this, *levelUp);
    const eng::Size size = levelUp->getContentSize();
    // The arrow comes down on the button's left half, between the coin and its figure.
    showHint(*this, "tutor/08.png",
             levelUp->getPosition() + eng::Vec2(size.width * 0.5f - 40.f, size.height + 60.f));
}

void PauseUI::scrollNumber(float dt) {
    scrollTime += dt;
    const uint32_t figures[] = {scoreRun, scoreKills, scoreDamage, coinsEarned};
    if (scrollTime < scrollDuration) {
        const float part = scrollTime / scrollDuration;
        for (size_t i = 0; i < 4; ++i)
            showFigure(findWidget(kFigureLabels[i]), static_cast<uint32_t>(figures[i] * part));
        return;
    }
    unschedule("scrollNumber");
    for (size_t i = 0; i < 4; ++i) showFigure(findWidget(kFigureLabels[i]), figures[i]);
    runAction(eng::CallFunc::create([this] { showRank(gameLayer); }));
}

void PauseUI::showRank(GameLayer* layer) {
    eng::ui::Widget* holder = findWidget("ImageView_472");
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
            if (rankGlowAdded) return;
            rankGlowAdded = true;
            auto glow = eng::Armature::create("TX-pingji");
            glow->setPosition(at);
            glow->getAnimation()->play("guangxiao", -1, 1);
            holder->addChild(glow, 9999);
        });
    holder->addChild(letter, 10000);
}

void PauseUI::onNext() {
    GameCtrl* ctrl = GameCtrl::getInstance();
    if (pkBlob->vitality > 0) {
        pkBlob->vitality = static_cast<uint16_t>(pkBlob->vitality - 1);
        leaveFight(ctrl->createFightScene(ResultRules::nextStage(ctrl->stageId, won)));
        return;
    }
    leaveFight(createDungeonSelectUI(won ? CREATE_NORMAL : CREATE_ALTERNATE));
}
