/*
 * Registers a callback that copies the state of the current fight into a JSON report. It takes the
 * controller's own fields and the saved record first, then the hero's and the run's figures if the
 * game layer exists, and last the scenery heights. The run's coins and rank are computed afresh
 * from the layer's counters, so they can be reported before a result screen has opened.
 */
#include "fight/FightReport.h"

#include <nlohmann/json.hpp>

#include "config/ContentTables.h"
#include "config/PkBlob.h"
#include "core/Layer.h"
#include "fight/GameCtrl.h"
#include "fight/PauseMode.h"
#include "fight/PauseUI.h"
#include "fight/ResultRules.h"
#include "nodes/Sprite.h"
#include "platform/RunReport.h"
#include "play/GameLayer.h"

namespace FightReport {

void install() {
    eng::RunReport::setFiller("fight", [](nlohmann::json& report) {
        GameCtrl* ctrl = GameCtrl::getInstance();
        // getInstance makes the controller when there is none, so the pointer says nothing about a
        // fight; having a parent shows that createScene has put it into a scene.
        if (!ctrl->getParent()) return;
        report["stageId"] = ctrl->stageId;
        report["cameraX"] = ctrl->cameraX;
        report["stageLength"] = ctrl->stageLength;
        report["running"] = ctrl->running;
        report["frozen"] = ctrl->frozen;
        report["pauseMode"] = ctrl->getPauseMode();
        report["coins"] = uint32_t(pkBlob->coins);
        report["teachDone"] = pkBlob->hasFlag(PK_BLOB::teachDone) ? 1 : 0;
        report["firstWinDone"] = pkBlob->hasFlag(PK_BLOB::firstWinDone) ? 1 : 0;
        report["adventureProgress"] = uint16_t(pkBlob->adventureProgress);
        // Looked up through a weak reference, so after the screen has been popped and freed the
        // rank is an empty string.
        const PauseUI* screen = ctrl->getPauseUI();
        report["resultRank"] = screen ? screen->getRankLetter() : "";
        // The controller outlives fights and initGame leaves teachStage alone, so the value counts
        // only while a tutorial layer exists.
        report["lesson"] = ctrl->tutorialLayer ? int(ctrl->teachStage) : 0;
        report["reviveCount"] = ctrl->reviveCount;
        if (GameLayer* layer = ctrl->gameLayer) {
            report["heroX"] = layer->getRoleX();
            report["heroY"] = layer->getRoleY();
            report["roleState"] = layer->getRoleState();
            report["jumpPhase"] = static_cast<int>(layer->getJumpPhase());
            report["ySpeed"] = layer->getYSpeed();
            report["hp"] = layer->getHP();
            report["coinCountA"] = layer->coinCountA;
            report["coinCountB"] = layer->coinCountB;
            report["fruitCount"] = layer->fruitCount;
            report["killCount"] = layer->killCount;
            report["damageTaken"] = layer->damageTaken;
            report["lastHurtBy"] = layer->lastHurtBy;
            // What the result screen pays in and the letter it shows, or would at this end.
            const RUN_FIGURES figures = ResultRules::figuresOf(layer);
            report["coinsEarned"] = ResultRules::coinsEarned(figures);
            report["runRank"] = ResultRules::rankLetter(
                figures, CONFIG::getDungeonCfg(ctrl->stageId), ctrl->getPauseMode() == PAUSE_WIN);
            // magnet, golden, cover, rush: 0 idle, 1 active, 2 ending
            report["fruitStatus"] = {
                layer->getFruitStatus(FRUIT_MAGNET), layer->getFruitStatus(FRUIT_GOLDEN),
                layer->getFruitStatus(FRUIT_COVER), layer->getFruitStatus(FRUIT_RUSH)};
            report["shadowVisible"] = layer->getShadow()->isVisible();
            if (eng::Armature* boss = layer->getBoss()) {
                // A boss with no entry in the enemy map leaves bossHp out of the report, which
                // differs from a boss reported at 0.
                auto it = layer->getEnemies().find(boss);
                if (it != layer->getEnemies().end()) report["bossHp"] = it->second.hp;
            }
        }
        // The mid-ground pieces' heights in drawing order: the scenery a seed draws.
        if (ctrl->midLayer && !ctrl->midSpriteA) {
            nlohmann::json heights = nlohmann::json::array();
            for (const eng::NodePtr& piece : ctrl->midLayer->getChildren())
                heights.push_back(piece->getPositionY());
            report["sceneryY"] = std::move(heights);
        }
    });
}

}  // namespace FightReport
