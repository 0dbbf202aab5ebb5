#include "fight/FightReport.h"

#include <nlohmann/json.hpp>

#include "fight/GameCtrl.h"
#include "platform/RunReport.h"
#include "play/GameLayer.h"

namespace FightReport {

void install() {
    eng::RunReport::setFiller("fight", [](nlohmann::json& report) {
        GameCtrl* ctrl = GameCtrl::getInstance();
        if (!ctrl->getParent()) return;
        report["stageId"] = ctrl->stageId;
        report["cameraX"] = ctrl->cameraX;
        report["stageLength"] = ctrl->stageLength;
        report["running"] = ctrl->running;
        report["frozen"] = ctrl->frozen;
        report["pauseMode"] = ctrl->getPauseMode();
        if (GameLayer* layer = ctrl->gameLayer) {
            report["heroX"] = layer->getRoleX();
            report["heroY"] = layer->getRoleY();
            report["roleState"] = layer->getRoleState();
            report["jumpPhase"] = layer->getJumpPhase();
            report["ySpeed"] = layer->getYSpeed();
        }
    });
}

}  // namespace FightReport
