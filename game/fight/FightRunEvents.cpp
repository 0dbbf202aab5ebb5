// The fight's side of RunEvents: the HUD, the modal screens and the tutorial's state.
#include "fight/GameCtrl.h"

#include "config/GameCfg.h"
#include "fight/PkStatusLayer.h"

void GameCtrl::coinsChanged(unsigned coins) {
    if (hud) hud->updateCoin(coins);
}

void GameCtrl::lifeChanged(unsigned hp) {
    if (hud) hud->updateBlood(hp);
}

void GameCtrl::skillCharged() {
    if (hud) hud->updateSkillTimer(-1);
}

void GameCtrl::skillFired() {
    if (hud) hud->updateSkillTimer(100);
    pause(PAUSE_SKILL);
}

void GameCtrl::placeFruits(const std::vector<eng::Vec2>& points, eng::Node* layer, int z, int kind,
                           const std::function<void(eng::Armature*)>& made) {
    createFruit_N(points, layer, z, kind, made);
}

// With die_times at 2, deaths at a reviveCount of 0 and 1 offer the revival screen and the next
// one goes to the lose result. The count rises in GameCtrl::update when the revival is carried
// out, not here.
void GameCtrl::heroLost() {
    pause(reviveCount < static_cast<uint32_t>(cfg->die_times) ? PAUSE_REVIVE : PAUSE_LOSE);
}

void GameCtrl::stageWon() {
    pause(PAUSE_WIN);
}

void GameCtrl::fragmentLaid(float width) {
    stageLength += width;
}

// Strictly greater, so it is false during the double-jump lesson itself (2) and true from
// TEACH_DOUBLE_JUMP_2 (3) on.
bool GameCtrl::doubleJumpTaught() const {
    return teachStage > TEACH_DOUBLE_JUMP;
}

bool GameCtrl::bossAlertOver() const {
    return bossAlertPhase == BOSS_ALERT_OVER;
}
