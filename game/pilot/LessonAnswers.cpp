#include "pilot/LessonAnswers.h"

#include "fight/GameCtrl.h"

FIGHT_CMD lessonAnswer(const GameCtrl& ctrl) {
    if (!ctrl.lessonShowing()) return CMD_NONE;
    switch (ctrl.teachStage) {
        case TEACH_ATTACK:
        case TEACH_ATTACK_2:
        case TEACH_BOSS_ATTACK:
            return CMD_ATTACK;
        case TEACH_SKILL:
            return CMD_SKILL;
        default:  // the jumps, the fruit (any command) and the dodges
            return CMD_JUMP;
    }
}

bool lessonsPlaceTheJumps(const GameCtrl& ctrl) {
    return ctrl.tutorialLayer && ctrl.teachStage <= TEACH_DOUBLE_JUMP_2;
}
